#pragma once
// Which handler serves which message kind. A handler takes no arguments: it finds the message it
// serves through its node's ReceivedMessage.
#include <array>
#include <functional>

#include "Networking/Core/MessageKind.h"

namespace ZVNet {

using MessageHandler = std::function<void()>;

class ZVNetMessageHandlers {
public:
    // Replaces (and logs replacing) a handler the kind already has.
    void RegisterHandler(MessageKind kind, MessageHandler handler);
    // The kind's handler, or an empty one.
    const MessageHandler& GetHandler(std::uint8_t kind) const { return handlers_[kind]; }
    const MessageHandler& GetHandler(MessageKind kind) const { return handlers_[static_cast<std::uint8_t>(kind)]; }
    void UnregisterHandler(MessageKind kind) { handlers_[static_cast<std::uint8_t>(kind)] = nullptr; }

private:
    std::array<MessageHandler, 256> handlers_{};
};

}  // namespace ZVNet
