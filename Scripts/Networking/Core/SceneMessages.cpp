/*
 * Turns the online screens' messages into bytes and back, field by field in a fixed order that
 * each Serialize and Deserialize pair must share, as nothing on the wire names a field. Every
 * Deserialize here sets the message's fields only once its last read has returned, so a read that
 * throws leaves the reused message object with its earlier values.
 */
#include "Networking/Core/SceneMessages.h"

#include "Networking/Core/WireValues.h"

namespace ZVNet {

void SongRequestMessage::Serialize(PacketWriter& writer) const {
    writer.WriteInt32(songIndex);
    writer.WriteUInt16(speed);
}

void SongRequestMessage::Deserialize(PacketReader& reader) {
    const std::int32_t readIndex = ReadNonNegativeInt32(reader);
    speed = reader.ReadUInt16();
    songIndex = readIndex;
}

void AddSongMessage::Serialize(PacketWriter& writer) const {
    writer.WriteUInt16(speed);
    writer.WriteByte(pickerSeat);
    writer.WriteSongHash(hash);
}

void AddSongMessage::Deserialize(PacketReader& reader) {
    const std::uint16_t readSpeed = reader.ReadUInt16();
    const std::uint8_t readSeat = reader.ReadByte();
    hash = reader.ReadSongHash();
    speed = readSpeed;
    pickerSeat = readSeat;
}

void MenuMovementMessage::Serialize(PacketWriter& writer) const {
    writer.WriteByte(action);
    writer.WriteByte(slot);
}

void MenuMovementMessage::Deserialize(PacketReader& reader) {
    const std::uint8_t readAction = reader.ReadByte();
    slot = reader.ReadByte();
    action = readAction;
}

void GameplayUpdateMessage::Serialize(PacketWriter& writer) const {
    writer.WriteByte(playerSeat);
    writer.WriteInt32(score);
    writer.WriteInt32(combo);
    // A meter of 0.2567 goes out as 256 and is read back as 0.256, so the receiver may see
    // slightly less than was sent.
    writer.WriteUInt16(static_cast<std::uint16_t>(TruncateToInt32(starPowerMeter * 1000.0f)));
    writer.WriteByte(static_cast<std::uint8_t>(TruncateToInt32(whammyPosition * 255.0f)));
}

void GameplayUpdateMessage::Deserialize(PacketReader& reader) {
    const std::uint8_t readSeat = reader.ReadByte();
    const std::int32_t readScore = reader.ReadInt32();
    const std::int32_t readCombo = reader.ReadInt32();
    const std::uint16_t meter = reader.ReadUInt16();
    whammyPosition = static_cast<float>(reader.ReadByte()) / 255.0f;
    starPowerMeter = static_cast<float>(meter) / 1000.0f;
    playerSeat = readSeat;
    score = readScore;
    combo = readCombo;
}

// Each accepted change is used up by the call: a second call with the same values returns false.
// The accepted values start at 0, so a first state of all zeros is no change. The floats are
// compared exactly, so the smallest meter step counts.
bool GameplayUpdateMessage::HasChanged() {
    if (score == acceptedScore_ && starPowerMeter == acceptedStarPowerMeter_ && combo == acceptedCombo_) return false;
    acceptedScore_ = score;
    acceptedStarPowerMeter_ = starPowerMeter;
    acceptedCombo_ = combo;
    return true;
}

namespace {

// The 20 statistics in wire order.
constexpr std::int32_t StrikeCore::PlayerStats::* statFields[] = {
    &StrikeCore::PlayerStats::score,          &StrikeCore::PlayerStats::soloScore,
    &StrikeCore::PlayerStats::combo,          &StrikeCore::PlayerStats::notesHit,
    &StrikeCore::PlayerStats::starPowersHit,  &StrikeCore::PlayerStats::totalStarPowers,
    &StrikeCore::PlayerStats::totalNotes,     &StrikeCore::PlayerStats::starPowerAccrued,
    &StrikeCore::PlayerStats::noteScore,      &StrikeCore::PlayerStats::sustainScore,
    &StrikeCore::PlayerStats::comboScore,     &StrikeCore::PlayerStats::starPowerScore,
    &StrikeCore::PlayerStats::activations,    &StrikeCore::PlayerStats::overstrums,
    &StrikeCore::PlayerStats::timeInSP,       &StrikeCore::PlayerStats::fretsBetweenNotes,
    &StrikeCore::PlayerStats::ghostNotes,     &StrikeCore::PlayerStats::ghostNotesTotal,
    &StrikeCore::PlayerStats::accentNotes,    &StrikeCore::PlayerStats::accentNotesTotal,
};
// Both loops below walk this table, so its order and length are the wire format and must match on
// both sides.
static_assert(std::size(statFields) == 20);

}  // namespace

// The size is 1 + 20 × 4 + 4 bytes and 8 for each section, so two sections make 101 bytes.
void StatsMessage::Serialize(PacketWriter& writer) const {
    writer.WriteByte(slot);
    for (auto field : statFields) writer.WriteInt32(stats.*field);
    writer.WriteInt32(static_cast<std::int32_t>(stats.sectionNotesInfo.size()));
    for (const auto& section : stats.sectionNotesInfo) {
        writer.WriteInt32(section.numberOfHitNotes);
        writer.WriteInt32(section.numberOfTotalNotes);
    }
}

void StatsMessage::Deserialize(PacketReader& reader) {
    const std::uint8_t readSlot = reader.ReadByte();
    StrikeCore::PlayerStats read;
    for (auto field : statFields) read.*field = reader.ReadInt32();
    const std::int32_t count = reader.ReadInt32();
    // The count is checked against the bytes left before anything is allocated: with 40 bytes
    // remaining the limit passed is 5 sections of 8 bytes.
    read.sectionNotesInfo.resize(reader.CheckCount(count, reader.Remaining() / 8, 8));
    for (auto& section : read.sectionNotesInfo) {
        section.numberOfHitNotes = reader.ReadInt32();
        section.numberOfTotalNotes = reader.ReadInt32();
    }
    slot = readSlot;
    stats = std::move(read);
}

void SoloMessage::Serialize(PacketWriter& writer) const {
    writer.WriteByte(slot);
    writer.WriteByte(percent);
    writer.WriteBoolean(finished);
    // An unfinished solo is 3 bytes long and a finished one 15; the flag just written tells the
    // reader which to expect.
    if (!finished) return;
    writer.WriteInt32(notesHit);
    writer.WriteInt32(notesTotal);
    writer.WriteSingle(endTime);
}

void SoloMessage::Deserialize(PacketReader& reader) {
    // Starts from default values, so an unfinished solo sets the counts and end time back to 0
    // instead of keeping those of the message read before.
    SoloMessage read;
    read.slot = reader.ReadByte();
    read.percent = reader.ReadByte();
    read.finished = reader.ReadBoolean();
    if (read.finished) {
        read.notesHit = reader.ReadInt32();
        read.notesTotal = reader.ReadInt32();
        read.endTime = reader.ReadSingle();
    }
    *this = read;
}

}  // namespace ZVNet
