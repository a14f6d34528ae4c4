#pragma once
#include <cstdint>

namespace zanvel {

// Every timed item that the players and the highway walk through in order.
class ITimedEvent {
public:
    virtual ~ITimedEvent() = default;
    virtual float Time() const = 0;         // start in seconds
    virtual float Length() const = 0;       // seconds
    virtual uint16_t Mask() const = 0;      // lane mask
    virtual uint32_t Tick() const = 0;      // start tick
    virtual int32_t TickLength() const = 0;  // length in ticks
};

// The side items of a track (lanes, solos, the coda, fill activations): a start and a length in both
// seconds and ticks; each kind says what its mask is.
class TimedSpan : public ITimedEvent {
public:
    float time = 0.0f;
    float length = 0.0f;
    uint32_t tick = 0;
    int32_t tickLength = 0;

    float Time() const override { return time; }
    float Length() const override { return length; }
    uint32_t Tick() const override { return tick; }
    int32_t TickLength() const override { return tickLength; }
};

}  // namespace zanvel
