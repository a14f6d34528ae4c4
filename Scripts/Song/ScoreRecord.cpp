/*
 * Reads score records from two binary layouts, writes the newer one, and merges two results into
 * the one to keep. Both readers fill the same structure, so an older record becomes a current one
 * as soon as it is written. Fields carry no tags, so the order of the calls is the format.
 */
#include "Song/ScoreRecord.h"

#include <algorithm>

namespace zanvel {

using StrikeCore::Difficulty;
using StrikeCore::Instrument;
using StrikeCore::Modifier;

namespace {
// The older file numbers difficulties from Expert down.
Difficulty DifficultyFromChartIndex(std::uint8_t index) {
    // 1, 2 and 3 step down from Hard to Easy; 0 and anything above 3 give Expert.
    switch (index) {
        case 1: return Difficulty::Hard;
        case 2: return Difficulty::Medium;
        case 3: return Difficulty::Easy;
        default: return Difficulty::Expert;
    }
}
}  // namespace

// The score comes before the speed here, both plain integers, so swapped arguments can still
// compile.
ScoreRecord::ScoreRecord(Instrument instrument, Difficulty difficulty, std::uint8_t accuracy, bool fullCombo,
                         std::uint8_t stars, Modifier modifiers, std::int32_t score, std::int16_t songSpeed)
    : instrument(instrument), difficulty(difficulty), score(score), fullCombo(fullCombo), songSpeed(songSpeed),
      stars(stars), modifiers(modifiers), accuracy(accuracy) {}

// The fields take 2+1+1+1+2+1+4+4 = 16 bytes; any change here must be mirrored in Write.
ScoreRecord ScoreRecord::Read(StrikeCore::BinaryReader& reader) {
    ScoreRecord record;
    record.instrument = static_cast<Instrument>(reader.ReadInt16());
    record.difficulty = static_cast<Difficulty>(reader.ReadByte());
    record.accuracy = reader.ReadByte();
    record.fullCombo = reader.ReadBoolean();
    record.songSpeed = reader.ReadInt16();
    record.stars = reader.ReadByte();
    record.modifiers = static_cast<Modifier>(reader.ReadUInt32());
    record.score = reader.ReadInt32();
    return record;
}

ScoreRecord ScoreRecord::ReadLegacy(StrikeCore::BinaryReader& reader) {
    ScoreRecord record;
    record.instrument = static_cast<Instrument>(reader.ReadInt16());
    record.difficulty = DifficultyFromChartIndex(reader.ReadByte());
    record.accuracy = reader.ReadByte();
    record.fullCombo = reader.ReadBoolean();
    record.songSpeed = reader.ReadInt16();
    record.stars = reader.ReadByte();
    // A single byte here, against four in the newer layout, which with the same remaining widths
    // makes 13 bytes.
    record.modifiers = static_cast<Modifier>(reader.ReadByte());
    record.score = reader.ReadInt32();
    return record;
}

void ScoreRecord::Write(StrikeCore::BinaryWriter& writer) const {
    writer.WriteInt16(static_cast<std::int16_t>(instrument));
    writer.WriteByte(static_cast<std::uint8_t>(difficulty));
    writer.WriteByte(accuracy);
    writer.WriteBoolean(fullCombo);
    writer.WriteInt16(songSpeed);
    writer.WriteByte(stars);
    writer.WriteUInt32(static_cast<std::uint32_t>(modifiers));
    writer.WriteInt32(score);
}

// Merges field by field: stored 9000 points, 90 percent, 4 stars and fresh 9500, 85 percent, 5
// stars give 9500, 90 percent, 5 stars with the fresh play's difficulty. The instrument stays the
// stored one, so both records should be of the same instrument.
ScoreRecord ScoreRecord::Best(const ScoreRecord& stored, const ScoreRecord& fresh) {
    if (!stored.IsSet()) return fresh;
    if (!fresh.IsSet()) return stored;
    // The strict comparison sends a tie to the fresh play.
    const ScoreRecord& holder = stored.score > fresh.score ? stored : fresh;
    ScoreRecord best = stored;
    best.score = std::max(stored.score, fresh.score);
    best.accuracy = std::max(stored.accuracy, fresh.accuracy);
    best.stars = std::max(stored.stars, fresh.stars);
    best.fullCombo = stored.fullCombo || fresh.fullCombo;
    best.difficulty = holder.difficulty;
    best.songSpeed = holder.songSpeed;
    best.modifiers = holder.modifiers;
    return best;
}

}  // namespace zanvel
