/*
 * Files a handler under its kind's byte, logging when it displaces one; registering an empty
 * handler leaves the kind without one.
 */
#include "Networking/Core/ZVNetMessageHandlers.h"

#include "StrikeCore/Log.h"

namespace ZVNet {

void ZVNetMessageHandlers::RegisterHandler(MessageKind kind, MessageHandler handler) {
    auto& slot = handlers_[static_cast<std::uint8_t>(kind)];
    if (slot) {
        StrikeCore::Log::LogFormatInfo("Replacing handler for: {0}", MessageKindName(static_cast<std::uint8_t>(kind)));
        slot = nullptr;
    }
    slot = std::move(handler);
}

}  // namespace ZVNet
