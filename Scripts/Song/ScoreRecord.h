#pragma once
// One instrument's best result on one song, and its two stored layouts.
#include <cstdint>

#include "StrikeCore/BinaryReader.h"
#include "StrikeCore/BinaryWriter.h"
#include "StrikeCore/Difficulty.h"
#include "StrikeCore/Instrument.h"
#include "StrikeCore/Modifier.h"

namespace zanvel {

struct ScoreRecord {
    static constexpr int StoredSize = 16;
    static constexpr int LegacyStoredSize = 13;

    StrikeCore::Instrument instrument = StrikeCore::Instrument::None;  // None marks the empty record
    StrikeCore::Difficulty difficulty{};  // of the play that holds the best score
    std::int32_t score = 0;
    bool fullCombo = false;       // reached in some play
    std::int16_t songSpeed = 0;   // percent, of the play that holds the best score
    std::uint8_t stars = 0;       // most stars reached
    StrikeCore::Modifier modifiers{};  // of the play that holds the best score
    std::uint8_t accuracy = 0;    // best accuracy in percent

    ScoreRecord() = default;
    ScoreRecord(StrikeCore::Instrument instrument, StrikeCore::Difficulty difficulty, std::uint8_t accuracy,
                bool fullCombo, std::uint8_t stars, StrikeCore::Modifier modifiers, std::int32_t score,
                std::int16_t songSpeed);

    // 16 bytes: instrument i16, difficulty u8, accuracy u8, full combo u8, speed i16, stars u8,
    // modifiers u32, score i32.
    static ScoreRecord Read(StrikeCore::BinaryReader& reader);
    // 13 bytes: as above with a chart index in place of the difficulty and one byte of modifiers.
    static ScoreRecord ReadLegacy(StrikeCore::BinaryReader& reader);
    void Write(StrikeCore::BinaryWriter& writer) const;

    // The record kept after a play: the higher score, accuracy and stars, either full combo, and the
    // difficulty, speed and modifiers of the play with the higher score (a tie takes the new play's).
    static ScoreRecord Best(const ScoreRecord& stored, const ScoreRecord& fresh);
    bool IsSet() const { return instrument != StrikeCore::Instrument::None; }

    friend bool operator==(const ScoreRecord&, const ScoreRecord&) = default;
};

}  // namespace zanvel
