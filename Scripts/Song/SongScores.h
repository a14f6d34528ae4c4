#pragma once
// The scores of one song: the best record per instrument and the play count. Songs whose charts
// have the same checksum share one object.
#include <cstdint>
#include <vector>

#include "Song/ScoreRecord.h"
#include "StrikeCore/SongHash.h"

namespace zanvel {

class SongScores {
public:
    static constexpr std::uint16_t MaxPlayCount = 65535;

    StrikeCore::SongHash hash;
    std::uint16_t playCount = 0;   // stops at MaxPlayCount
    std::uint8_t recordCount = 0;  // the number of records as last read or merged
    std::uint8_t reserved = 0;     // kept as read
    bool written = false;          // used only while saving

    // The record of that instrument, or the empty record.
    ScoreRecord Get(StrikeCore::Instrument instrument) const;
    bool HasScores() const { return !records_.empty(); }
    // In the order the instruments were first added.
    const std::vector<ScoreRecord>& Records() const { return records_; }
    void Merge(const ScoreRecord& record);

    // One entry of the score file: hash, record count, play count, reserved byte, records. Gives the
    // number of records read. An instrument stored twice keeps its later record.
    std::uint8_t Read(StrikeCore::BinaryReader& reader);
    // One entry of the older file; its hash is text. A blank slot (empty hash text) reads nothing
    // and leaves the reader 50 bytes after the start of the entry.
    std::uint8_t ReadLegacy(StrikeCore::BinaryReader& reader);
    // Nothing for an object without records; the count written is the count of records written.
    void Write(StrikeCore::BinaryWriter& writer) const;

private:
    void Put(const ScoreRecord& record);
    std::vector<ScoreRecord> records_;
};

}  // namespace zanvel
