#pragma once
// The numbers of the online vocabulary. They travel on the wire and never change.
#include <cstdint>
#include <string_view>

namespace ZVNet {

// The first byte of every message. 1 to 16 are handled in every screen, 17 and above only by the
// screen that registered them.
enum class MessageKind : std::uint8_t {
    None = 0,
    Chat = 1,
    Profile = 2,
    Connect = 3,
    PeerDisconnect = 4,
    SceneChange = 5,
    DisconnectRequest = 6,
    Checksum = 7,
    AvailableSongs = 8,
    ClientHashes = 9,
    ReadyStatus = 10,
    GameMode = 11,
    Latency = 12,
    SpectatorCount = 13,
    INISync = 14,
    HostMigration = 15,
    MatchSettings = 16,  // reserved: never sent, never handled
    SongRequest = 17,
    AddSong = 18,
    RemoveSong = 19,
    MenuMovement = 20,
    GameplayUpdate = 21,
    Stats = 22,
    NextSong = 23,
    Solo = 24,
    ChangeTeam = 25,  // reserved: never sent, never handled
    FirstMiss = 26,
    EndSetlist = 27,
};

// "Chat", "Profile", ...; "Unknown" for a number outside the vocabulary.
std::string_view MessageKindName(std::uint8_t kind);

// The highest kind handled in every screen.
inline constexpr std::uint8_t lastGlobalMessageKind = 16;

enum class NetScene : std::uint8_t {
    None = 0,
    Lobby = 1,
    Instrument = 2,
    SongList = 3,
    Stats = 4,
    Gameplay = 5,
    NextSong = 6,
};
inline constexpr std::uint8_t lastNetScene = 6;

// "Lobby", "Instrument", ...; "Unknown" for a number outside the sequence.
std::string_view NetSceneName(NetScene scene);

// The one byte of a rejected connection request.
enum class ConnectRejectReason : std::uint8_t {
    None = 0,
    MaxPlayers = 1,
    MaxSpectators = 2,
    NoPlayers = 3,
    WrongVersion = 4,
    WrongState = 5,
    WrongPassword = 6,
};

}  // namespace ZVNet
