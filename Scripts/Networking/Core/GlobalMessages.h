#pragma once
// The messages handled in every online screen (kinds 1 to 15; 16 is reserved). Delivery is
// reliable-ordered on channel 0, except ClientHashesMessage on channel 1.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Networking/Core/INetMessage.h"
#include "StrikeCore/GameMode.h"
#include "StrikeCore/SongHash.h"

namespace StrikeCore {
class BasePlayerProfile;
}

namespace ZVNet {

// A chat line. From a client the slot is not read; from the server it is the sender's player seat,
// or 255 for a server notice.
class ChatMessage final : public INetMessage {
public:
    static constexpr std::uint8_t serverSlot = 255;
    MessageKind MessageType() const override { return MessageKind::Chat; }
    void Serialize(PacketWriter& writer) const override;
    void Deserialize(PacketReader& reader) override;

    std::uint8_t slot = 0;
    std::string text;
};

// A player's profile: the full online record, or the short form of the play choices alone.
class ProfileMessage final : public INetMessage {
public:
    // The whole message of the short form, kind byte included.
    static constexpr std::size_t shortFormMessageLength = 12;
    static constexpr std::size_t choicesLength = 6;

    MessageKind MessageType() const override { return MessageKind::Profile; }
    void Serialize(PacketWriter& writer) const override;
    void Deserialize(PacketReader& reader) override;

    // The block = the profile's online record.
    void WriteProfile(StrikeCore::BasePlayerProfile& profile);
    // Turns the display-name option off, reads the record from the block into the profile, then,
    // when asked, turns lefty flip off. A block that names an instrument or difficulty outside their
    // enumerations throws before anything changes; one that ends early throws with the fields
    // read so far set.
    void ReadProfile(StrikeCore::BasePlayerProfile& profile, bool clearLeftyFlip) const;
    // The block = int32 note modifier, sbyte instrument, sbyte difficulty.
    void WriteProfileChoices(const StrikeCore::BasePlayerProfile& profile);
    // Reads those three back; throws, changing nothing, on a short block or values out of range.
    void ReadProfileChoices(StrikeCore::BasePlayerProfile& profile) const;

    std::uint8_t slot = 0;
    std::vector<std::uint8_t> profile;
    bool isShortForm = false;  // set by Deserialize when the whole message is 12 bytes
};

class ConnectMessage final : public INetMessage {
public:
    MessageKind MessageType() const override { return MessageKind::Connect; }
    void Serialize(PacketWriter& writer) const override;
    void Deserialize(PacketReader& reader) override;

    std::uint16_t tickRate = 0;
    std::int32_t yourSlot = 0;
    std::int32_t hostSlot = 0;
    StrikeCore::GameMode gameMode = StrikeCore::GameMode::Quickplay;
};

// One byte: a seat.
template <MessageKind kind>
class SlotMessage final : public INetMessage {
public:
    MessageKind MessageType() const override { return kind; }
    void Serialize(PacketWriter& writer) const override { writer.WriteByte(slot); }
    void Deserialize(PacketReader& reader) override { slot = reader.ReadByte(); }

    std::uint8_t slot = 0;
};
using PeerDisconnectMessage = SlotMessage<MessageKind::PeerDisconnect>;

class SceneChangeMessage final : public INetMessage {
public:
    MessageKind MessageType() const override { return MessageKind::SceneChange; }
    void Serialize(PacketWriter& writer) const override { writer.WriteByte(static_cast<std::uint8_t>(scene)); }
    void Deserialize(PacketReader& reader) override;

    NetScene scene = NetScene::None;
};

using DisconnectRequestMessage = EmptyMessage<MessageKind::DisconnectRequest>;

// The size and checksum of a song list.
class ChecksumMessage final : public INetMessage {
public:
    MessageKind MessageType() const override { return MessageKind::Checksum; }
    void Serialize(PacketWriter& writer) const override;
    void Deserialize(PacketReader& reader) override;

