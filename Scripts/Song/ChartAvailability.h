#pragma once
// Which instrument and difficulty pairs a song has charted: bit Instrument * 4 + Difficulty.
#include <cstdint>

#include "StrikeCore/Difficulty.h"
#include "StrikeCore/Instrument.h"

namespace zanvel {

struct ChartAvailability {
    std::int64_t mask = 0;  // stored raw in the song cache

    static constexpr int Bit(StrikeCore::Instrument instrument, StrikeCore::Difficulty difficulty) {
        return static_cast<int>(instrument) * 4 + static_cast<int>(difficulty);
    }
    void Set(StrikeCore::Instrument instrument, StrikeCore::Difficulty difficulty) {
        mask |= std::int64_t{1} << Bit(instrument, difficulty);
    }
    void Clear() { mask = 0; }
    bool Has(StrikeCore::Instrument instrument, StrikeCore::Difficulty difficulty) const {
        return (mask >> Bit(instrument, difficulty) & 1) != 0;
    }
    bool HasInstrument(StrikeCore::Instrument instrument) const {
        return (mask >> Bit(instrument, StrikeCore::Difficulty::Easy) & 0xF) != 0;
    }
    bool IsSelectable(StrikeCore::Instrument, StrikeCore::Difficulty) const { return true; }
};

}  // namespace zanvel
