#pragma once
// The highway of a six-fret guitar player: three columns, each holding a black note, a white note
// or both as one gem, and open notes across the middle; tails per column from the fretted tail
// pool, held tails at the strike line that bend with the whammy bar. Everything else (pools,
// start, whammy set-up) is the five-fret renderer's.
#include "highway/GHLNoteContainer.h"
#include "highway/GuitarNoteRenderer.h"

namespace zanvel {

class GHLNoteRenderer final : public GuitarNoteRenderer {
public:
    static constexpr int OpenColumn = 3;

    // The columns of a mask: bits 0 to 2 the three columns, bit 3 open.
    static unsigned ColumnSet(std::uint16_t mask) { return (mask & 7u) | ((mask >> 3) & 15u); }

    int GetLane(std::uint16_t mask) const override;
    engine::Color GetLaneColor(std::uint16_t mask) const override;

protected:
    void Start() override;
    void Update() override;

private:
    float ColumnX(const Note& note, int column) const;
    void DrawNote(const Note& note, float depth, bool look, bool lefty);
    void DrawHeldTails(const Note& note, bool look);

    SixFretNoteSprites noteSprites_;
    bool lefty_ = false;
};

}  // namespace zanvel
