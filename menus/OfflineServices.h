#pragma once
// Online play as the menus call it: a small interface whose default answers as a game with no
// connection would, so every menu runs offline; the online client, once running, installs itself.
#include "menus/ServiceSlot.h"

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
    // The seat of this game's own player in the online game; -1 offline.
    virtual int LocalSlot() const { return -1; }
    // The local player's moves on the instrument choice, mirrored to the others (0 confirm, 1 cancel,
    // 2 up, 3 down); the choices made and being ready, told to the server.
    virtual void SendMenuMovement(int /*action*/) {}
    virtual void SendProfileChoices(const PlayerProfile& /*profile*/) {}
    virtual void SendReadyStatus() {}
    // Song list requests to the server: propose a song for the online set list; take the last song
    // (or every song) off it; move every peer on to the instrument choice of the set list.
    virtual void SendSongRequest(const SongEntry& /*song*/) {}
    virtual void SendRemoveSong(bool /*all*/) {}
    virtual void SendPlaySetlist() {}
};

}  // namespace zanvel
