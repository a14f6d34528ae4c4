#pragma once
// One message of the online vocabulary: its kind byte and its body. Deserialize reads with the
// bounded reader and throws StrikeCore::BinaryFormatError on a body that is short or holds a count
// or value it cannot take; the object then keeps the values of the last message it read whole.
#include "Networking/Core/MessageKind.h"
#include "Networking/Core/PacketReader.h"
#include "Networking/Core/PacketWriter.h"

namespace ZVNet {

class INetMessage {
public:
    virtual ~INetMessage() = default;
    virtual MessageKind MessageType() const = 0;
    virtual void Serialize(PacketWriter& writer) const = 0;
    virtual void Deserialize(PacketReader& reader) = 0;
};

// A message kind and the type that carries it, for messages without a body.
template <MessageKind kind>
class EmptyMessage final : public INetMessage {
public:
    MessageKind MessageType() const override { return kind; }
    void Serialize(PacketWriter&) const override {}
    void Deserialize(PacketReader&) override {}
};

}  // namespace ZVNet
