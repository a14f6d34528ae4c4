#pragma once
// Online play as the menus call it: a small interface whose default answers as a game with no
// connection would, so every menu runs offline; the online client, once running, installs itself.
#include "menus/ServiceSlot.h"

namespace engine {
class InputPlayer;
}

namespace zanvel {

class PlayerProfile;
class SongEntry;

class OnlineGame : public ServiceSlot<OnlineGame> {
public:
    virtual ~OnlineGame() = default;
    virtual bool IsConnected() const { return false; }
    virtual bool IsHost() const { return false; }
    // Joined to watch, with no seat of its own.
    virtual bool IsSpectator() const { return false; }
    // How many spectators watch the game, as the server last said.
    virtual int SpectatorCount() const { return 0; }
    // A spectator's own controller, which no seat holds while it watches; none otherwise.
    virtual const engine::InputPlayer* SpectatorInput() const { return nullptr; }
    // The seat of this game's own player in the online game; -1 offline.
    virtual int LocalSlot() const { return -1; }
    // The seat of the game that hosts (above 3 for a host that only watches); -1 offline.
    virtual int HostSlot() const { return -1; }
    // A seat's latency in milliseconds as the server last reported it; 0 when not known.
    virtual int SeatLatency(int /*seat*/) const { return 0; }
    // The local player's moves on the instrument choice, mirrored to the others (0 confirm, 1 cancel,
    // 2 up, 3 down); the choices made and being ready, told to the server.
    virtual void SendMenuMovement(int /*action*/) {}
    virtual void SendProfileChoices(const PlayerProfile& /*profile*/) {}
    // The whole profile (name, colours, choices), after the player changed it in the profile panel.
    virtual void SendProfileUpdate(PlayerProfile& /*profile*/) {}
    virtual void SendReadyStatus() {}
    // Song list requests to the server: propose a song for the online set list; take the last song
    // (or every song) off it; move every peer on to the instrument choice of the set list.
    virtual void SendSongRequest(const SongEntry& /*song*/) {}
    virtual void SendRemoveSong(bool /*all*/) {}
    virtual void SendPlaySetlist() {}
    // The host takes every peer from the instrument choice back to song select.
    virtual void SendBackToSongSelect() {}
    // The host's moves through a running set list: the same song again, on to its next song, or an
    // end to it.
    virtual void SendReplaySong() {}
    virtual void SendNextSong() {}
    virtual void SendEndSetlist() {}
    // Every song list has reached the server and been compared.
    virtual bool SongListSynced() const { return false; }
    // Songs of the library that every game of the online game has.
    virtual int AvailableSongCount() const { return 0; }
    // Leaves the online game for the main menu.
    virtual void LeaveSession() {}
};

}  // namespace zanvel
