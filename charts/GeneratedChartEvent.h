#pragma once
#include "charts/Note.h"

namespace zanvel {

// A drum fill that ends on the note that activates star power.
class GeneratedChartEvent : public TimedSpan {
public:
    Note* owner = nullptr;  // the activation note
    bool isFill = true;

    uint16_t Mask() const override { return owner->mask; }
};

}  // namespace zanvel
