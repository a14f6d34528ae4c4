#pragma once
// The message a node is handling: its reader (after the kind byte) and its sender. One per node,
// reused for every message, and valid only while the handler runs.
#include <stdexcept>

#include "Networking/Core/INetMessage.h"
#include "Networking/Core/NetPeer.h"
#include "Networking/Core/PacketReader.h"

namespace ZVNet {

class ReceivedMessage {
public:
    PacketReader* reader = nullptr;
    NetPeer* peer = nullptr;

    // Reads the body into `message`, which is the cached object of its kind.
    void Read(INetMessage& message) const {
        if (reader == nullptr) throw std::logic_error("no message is being handled");
        message.Deserialize(*reader);
    }
};

}  // namespace ZVNet
