// Bytes as a joining peer's connection request and as a server's discovery answer: the first byte
// picks the reader. Neither reads out of bounds or allocates beyond the input; a request or answer
// read whole writes back as bytes that read to the same values.
#include <cstddef>
#include <cstdint>
#include <span>

#include "Networking/Core/ConnectionRequestData.h"
#include "Networking/Core/DiscoveryMessages.h"
#include "Networking/Core/PacketReader.h"
#include "Networking/Core/PacketWriter.h"

namespace {

using namespace ZVNet;

void Request(std::span<const std::uint8_t> bytes) {
    PacketReader reader(bytes);
    ConnectionRequestData data;
    if (!data.TryReadHeader(reader) || !data.TryReadIdentity(reader)) return;
    PacketWriter writer;
    data.Write(writer);
    PacketReader again(writer.Bytes());
    ConnectionRequestData reread;
    if (!reread.TryReadHeader(again) || !reread.TryReadIdentity(again)) __builtin_trap();
    if (reread.version != data.version || reread.password != data.password ||
        reread.joinAsSpectator != data.joinAsSpectator || reread.playerName != data.playerName ||
        reread.profile != data.profile)
        __builtin_trap();
}

void Answer(std::span<const std::uint8_t> bytes) {
    PacketReader reader(bytes);
    DiscoveryAnswer answer;
    try {
        answer.Read(reader);
    } catch (const BinaryFormatError&) {
        return;
    }
    PacketWriter writer;
    answer.Write(writer);
    PacketReader again(writer.Bytes());
    DiscoveryAnswer reread;
    reread.Read(again);
    if (reread.serverId != answer.serverId || reread.serverName != answer.serverName ||
        reread.playerCount != answer.playerCount || reread.spectatorCount != answer.spectatorCount ||
        reread.gameMode != answer.gameMode || reread.acceptingNewPeers != answer.acceptingNewPeers)
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::span<const std::uint8_t> bytes(data + 1, size - 1);
    if (data[0] % 2 == 0)
        Request(bytes);
    else
        Answer(bytes);
    return 0;
}