    std::int32_t songCount = 0;
    StrikeCore::SongHash checksum;
};

// One flag per song of the receiver's list, continuing where the previous message stopped:
// flag i is bit (i mod 32) of word (i div 32).
class AvailableSongsMessage final : public INetMessage {
public:
    static constexpr std::size_t maxWords = 200;
    static constexpr std::size_t maxFlags = maxWords * 32;

    MessageKind MessageType() const override { return MessageKind::AvailableSongs; }
    void Serialize(PacketWriter& writer) const override;
    void Deserialize(PacketReader& reader) override;

    // Sets the next bit for 1 and clears it for anything else. Throws std::length_error past 6400.
    void AppendFlag(std::int8_t value);
    // The next bit; false past the last flag a message can hold.
    bool ReadNextFlag();
    // Cursors and the appended count back to 0.
    void Rewind();

    std::int32_t AppendedCount() const { return appendedCount_; }
    std::int32_t ReadCount() const { return readCount_; }

private:
    std::int32_t appendedCount_ = 0;
    std::int32_t readCount_ = 0;
    std::size_t wordCursor_ = 0;
    int bitCursor_ = 0;
    std::array<std::int32_t, maxWords> words_{};
};

// The next part of the sender's song list, 50 hashes a message at most.
class ClientHashesMessage final : public INetMessage {
public:
    static constexpr std::size_t capacity = 50;

    ClientHashesMessage() { hashes.reserve(capacity); }
    MessageKind MessageType() const override { return MessageKind::ClientHashes; }
    // Throws std::length_error for more than 50 hashes.
    void Serialize(PacketWriter& writer) const override;
    void Deserialize(PacketReader& reader) override;

    std::vector<StrikeCore::SongHash> hashes;
};

class ReadyStatusMessage final : public INetMessage {
public:
    MessageKind MessageType() const override { return MessageKind::ReadyStatus; }
    void Serialize(PacketWriter& writer) const override;
    void Deserialize(PacketReader& reader) override;

    std::uint8_t slot = 0;
    bool ready = false;
};

class GameModeMessage final : public INetMessage {
public:
    MessageKind MessageType() const override { return MessageKind::GameMode; }
    void Serialize(PacketWriter& writer) const override;
    void Deserialize(PacketReader& reader) override;

    StrikeCore::GameMode gameMode = StrikeCore::GameMode::Quickplay;
};

// One latency in milliseconds per player seat.
class LatencyMessage final : public INetMessage {
public:
    static constexpr std::size_t seatCount = 4;
    MessageKind MessageType() const override { return MessageKind::Latency; }
    void Serialize(PacketWriter& writer) const override;
    // Up to 4 values; seats the message leaves out read as 0.
    void Deserialize(PacketReader& reader) override;

    std::array<std::int16_t, seatCount> latencies{};
};

class SpectatorCountMessage final : public INetMessage {
public:
    MessageKind MessageType() const override { return MessageKind::SpectatorCount; }
    void Serialize(PacketWriter& writer) const override { writer.WriteInt32(count); }
    void Deserialize(PacketReader& reader) override;

    std::int32_t count = 0;
};

// The host's song options.
class INISyncMessage final : public INetMessage {
public:
    MessageKind MessageType() const override { return MessageKind::INISync; }
    void Serialize(PacketWriter& writer) const override;
    // A song length that is not a finite number is refused.
    void Deserialize(PacketReader& reader) override;

    bool eighthNoteHopo = false;
    std::uint8_t multiplierNote = 0;
    std::uint16_t hopoFrequency = 0;
    double songLength = 0;  // seconds at the chosen speed
    std::int32_t delay = 0;  // milliseconds
    std::int32_t videoStartTime = 0;  // milliseconds
    bool endEvents = false;
};

class HostMigrationMessage final : public INetMessage {
public:
    MessageKind MessageType() const override { return MessageKind::HostMigration; }
    void Serialize(PacketWriter& writer) const override { writer.WriteInt32(slot); }
    void Deserialize(PacketReader& reader) override { slot = reader.ReadInt32(); }

    std::int32_t slot = 0;
};

}  // namespace ZVNet
