#pragma once
// The neck of a six-fret highway: three buttons, one per column, that show which of the column's
// black and white frets are held, the hit flames of the three columns and the two halves of the
// open flame, and the star-power lightning.
#include <cstdint>

#include "highway/NeckController.h"

namespace zanvel {

class GHLNeckController final : public BaseNeckController {
public:
    static constexpr int ColumnCount = 3;
    static constexpr std::uint16_t OpenMask = 64;

    void ApplyLeftyFlip() override;
    void ShowNoteHit(const Note& note, bool completesSpPhrase, bool spLook) override;
    void ShowHeldFrets(std::uint16_t mask) override;
    engine::Routine SweepFretsRoutine() override;
    void HideFrets() override;

    bool lefty = false;
    float sweepStepTime = 0.1f;
};

}  // namespace zanvel
