#pragma once
// The messages that belong to one online screen (kinds 17 to 27; 25 is reserved).
#include <cstdint>

#include "Networking/Core/GlobalMessages.h"
#include "Networking/Core/INetMessage.h"
#include "StrikeCore/PlayerStats.h"
#include "StrikeCore/SongHash.h"

namespace ZVNet {

// Add the song at that index of the sender's song list.
class SongRequestMessage final : public INetMessage {
public:
    MessageKind MessageType() const override { return MessageKind::SongRequest; }
    void Serialize(PacketWriter& writer) const override;
    void Deserialize(PacketReader& reader) override;

    std::int32_t songIndex = 0;
    std::uint16_t speed = 100;  // percent
};

class AddSongMessage final : public INetMessage {
public:
    MessageKind MessageType() const override { return MessageKind::AddSong; }
    void Serialize(PacketWriter& writer) const override;
    void Deserialize(PacketReader& reader) override;

    std::uint16_t speed = 100;  // percent
    std::uint8_t pickerSeat = 0;
    StrikeCore::SongHash hash;
};

// Removes the last song of the set list, or all of them.
class RemoveSongMessage final : public INetMessage {
public:
    MessageKind MessageType() const override { return MessageKind::RemoveSong; }
    void Serialize(PacketWriter& writer) const override { writer.WriteBoolean(clearAll); }
    void Deserialize(PacketReader& reader) override { clearAll = reader.ReadBoolean(); }

    bool clearAll = false;
};

class MenuMovementMessage final : public INetMessage {
public:
    MessageKind MessageType() const override { return MessageKind::MenuMovement; }
    void Serialize(PacketWriter& writer) const override;
    void Deserialize(PacketReader& reader) override;

    std::uint8_t action = 0;
    std::uint8_t slot = 0;
};

// A player's running state, sent sequenced so a late update is dropped. Seat 5 with every other
// field 0, sent reliable-ordered, is the song-start signal.
class GameplayUpdateMessage final : public INetMessage {
public:
    static constexpr std::uint8_t songStartSeat = 5;

    MessageKind MessageType() const override { return MessageKind::GameplayUpdate; }
    // The meter goes out as meter × 1000 and the whammy as position × 255, each product's fraction
    // dropped and its low 16 or 8 bits written.
    void Serialize(PacketWriter& writer) const override;
    void Deserialize(PacketReader& reader) override;

    // False when score, meter and combo equal the values it last accepted; otherwise it accepts
    // them and returns true. The whammy does not count.
    bool HasChanged();

    std::uint8_t playerSeat = 0;
    std::int32_t score = 0;
    std::int32_t combo = 0;
    float starPowerMeter = 0;  // 0 to 1
    float whammyPosition = 0;  // 0 to 1

private:
    std::int32_t acceptedScore_ = 0;
    float acceptedStarPowerMeter_ = 0;
    std::int32_t acceptedCombo_ = 0;
};

// A player's result at the end of the song.
class StatsMessage final : public INetMessage {
public:
    MessageKind MessageType() const override { return MessageKind::Stats; }
    void Serialize(PacketWriter& writer) const override;
    // Makes a new PlayerStats with the sections the message holds.
    void Deserialize(PacketReader& reader) override;

    std::uint8_t slot = 0;
    StrikeCore::PlayerStats stats;
};

using NextSongMessage = EmptyMessage<MessageKind::NextSong>;

class SoloMessage final : public INetMessage {
public:
    MessageKind MessageType() const override { return MessageKind::Solo; }
    // The counts and end time travel only when the solo is finished.
    void Serialize(PacketWriter& writer) const override;
    void Deserialize(PacketReader& reader) override;

    std::uint8_t slot = 0;
    std::uint8_t percent = 0;  // of the solo hit, 0 to 100
    bool finished = false;
    std::int32_t notesHit = 0;
    std::int32_t notesTotal = 0;
    float endTime = 0;  // seconds
};

// The sender missed for the first time.
using FirstMissMessage = SlotMessage<MessageKind::FirstMiss>;
using EndSetlistMessage = EmptyMessage<MessageKind::EndSetlist>;

}  // namespace ZVNet
