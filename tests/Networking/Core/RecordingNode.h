/*
 * Records what a node dispatches so that tests can compare it with what was sent. The node
 * registers one callback for each known global kind, and each screen handler except the Lobby's
 * does the same for the screen kinds; all of them end in the node's Record(). That reads the
 * message into a shared MessageSet, notes the kind and then calls the test's hook. Screen handlers
 * hold a reference to their node, so the node must outlive them.
 */
#pragma once
// A node whose handlers read every message into a MessageSet and record what arrived, for the
// dispatch tests and the dispatch fuzz target. Lobby accepts no screen kinds; every other screen
// accepts them all (but the reserved ones). Header-only, so the fuzz target can use it too.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Networking/Core/ZVNetNode.h"
#include "tests/Networking/Core/MessageSet.h"

namespace zvnettest {

// Declared ahead because each class uses the other; the handler bodies that need the whole node
// follow after it.
class RecordingNode;

class RecordingSceneHandler final : public ZVNet::NetSceneHandler {
public:
    RecordingSceneHandler(RecordingNode& node, ZVNet::NetScene scene);

    ZVNet::NetScene Scene() const override { return scene_; }
    void Enter() override { ++entered; }
    void Update() override;
    bool CanChangeTo(ZVNet::NetScene) override { return allowChange; }
    void OnPlayerLeft(std::int32_t) override {}
    void OnReadyStatus(const ZVNet::ReadyStatusMessage&) override {}
    void OnBecameHost() override {}

    int entered = 0;
    int updated = 0;
    // A test clears this to make the screen refuse to be left.
    bool allowChange = true;

protected:
    void RegisterHandlers() override;

private:
    // The same node the base class gets, kept under its full type to reach Record() and the
    // counters.
    RecordingNode& recorder_;
    ZVNet::NetScene scene_;
};

class RecordingNode final : public ZVNet::ZVNetNode {
public:
    explicit RecordingNode(ZVNet::UdpTransportOptions options = {}) : ZVNetNode(std::move(options)) {}

    // Every message read whole, by kind, in arrival order.
    std::vector<ZVNet::MessageKind> received;
    std::vector<std::string> notices;
    // Peers connected now, in order of connection. The pointers are not owned, and each is removed
    // when its peer disconnects.
    std::vector<ZVNet::NetPeer*> connected;
    std::vector<ZVNet::DisconnectReason> disconnects;
    // Updates summed over all screens; unlike a handler's own counter it survives the replacement
    // of handlers.
    int sceneUpdates = 0;
    MessageSet messages;
    // Called after a message was read; a test may stop or reset the node from here.
    std::function<void(ZVNet::MessageKind)> onMessage;
    // Answers connection requests; accepts without one.
    std::function<void(ZVNet::ConnectionRequest&)> onRequest;

    void OnPeerConnected(ZVNet::NetPeer& peer) override { connected.push_back(&peer); }
    void OnPeerDisconnected(ZVNet::NetPeer& peer, const ZVNet::DisconnectInfo& info) override {
        std::erase(connected, &peer);
        disconnects.push_back(info.reason);
    }
    void OnNetworkReceiveUnconnected(const ZVNet::NetEndPoint&, ZVNet::PacketReader&,
                                     ZVNet::UnconnectedMessageType) override {}
    void OnConnectionRequest(ZVNet::ConnectionRequest& request) override {
        if (onRequest)
            onRequest(request);
        else
            request.Accept();
    }
    void ShowChatNotice(std::string_view text) override { notices.emplace_back(text); }
    void LogChatBoxError(std::string_view text, std::string_view) override { notices.emplace_back(text); }

    RecordingSceneHandler& Scene(ZVNet::NetScene scene) {
        // The cast holds because CreateSceneHandlers() adds no other handler type.
        return static_cast<RecordingSceneHandler&>(GetSceneHandler(scene));
    }
    // Null when there is no current screen, as after a stop.
    RecordingSceneHandler* Current() { return static_cast<RecordingSceneHandler*>(CurrentSceneHandler()); }

    // The order matters: a message that fails to read is not recorded, and the hook sees it
    // already recorded. The hook comes last because it may stop or reset the node. Callers
    // register only kinds for which ForKind() is not null, so the dereference holds.
    void Record(ZVNet::MessageKind kind) {
        ReceivedMessage().Read(*messages.ForKind(static_cast<std::uint8_t>(kind)));
        received.push_back(kind);
        if (onMessage) onMessage(kind);
    }

protected:
    void RegisterGlobalHandlers() override {
        for (std::uint8_t kind = 1; kind <= ZVNet::lastGlobalMessageKind; ++kind) {
            if (messages.ForKind(kind) == nullptr) continue;
            const auto messageKind = static_cast<ZVNet::MessageKind>(kind);
            GlobalHandlers().RegisterHandler(messageKind, [this, messageKind] { Record(messageKind); });
        }
    }
    void CreateSceneHandlers() override {
        using ZVNet::NetScene;
        // None and NextSong get no handler of their own.
        for (NetScene scene : {NetScene::Lobby, NetScene::Instrument, NetScene::SongList, NetScene::Stats,
                               NetScene::Gameplay})
            AddSceneHandler<RecordingSceneHandler>(*this, scene);
    }
};

inline RecordingSceneHandler::RecordingSceneHandler(RecordingNode& node, ZVNet::NetScene scene)
    : NetSceneHandler(node), recorder_(node), scene_(scene) {}

inline void RecordingSceneHandler::Update() {
    ++updated;
    ++recorder_.sceneUpdates;
}

inline void RecordingSceneHandler::RegisterHandlers() {
    if (scene_ == ZVNet::NetScene::Lobby) return;
    // Starts right after the last global kind, so no kind is registered both here and in the node.
    for (std::uint8_t kind = ZVNet::lastGlobalMessageKind + 1; kind <= 27; ++kind) {
        if (recorder_.messages.ForKind(kind) == nullptr) continue;
        const auto messageKind = static_cast<ZVNet::MessageKind>(kind);
        handlers.RegisterHandler(messageKind, [this, messageKind] { recorder_.Record(messageKind); });
    }
}

}  // namespace zvnettest
