#pragma once
// Messages a hostile peer sends: every truncation of one well-formed message of each kind, and
// messages whose counts, lengths, seats and indexes lie outside what the receiver can use.
#include <cstdint>
#include <limits>
#include <vector>

#include "StrikeCore/BinaryWriter.h"
#include "tests/Networking/Core/MessageSet.h"
#include "tests/Networking/Server/ServerHarness.h"

namespace servertest {

// Bytes of a message as a peer would send them: a kind byte, then the fields as given.
class Raw {
public:
    explicit Raw(MessageKind kind) { writer_.WriteByte(static_cast<std::uint8_t>(kind)); }
    Raw& Byte(std::uint8_t value) { return writer_.WriteByte(value), *this; }
    Raw& Int16(std::int16_t value) { return writer_.WriteInt16(value), *this; }
    Raw& UInt16(std::uint16_t value) { return writer_.WriteUInt16(value), *this; }
    Raw& Int32(std::int32_t value) { return writer_.WriteInt32(value), *this; }
    Raw& Double(double value) { return writer_.WriteDouble(value), *this; }
    Raw& Bytes(std::size_t count, std::uint8_t value = 0) {
        for (std::size_t i = 0; i < count; ++i) writer_.WriteByte(value);
        return *this;
    }
    operator std::vector<std::uint8_t>() const { return {writer_.Bytes().begin(), writer_.Bytes().end()}; }

private:
    PacketWriter writer_;
};

// One well-formed message of every kind, so that every truncation of each can be sent.
inline std::vector<std::vector<std::uint8_t>> WellFormed() {
    zvnettest::MessageSet set;
    set.chat.text = "hello";
    set.profile.profile = ProfileBlock(0x33);
    set.checksum.songCount = 3;
    set.availableSongs.AppendFlag(1);
    set.clientHashes.hashes = Songs("AB");
    set.latency.latencies = {1, 2, 3, 4};
    set.iniSync.songLength = 100;
    set.songRequest.songIndex = 1;
    set.addSong.hash = Song('A');
    set.stats.stats.score = 10;
    set.solo.finished = true;
    std::vector<std::vector<std::uint8_t>> messages;
    for (std::uint8_t kind = 1; kind <= 27; ++kind)
        if (ZVNet::INetMessage* message = set.ForKind(kind)) messages.push_back(Frame(*message));
    return messages;
}

inline std::vector<std::vector<std::uint8_t>> MalformedTable() {
    std::vector<std::vector<std::uint8_t>> table;
    for (const auto& message : WellFormed())
        for (std::size_t length = 0; length < message.size(); ++length)
            table.emplace_back(message.begin(), message.begin() + static_cast<std::ptrdiff_t>(length));
    const std::int32_t huge = std::numeric_limits<std::int32_t>::max();
    const std::vector<std::vector<std::uint8_t>> hostile = {
        Raw(MessageKind::Chat).Byte(0).Int32(-1),
        Raw(MessageKind::Chat).Byte(0).Int32(huge),
        Raw(MessageKind::Chat).Byte(0).Int32(10).Bytes(3),
        Raw(MessageKind::Profile).Byte(0).Int32(0),                       // an empty block
        Raw(MessageKind::Profile).Byte(0).Int32(5).Bytes(5),              // shorter than the short form
        Raw(MessageKind::Profile).Byte(0).Int32(2).Bytes(6),              // 12 bytes whose block is 2
        Raw(MessageKind::Profile).Byte(0).Int32(200000).Bytes(200000),    // beyond any profile
        Raw(MessageKind::Profile).Byte(0).Int32(6).Int32(0).Byte(127).Byte(0x80),  // a short form out of range
        Raw(MessageKind::SceneChange).Byte(255),
        Raw(MessageKind::SceneChange).Byte(static_cast<std::uint8_t>(NetScene::None)),
        Raw(MessageKind::Checksum).Int32(-1).Bytes(16),
        Raw(MessageKind::Checksum).Int32(huge).Bytes(16),
        Raw(MessageKind::AvailableSongs).Int16(-1),
        Raw(MessageKind::AvailableSongs).Int16(6401).Bytes(804),
        Raw(MessageKind::AvailableSongs).Int16(32767),
        Raw(MessageKind::ClientHashes).Byte(51).Bytes(51 * 16),
        Raw(MessageKind::ClientHashes).Byte(255).Bytes(255 * 16),
        Raw(MessageKind::ReadyStatus).Byte(200).Byte(1),
        Raw(MessageKind::GameMode).Byte(127),
        Raw(MessageKind::Latency).UInt16(5).Bytes(10),
        Raw(MessageKind::Latency).UInt16(65535),
        Raw(MessageKind::INISync).Byte(0).Byte(0).UInt16(0).Double(std::numeric_limits<double>::quiet_NaN()).Int32(0).Int32(0).Byte(0),
        Raw(MessageKind::HostMigration).Int32(-1),
        Raw(MessageKind::MatchSettings).Bytes(8),
        Raw(MessageKind::SongRequest).Int32(-1).UInt16(100),
        Raw(MessageKind::SongRequest).Int32(huge).UInt16(100),
        Raw(MessageKind::MenuMovement).Byte(255).Byte(255),
        Raw(MessageKind::GameplayUpdate).Byte(255).Int32(-1).Int32(-1).UInt16(65535).Byte(255),
        Raw(MessageKind::Stats).Byte(0).Bytes(80).Int32(-1),
        Raw(MessageKind::Stats).Byte(0).Bytes(80).Int32(1000000000),
        Raw(MessageKind::Solo).Byte(9).Byte(250).Byte(1),
        Raw(MessageKind::FirstMiss).Byte(255),
        Raw(MessageKind::ChangeTeam).Bytes(4),
        Raw(static_cast<MessageKind>(200)).Bytes(4),
        Raw(static_cast<MessageKind>(255)),
    };
    table.insert(table.end(), hostile.begin(), hostile.end());
    return table;
}

}  // namespace servertest
