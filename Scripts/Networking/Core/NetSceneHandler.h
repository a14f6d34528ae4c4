#pragma once
// The messages and behaviour of one online screen on one side. A node makes one per screen and
// calls RegisterHandlers once the handler is whole (a constructor cannot reach the derived
// class's registrations).
#include <cstdint>

#include "Networking/Core/MessageKind.h"
#include "Networking/Core/ReceivedMessage.h"
#include "Networking/Core/ZVNetMessageHandlers.h"

namespace ZVNet {

class ReadyStatusMessage;
class ZVNetNode;

class NetSceneHandler {
public:
    explicit NetSceneHandler(ZVNetNode& node) : node_(node) {}
    virtual ~NetSceneHandler() = default;
    NetSceneHandler(const NetSceneHandler&) = delete;
    NetSceneHandler& operator=(const NetSceneHandler&) = delete;

    virtual NetScene Scene() const = 0;
    ZVNet::ReceivedMessage& ReceivedMessage() const;
    // The handler becomes current.
    virtual void Enter() {}
    // Every node update while the handler is current.
    virtual void Update() {}
    // Whether the node may leave this screen for `scene`.
    virtual bool CanChangeTo(NetScene scene) = 0;
    virtual void OnPlayerLeft(std::int32_t slot) = 0;
    virtual void OnReadyStatus(const ReadyStatusMessage& message) = 0;
    // The local player became the host (a client's screens only).
    virtual void OnBecameHost() = 0;

    const MessageHandler& GetHandler(std::uint8_t kind) const { return handlers.GetHandler(kind); }

protected:
    friend class ZVNetNode;
    // The kinds above 16 this screen accepts.
    virtual void RegisterHandlers() = 0;

    ZVNetNode& Node() const { return node_; }

    ZVNetMessageHandlers handlers;

private:
    ZVNetNode& node_;
};

}  // namespace ZVNet
