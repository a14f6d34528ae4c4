#pragma once
// The client's five online screens. Each takes the messages of its screen, answers whether the
// server may move on to another screen and carries the move out in the game's scenes and menus,
// mirrors the other players' menu moves and ready flags, and (in gameplay) sends the local
// player's running state. Seats that come from the server are checked before they index anything.
#include <cstdint>
#include <span>
#include <string>
#include <utility>

#include "Networking/Core/NetSceneHandler.h"
#include "Networking/Core/SceneMessages.h"
#include "highway/SoloProgress.h"
#include "online/OnlineGameBridge.h"

namespace zanvel {

class NetGameClient;

class ClientSceneHandler : public ZVNet::NetSceneHandler {
public:
    explicit ClientSceneHandler(NetGameClient& client);

    bool CanChangeTo(ZVNet::NetScene scene) override;
    void OnPlayerLeft(std::int32_t slot) override;
    void OnReadyStatus(const ZVNet::ReadyStatusMessage&) override {}
    void OnBecameHost() override {}

protected:
    using Transition = std::pair<ZVNet::NetScene, OnlineScreenAction>;
    // The screens this one may change to, and how.
    virtual std::span<const Transition> Transitions() const = 0;
    void RegisterHandlers() override {}
    // Uploads the next hashes while the server waits for them.
    void UploadStep();
    static bool IsPlayerSeat(int slot) { return slot >= 0 && slot < 4; }

    NetGameClient& client;
    OnlineGameBridge& game;
};

class LobbySceneHandler final : public ClientSceneHandler {
public:
    using ClientSceneHandler::ClientSceneHandler;
    ZVNet::NetScene Scene() const override { return ZVNet::NetScene::Lobby; }
    void Update() override { UploadStep(); }
    void OnBecameHost() override { game.ShowHostOptions(); }

protected:
    std::span<const Transition> Transitions() const override;
};

class InstrumentSceneHandler final : public ClientSceneHandler {
public:
    using ClientSceneHandler::ClientSceneHandler;
    ZVNet::NetScene Scene() const override { return ZVNet::NetScene::Instrument; }
    void OnReadyStatus(const ZVNet::ReadyStatusMessage& message) override;

protected:
    std::span<const Transition> Transitions() const override;
    void RegisterHandlers() override;

private:
    ZVNet::MenuMovementMessage menuMovement;
};

class SongListSceneHandler final : public ClientSceneHandler {
public:
    using ClientSceneHandler::ClientSceneHandler;
    ZVNet::NetScene Scene() const override { return ZVNet::NetScene::SongList; }
    void Update() override { UploadStep(); }

    // Proposes the song at that index of the online song order, at the chosen speed.
    void SendSongRequest(int songIndex);
    void SendRemoveSong(bool clearAll);

protected:
    std::span<const Transition> Transitions() const override;
    void RegisterHandlers() override;

private:
    void OnAddSong();
    void OnRemoveSong();

    ZVNet::RemoveSongMessage removeSong;
    ZVNet::AddSongMessage addSong;
    ZVNet::SongRequestMessage songRequest;
};

class GameplaySceneHandler final : public ClientSceneHandler, public ISoloProgressChannel {
public:
    static constexpr double forcedUpdateInterval = 2.0;  // song seconds

    using ClientSceneHandler::ClientSceneHandler;
    ZVNet::NetScene Scene() const override { return ZVNet::NetScene::Gameplay; }
    void Enter() override;
    void Update() override;
    bool CanChangeTo(ZVNet::NetScene scene) override;
    void OnPlayerLeft(std::int32_t slot) override;
    void OnBecameHost() override { game.ShowHostOptions(); }

    void SendSolo(const SoloProgress& progress) override;
    void SendFirstMiss();

    bool SongStarted() const { return songStarted; }
    bool ChangePending() const { return changePending; }

protected:
    std::span<const Transition> Transitions() const override;
    void RegisterHandlers() override;

private:
    void OnGameplayUpdate();
    void OnStats();
    void OnSolo();
    void OnFirstMiss();
    // The gameplay scene's view when it has the seat's player.
    OnlineGameplayView* ViewWithPlayer(int seat) const;

    ZVNet::GameplayUpdateMessage update;
    ZVNet::SoloMessage solo;
    ZVNet::StatsMessage stats;
    ZVNet::FirstMissMessage firstMiss;
    bool songStarted = false;
    bool readySent = false;
    bool resultsSent = false;
    bool changePending = false;
    double nextForcedUpdate = forcedUpdateInterval;
};

class StatsSceneHandler final : public ClientSceneHandler {
public:
    using ClientSceneHandler::ClientSceneHandler;
    ZVNet::NetScene Scene() const override { return ZVNet::NetScene::Stats; }
    void Enter() override { readySent = false; }
    void Update() override;
    void OnPlayerLeft(std::int32_t slot) override;
    void OnReadyStatus(const ZVNet::ReadyStatusMessage& message) override;

protected:
    std::span<const Transition> Transitions() const override;
    void RegisterHandlers() override;

private:
    ZVNet::MenuMovementMessage menuMovement;
    bool readySent = false;
};

}  // namespace zanvel
