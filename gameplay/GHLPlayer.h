#pragma once
// The six-fret guitar: three black frets 1, 2, 4 and three white frets 8, 16, 32 (bit k and bit
// k + 3 share a lane), open 64.
#include "gameplay/BaseGuitarPlayer.h"

namespace zanvel {

class GHLPlayer final : public BaseGuitarPlayer {
public:
    static bool MaskPlaysNote(uint16_t noteMask, bool chord, uint16_t mask, bool drunk);
    // With lefty flip on, the two rows of the note list are swapped.
    void BuildNoteTracks() override;

protected:
    uint16_t ReadFrets() override;
    bool MatchesMask(Note& note, uint16_t mask) override;
    // The two rows of three frets fold into one lane each.
    uint16_t WhammyLaneMask(const Note& sustain) const override;
};

}  // namespace zanvel
