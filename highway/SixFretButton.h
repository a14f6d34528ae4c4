#pragma once
// One six-fret button at the strike line, standing for the black and the white fret of a column:
// it shows nothing at rest, and the press of the black fret, the white fret or both in the
// column's striker colours, with an overlay one order above its base. A left-handed player's
// buttons show the rows the other way round.
#include <cstdint>

#include "highway/FretAnimator.h"
#include "render/Sprite.h"

namespace zanvel {

class SixFretButton final : public BaseFretAnimator {
public:
    static constexpr unsigned BlackHeld = 1, WhiteHeld = 2, LeftHanded = 4;

    // The column's press state (BlackHeld, WhiteHeld, LeftHanded) in the palette's striker colours.
    void ShowPressedState(const NoteColorPalette* colors, int column, unsigned state);
    void Hit(bool, bool) override {}
    void Release() override;

    engine::SpriteRenderer* baseRenderer = nullptr;
    engine::SpriteRenderer* overlayRenderer = nullptr;
    engine::Sprite singlePressSpriteB, singlePressSpriteA, bothPressedSprite, overlaySpriteA, overlaySpriteB;
    engine::Sprite bothOverlaySpriteLefty, bothOverlaySprite;
    engine::Color baseTint{1.0f};

protected:
    void Start() override;
};

}  // namespace zanvel
