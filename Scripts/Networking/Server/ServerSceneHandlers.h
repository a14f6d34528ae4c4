#pragma once
// The server's screens. Each decides which screen may follow it, handles the messages of its
// screen, and reacts when a ready flag changes or a peer leaves:
//   Lobby -> SongList (host, enough players) -> Instrument (host, a set list) -> Gameplay (all
//   ready) -> Stats (all ready after the song) -> the next song, the song list or the lobby.
#include <cstdint>

#include "Networking/Core/INetEventListener.h"
#include "Networking/Core/NetSceneHandler.h"
#include "Networking/Core/SceneMessages.h"

namespace ZVNet {

class ZVNetServer;

class ServerSceneHandler : public NetSceneHandler {
public:
    explicit ServerSceneHandler(ZVNetServer& server);

    void OnPlayerLeft(std::int32_t) override {}
    void OnReadyStatus(const ReadyStatusMessage&) override {}
    // Only a client's screens have a local player; the server never calls it.
    void OnBecameHost() override;

protected:
    void RegisterHandlers() override {}
    ZVNetServer& Server() const { return server_; }
    bool FromHost() const;
    // Reads the message; when its sender holds a player seat, sets `seatField` to that seat and
    // sends it to every other peer. A spectator's message is dropped: it has no player to speak for.
    bool RelayFromPlayer(INetMessage& message, std::uint8_t& seatField,
                         DeliveryMethod deliveryMethod = DeliveryMethod::ReliableOrdered);

private:
    ZVNetServer& server_;
};

class ServerLobbyHandler final : public ServerSceneHandler {
public:
    using ServerSceneHandler::ServerSceneHandler;
    NetScene Scene() const override { return NetScene::Lobby; }
    void Enter() override;
    void Update() override;
    bool CanChangeTo(NetScene scene) override;
};

class ServerSongListHandler final : public ServerSceneHandler {
public:
    using ServerSceneHandler::ServerSceneHandler;
    NetScene Scene() const override { return NetScene::SongList; }
    void Update() override;
    // The instrument screen needs a set list to play.
    bool CanChangeTo(NetScene scene) override;

protected:
    void RegisterHandlers() override;

private:
    void OnRemoveSong();

    RemoveSongMessage removeSongMessage_;
    SongRequestMessage songRequestMessage_;
};

class ServerInstrumentHandler final : public ServerSceneHandler {
public:
    using ServerSceneHandler::ServerSceneHandler;
    NetScene Scene() const override { return NetScene::Instrument; }
    bool CanChangeTo(NetScene scene) override;
    void OnPlayerLeft(std::int32_t) override { StartWhenReady(); }
    void OnReadyStatus(const ReadyStatusMessage&) override { StartWhenReady(); }

protected:
    void RegisterHandlers() override;

private:
    void StartWhenReady();

    MenuMovementMessage menuMovementMessage_;
};

class ServerGameplayHandler final : public ServerSceneHandler {
public:
    using ServerSceneHandler::ServerSceneHandler;
    NetScene Scene() const override { return NetScene::Gameplay; }
    void Enter() override { songEnded_ = false; }
    bool CanChangeTo(NetScene scene) override;
    void OnPlayerLeft(std::int32_t) override { OnReadyChange(); }
    void OnReadyStatus(const ReadyStatusMessage&) override { OnReadyChange(); }

    bool SongEnded() const { return songEnded_; }

protected:
    void RegisterHandlers() override;

private:
    // Everyone ready: to the results once the song ended, else the song starts.
    void OnReadyChange();
    void OnStats();
    void OnNextSong();
    void OnEndSetlist();

    GameplayUpdateMessage gameplayUpdateMessage_;
    StatsMessage statsMessage_;
    SoloMessage soloMessage_;
    FirstMissMessage firstMissMessage_;
    GameplayUpdateMessage songStartMessage_;
    bool songEnded_ = false;
};

class ServerStatsHandler final : public ServerSceneHandler {
public:
    using ServerSceneHandler::ServerSceneHandler;
    NetScene Scene() const override { return NetScene::Stats; }
    bool CanChangeTo(NetScene scene) override;
    void OnPlayerLeft(std::int32_t) override { MoveOnWhenReady(); }
    void OnReadyStatus(const ReadyStatusMessage&) override { MoveOnWhenReady(); }

protected:
    void RegisterHandlers() override;

private:
    void MoveOnWhenReady();
    void OnNextSong();
    // The next song, or the song list when the set list is over.
    void Advance();

    MenuMovementMessage menuMovementMessage_;
};

}  // namespace ZVNet
