#pragma once
#include <cstdint>

#include "charts/ITimedEvent.h"

namespace zanvel {

// Above every pad and fret bit, so the coda never matches a lane.
inline constexpr uint16_t CodaLaneMask = 0x8000;

// The one big ending section of a track.
class CodaSection : public TimedSpan {
public:
    uint16_t Mask() const override { return CodaLaneMask; }
};

}  // namespace zanvel
