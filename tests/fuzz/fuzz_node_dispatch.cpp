// Bytes into node dispatch: the first byte picks the screen, the rest is one datagram as a peer
// would send it. Whatever arrives, the node drops or reads it without reading or writing out of
// bounds, and a message read whole writes back as bytes that read to the same message again.
#include <cstddef>
#include <cstdint>
#include <span>

#include "tests/Networking/Core/RecordingNode.h"
#include "tests/Networking/Core/WireBytes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static zvnettest::RecordingNode node;
    static bool entered = false;
    if (!entered) {
        node.EnterLobby();
        entered = true;
    }
    node.ChangeScene(static_cast<ZVNet::NetScene>(data[0] % 7));
    node.received.clear();
    ZVNet::NetPeer peer(0, {}, ZVNet::PeerState::Connected);
    const std::span<const std::uint8_t> datagram(data + 1, size - 1);
    ZVNet::PacketReader reader(datagram);
    node.OnNetworkReceive(peer, reader, ZVNet::DeliveryMethod::ReliableOrdered);
    if (node.received.empty()) return 0;

    // A read message survives a write and a second read unchanged. Flag messages are read through
    // their cursor and not sent on, so they have no write-back; gameplay updates carry scaled
    // floats, which a divide and multiply in single precision need not give back exactly.
    const auto kind = static_cast<ZVNet::MessageKind>(node.received.front());
    if (kind == ZVNet::MessageKind::AvailableSongs || kind == ZVNet::MessageKind::GameplayUpdate) return 0;
    const auto first = zvnettest::Framed(*node.messages.ForKind(static_cast<std::uint8_t>(kind)));
    zvnettest::MessageSet again;
    ZVNet::PacketReader rereader(first);
    rereader.ReadByte();
    again.ForKind(static_cast<std::uint8_t>(kind))->Deserialize(rereader);
    if (zvnettest::Framed(*again.ForKind(static_cast<std::uint8_t>(kind))) != first) __builtin_trap();
    return 0;
}
