/*
 * Keeps one object per message class and maps a wire kind byte to the matching one, so a reader
 * can pick its target without a switch. The pointer handed out is borrowed from the set, and
 * reading the same kind twice fills the same object again.
 */
#pragma once
// One object of every message class, found by kind: what a test or fuzz node reads into.
#include <cstdint>

#include "Networking/Core/GlobalMessages.h"
#include "Networking/Core/SceneMessages.h"

namespace zvnettest {

struct MessageSet {
    ZVNet::ChatMessage chat;
    ZVNet::ProfileMessage profile;
    ZVNet::ConnectMessage connect;
    ZVNet::PeerDisconnectMessage peerDisconnect;
    ZVNet::SceneChangeMessage sceneChange;
    ZVNet::DisconnectRequestMessage disconnectRequest;
    ZVNet::ChecksumMessage checksum;
    ZVNet::AvailableSongsMessage availableSongs;
    ZVNet::ClientHashesMessage clientHashes;
    ZVNet::ReadyStatusMessage readyStatus;
    ZVNet::GameModeMessage gameMode;
    ZVNet::LatencyMessage latency;
    ZVNet::SpectatorCountMessage spectatorCount;
    ZVNet::INISyncMessage iniSync;
    ZVNet::HostMigrationMessage hostMigration;
    ZVNet::SongRequestMessage songRequest;
    ZVNet::AddSongMessage addSong;
    ZVNet::RemoveSongMessage removeSong;
    ZVNet::MenuMovementMessage menuMovement;
    ZVNet::GameplayUpdateMessage gameplayUpdate;
    ZVNet::StatsMessage stats;
    ZVNet::NextSongMessage nextSong;
    ZVNet::SoloMessage solo;
    ZVNet::FirstMissMessage firstMiss;
    ZVNet::EndSetlistMessage endSetlist;

    // nullptr for None and the reserved kinds.
    ZVNet::INetMessage* ForKind(std::uint8_t kind) {
        // The position is the wire value minus one, so the order must follow the kinds. Kind 17 is
        // entry 16, songRequest; the nullptr entries hold the places of kinds 16 and 25, without
        // which later kinds would shift.
        ZVNet::INetMessage* all[] = {
            &chat,       &profile,  &connect,        &peerDisconnect, &sceneChange, &disconnectRequest,
            &checksum,   &availableSongs, &clientHashes, &readyStatus, &gameMode,  &latency,
            &spectatorCount, &iniSync, &hostMigration, nullptr,      &songRequest, &addSong,
            &removeSong, &menuMovement, &gameplayUpdate, &stats,      &nextSong,   &solo,
            nullptr,     &firstMiss, &endSetlist,
        };
        // Kind 0 must be caught before the subtraction, or it would index entry -1. Values of 28
        // and above also give nullptr.
        return kind >= 1 && kind <= std::size(all) ? all[kind - 1] : nullptr;
    }
};

}  // namespace zvnettest
