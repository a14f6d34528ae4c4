#pragma once
#include "charts/Note.h"

namespace zanvel {

// A drum roll or trill lane over one pad, or two for a two-pad lane; its tick is the roll phrase's.
class NoteLane : public TimedSpan {
public:
    Note* firstNote = nullptr;
    Note* secondNote = nullptr;  // only for a two-pad lane
    bool isDouble = false;

    uint16_t Mask() const override {
        return isDouble ? static_cast<uint16_t>(firstNote->mask | secondNote->mask) : firstNote->mask;
    }
};

}  // namespace zanvel
