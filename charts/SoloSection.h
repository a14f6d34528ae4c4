#pragma once
#include <cstdint>

#include "charts/ITimedEvent.h"

namespace zanvel {

class SoloSection : public TimedSpan {
public:
    int32_t noteCount = 0;
    uint32_t endTick = 0;  // one past the solo's last tick

    uint16_t Mask() const override { return 0; }
    // Seconds at which the solo ends: its start plus its length.
    float GetEndTime() const { return time + length; }
};

}  // namespace zanvel
