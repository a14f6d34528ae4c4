#pragma once
// The five-fret guitar: green 1, red 2, yellow 4, blue 8, orange 16, open 64. A single note is
// played with lower frets held as anchors; a hammer-on or tap chord also allows extra lower frets.
#include "gameplay/BaseGuitarPlayer.h"

namespace zanvel {

class GuitarPlayer final : public BaseGuitarPlayer {
public:
    // Whether a held mask plays the note (exposed for the anchoring tables).
    static bool MaskPlaysNote(uint16_t noteMask, bool chord, NoteType type, uint16_t mask, bool drunk);

protected:
    uint16_t ReadFrets() override;
    bool MatchesMask(Note& note, uint16_t mask) override;
};

}  // namespace zanvel
