/*
 * Keeps the best record per instrument and turns it into score file entries and back. Merging and
 * both read paths end in Put, which replaces the record of an instrument already present, so
 * records_ holds one record per instrument and the list is searched linearly.
 */
#include "Song/SongScores.h"

#include <algorithm>

namespace zanvel {

namespace {
constexpr std::size_t LegacyBlankSlotSize = 50;
}

ScoreRecord SongScores::Get(StrikeCore::Instrument instrument) const {
    auto it = std::find_if(records_.begin(), records_.end(),
                           [&](const ScoreRecord& r) { return r.instrument == instrument; });
    return it == records_.end() ? ScoreRecord{} : *it;
}

void SongScores::Put(const ScoreRecord& record) {
    auto it = std::find_if(records_.begin(), records_.end(),
                           [&](const ScoreRecord& r) { return r.instrument == record.instrument; });
    if (it == records_.end()) {
        records_.push_back(record);
    } else {
        *it = record;
    }
}

// Get gives the empty record for an instrument not yet stored, so a first score is compared with
// that. The play is counted even when the old record stays the best, and the count stays at 65535
// instead of wrapping to 0.
void SongScores::Merge(const ScoreRecord& record) {
    const ScoreRecord best = ScoreRecord::Best(Get(record.instrument), record);
    if (playCount != MaxPlayCount) ++playCount;
    Put(best);
    recordCount = static_cast<std::uint8_t>(records_.size());
}

std::uint8_t SongScores::Read(StrikeCore::BinaryReader& reader) {
    hash.SetData(reader.ReadBytes(StrikeCore::SongHash::length));
    recordCount = reader.ReadByte();
    playCount = reader.ReadUInt16();
    reserved = reader.ReadByte();
    for (int i = 0; i < recordCount; ++i) Put(ScoreRecord::Read(reader));
    // This is the count stored in the entry. With 3 stored records, two of them for one
    // instrument, it gives 3 while Records() holds 2.
    return recordCount;
}

std::uint8_t SongScores::ReadLegacy(StrikeCore::BinaryReader& reader) {
    // Taken before the hash text is read, because a blank slot is skipped from its start.
    const std::size_t start = reader.Position();
    const std::string hashText = reader.ReadString();
    if (hashText.empty()) {
        reader.Seek(start + LegacyBlankSlotSize);
        return 0;
    }
    hash.SetData(hashText);
    recordCount = reader.ReadByte();
    playCount = reader.ReadUInt16();
    reserved = reader.ReadByte();
    for (int i = 0; i < recordCount; ++i) Put(ScoreRecord::ReadLegacy(reader));
    return recordCount;
}

void SongScores::Write(StrikeCore::BinaryWriter& writer) const {
    if (records_.empty()) return;
    writer.WriteBytes(hash.checksum);
    writer.WriteByte(static_cast<std::uint8_t>(records_.size()));
    writer.WriteUInt16(playCount);
    writer.WriteByte(reserved);
    for (const ScoreRecord& record : records_) record.Write(writer);
}

}  // namespace zanvel
