/*
 * Turns the general online messages into bytes and back. Each Serialize and its Deserialize mirror
 * one another field for field, and the kind byte is handled outside them. Deserialize holds back
 * its stores until no further read can fail, either with locals or by checking a count against the
 * remaining bytes first. Profiles take a second step: the message moves an opaque block, and
 * separate methods convert that block to or from a BasePlayerProfile.
 */
#include "Networking/Core/GlobalMessages.h"

#include <cmath>
#include <stdexcept>

#include "Networking/Core/WireValues.h"
#include "StrikeCore/BasePlayerProfile.h"
#include "StrikeCore/BinaryReader.h"
#include "StrikeCore/BinaryWriter.h"

namespace ZVNet {

using StrikeCore::BasePlayerProfile;

void ChatMessage::Serialize(PacketWriter& writer) const {
    writer.WriteByte(slot);
    writer.WriteString(text);
}

void ChatMessage::Deserialize(PacketReader& reader) {
    const std::uint8_t readSlot = reader.ReadByte();
    // This read can throw, so the slot is stored after it and never pairs with an older text.
    text = reader.ReadString();
    slot = readSlot;
}

void ProfileMessage::Serialize(PacketWriter& writer) const {
    writer.WriteByte(slot);
    writer.WriteByteBlock(profile);
}

void ProfileMessage::Deserialize(PacketReader& reader) {
    const std::uint8_t readSlot = reader.ReadByte();
    const auto block = reader.ReadByteBlock();
    profile.assign(block.begin(), block.end());
    slot = readSlot;
    // Compares the whole message, kind byte included: 12 bytes are the kind, the slot, six bytes
    // of choices and four that the block adds around them.
    isShortForm = reader.Length() == shortFormMessageLength;
}

void ProfileMessage::WriteProfile(BasePlayerProfile& source) {
    StrikeCore::BinaryWriter writer;
    source.WriteBinaryRemote(writer);
    profile = writer.Take();
}

namespace {

struct ProfileChoices {
    StrikeCore::Modifier noteModifier;
    StrikeCore::Instrument instrument;
    StrikeCore::Difficulty difficulty;
};

// The first six bytes of both forms, with the instrument and difficulty checked, since both
// index tables on the receiving side.
ProfileChoices ReadChoices(std::span<const std::uint8_t> block) {
    StrikeCore::BinaryReader reader(block);
    const auto modifier = static_cast<StrikeCore::Modifier>(reader.ReadInt32());
    const std::int8_t instrument = reader.ReadSByte();
    const std::int8_t difficulty = reader.ReadSByte();
    // The range check relies on None and GHLGuitarCoop being the lowest and highest enumerators; a
    // new instrument outside them would be refused until the bounds move.
    if (instrument < static_cast<std::int8_t>(StrikeCore::Instrument::None) ||
        instrument > static_cast<std::int8_t>(StrikeCore::Instrument::GHLGuitarCoop))
        throw BinaryFormatError("unknown instrument " + std::to_string(instrument));
    if (difficulty < static_cast<std::int8_t>(StrikeCore::Difficulty::Easy) ||
        difficulty > static_cast<std::int8_t>(StrikeCore::Difficulty::Expert))
        throw BinaryFormatError("unknown difficulty " + std::to_string(difficulty));
    return {modifier, static_cast<StrikeCore::Instrument>(instrument), static_cast<StrikeCore::Difficulty>(difficulty)};
}

}  // namespace

void ProfileMessage::ReadProfile(BasePlayerProfile& target, bool clearLeftyFlip) const {
    // Called only for its exception: the result is dropped, and a bad instrument or difficulty
    // stops here before the target is touched. The full record is then read again from its first
    // byte with a new reader.
    ReadChoices(profile);
    target.displayName.SetCurrentValue(0);
    StrikeCore::BinaryReader reader(profile);
    target.ReadBinaryRemote(reader);
    // Has to follow the record read, so that it overrides whatever value the read left.
    if (clearLeftyFlip) target.leftyFlip.SetCurrentValue(0);
}

// The 4 + 1 + 1 bytes must stay in the order ReadChoices expects, which is also how the full
// record begins.
void ProfileMessage::WriteProfileChoices(const BasePlayerProfile& source) {
    StrikeCore::BinaryWriter writer;
    writer.WriteInt32(static_cast<std::int32_t>(source.noteModifier));
    writer.WriteSByte(static_cast<std::int8_t>(source.instrument));
    writer.WriteSByte(static_cast<std::int8_t>(source.difficulty));
    profile = writer.Take();
}

void ProfileMessage::ReadProfileChoices(BasePlayerProfile& target) const {
    const ProfileChoices choices = ReadChoices(profile);
    target.noteModifier = choices.noteModifier;
    target.instrument = choices.instrument;
    target.difficulty = choices.difficulty;
}

void ConnectMessage::Serialize(PacketWriter& writer) const {
    writer.WriteUInt16(tickRate);
    writer.WriteInt32(yourSlot);
    writer.WriteInt32(hostSlot);
    WriteGameMode(writer, gameMode);
}

void ConnectMessage::Deserialize(PacketReader& reader) {
    const std::uint16_t readTickRate = reader.ReadUInt16();
    const std::int32_t readYourSlot = reader.ReadInt32();
    const std::int32_t readHostSlot = reader.ReadInt32();
    // Stored directly because it is the last read that can throw; a field read after it would need
    // this one held in a local too.
    gameMode = ReadGameMode(reader);
    tickRate = readTickRate;
    yourSlot = readYourSlot;
    hostSlot = readHostSlot;
}

void SceneChangeMessage::Deserialize(PacketReader& reader) { scene = ReadNetScene(reader); }

void ChecksumMessage::Serialize(PacketWriter& writer) const {
    writer.WriteInt32(songCount);
    writer.WriteSongHash(checksum);
}

void ChecksumMessage::Deserialize(PacketReader& reader) {
    const std::int32_t readCount = ReadNonNegativeInt32(reader);
    checksum = reader.ReadSongHash();
    songCount = readCount;
}

void AvailableSongsMessage::Serialize(PacketWriter& writer) const {
    writer.WriteInt16(static_cast<std::int16_t>(appendedCount_));
    // Rounds up to whole words: 0 flags need none, 32 need one and 33 need two.
    const std::size_t wordCount = (static_cast<std::size_t>(appendedCount_) + 31) / 32;
    for (std::size_t i = 0; i < wordCount; ++i) writer.WriteInt32(words_[i]);
}

void AvailableSongsMessage::Deserialize(PacketReader& reader) {
    const std::int16_t count = reader.ReadInt16();
    // The first check limits the flag count, with element size 0 because flags are bits. The
    // second asks for four bytes per word, so 40 flags need two words and 8 bytes. Both come
    // before words_ is overwritten.
    const std::size_t wordCount = (reader.CheckCount(count, maxFlags, 0) + 31) / 32;
    reader.CheckCount(static_cast<std::int64_t>(wordCount), maxWords, 4);
    for (std::size_t i = 0; i < wordCount; ++i) words_[i] = reader.ReadInt32();
    // The cursors stay where they are, so ReadNextFlag begins at flag 0 only on a new or rewound
    // message.
    readCount_ = count;
}

void AvailableSongsMessage::AppendFlag(std::int8_t value) {
    if (wordCursor_ >= maxWords) throw std::length_error("an available-songs message holds 6400 flags at most");
    const auto bit = static_cast<std::uint32_t>(1) << bitCursor_;
    auto word = static_cast<std::uint32_t>(words_[wordCursor_]);
    // Clearing matters as much as setting, because Rewind leaves the old words in place. The 34th
    // flag, index 33, lands in word 1, bit 1.
    word = value == 1 ? word | bit : word & ~bit;
    words_[wordCursor_] = static_cast<std::int32_t>(word);
    ++appendedCount_;
    if (++bitCursor_ == 32) {
        bitCursor_ = 0;
        ++wordCursor_;
    }
}

bool AvailableSongsMessage::ReadNextFlag() {
    // The limit is the capacity, not the received count, and false also means a clear flag.
    // Callers need ReadCount to know where the real flags end.
    if (wordCursor_ >= maxWords) return false;
    const bool flag = (static_cast<std::uint32_t>(words_[wordCursor_]) >> bitCursor_) & 1;
    if (++bitCursor_ == 32) {
        bitCursor_ = 0;
        ++wordCursor_;
    }
    return flag;
}

// Appending and reading share these cursors, so rewind when switching between them. Serialize must
// come before the rewind, as it sends appendedCount_ flags. The words and readCount_ are kept.
void AvailableSongsMessage::Rewind() {
    wordCursor_ = 0;
    bitCursor_ = 0;
    appendedCount_ = 0;
}

void ClientHashesMessage::Serialize(PacketWriter& writer) const {
    // Checked before the first write, so an oversized list puts nothing in the writer; the limit
    // of 50 also keeps the count within its byte.
    if (hashes.size() > capacity) throw std::length_error("a client-hashes message holds 50 hashes at most");
    writer.WriteByte(static_cast<std::uint8_t>(hashes.size()));
    for (const auto& hash : hashes) writer.WriteSongHash(hash);
}

void ClientHashesMessage::Deserialize(PacketReader& reader) {
    // The count is checked against the capacity and the bytes left before the list is resized, so
    // the old hashes survive a refused message.
    const std::size_t count = reader.CheckCount(reader.ReadByte(), capacity, StrikeCore::SongHash::length);
    hashes.resize(count);
    for (auto& hash : hashes) hash = reader.ReadSongHash();
}

void ReadyStatusMessage::Serialize(PacketWriter& writer) const {
    writer.WriteByte(slot);
    writer.WriteBoolean(ready);
}

void ReadyStatusMessage::Deserialize(PacketReader& reader) {
    const std::uint8_t readSlot = reader.ReadByte();
    ready = reader.ReadBoolean();
    slot = readSlot;
}

void GameModeMessage::Serialize(PacketWriter& writer) const { WriteGameMode(writer, gameMode); }
void GameModeMessage::Deserialize(PacketReader& reader) { gameMode = ReadGameMode(reader); }

void LatencyMessage::Serialize(PacketWriter& writer) const {
    writer.WriteUInt16(static_cast<std::uint16_t>(latencies.size()));
    for (std::int16_t latency : latencies) writer.WriteInt16(latency);
}

void LatencyMessage::Deserialize(PacketReader& reader) {
    const std::size_t count = reader.CheckCount(reader.ReadUInt16(), seatCount, 2);
    // Starts at zero so that missing seats do not keep earlier latencies: a message with two
    // values sets seats 0 and 1 and clears 2 and 3.
    std::array<std::int16_t, seatCount> read{};
    for (std::size_t i = 0; i < count; ++i) read[i] = reader.ReadInt16();
    latencies = read;
}

void SpectatorCountMessage::Deserialize(PacketReader& reader) { count = ReadNonNegativeInt32(reader); }

void INISyncMessage::Serialize(PacketWriter& writer) const {
    writer.WriteBoolean(eighthNoteHopo);
    writer.WriteByte(multiplierNote);
    writer.WriteUInt16(hopoFrequency);
    writer.WriteDouble(songLength);
    writer.WriteInt32(delay);
    writer.WriteInt32(videoStartTime);
    writer.WriteBoolean(endEvents);
}

void INISyncMessage::Deserialize(PacketReader& reader) {
    INISyncMessage read;
    read.eighthNoteHopo = reader.ReadBoolean();
    read.multiplierNote = reader.ReadByte();
    read.hopoFrequency = reader.ReadUInt16();
    read.songLength = reader.ReadDouble();
    read.delay = reader.ReadInt32();
    read.videoStartTime = reader.ReadInt32();
    read.endEvents = reader.ReadBoolean();
    // Runs before the assignment, so a NaN or infinite length leaves all the previous options in
    // force.
    if (!std::isfinite(read.songLength)) throw BinaryFormatError("song length is not a finite number");
    *this = read;
}

}  // namespace ZVNet
