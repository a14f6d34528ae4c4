#pragma once
// Frosted glass: fills its rectangle (clipped to the canvas) with a blurred copy of what was drawn
// under it this frame, the cameras' picture and every UI element drawn before it, tinted by its colour.
// A rectangle larger than the canvas blurs and tints the whole screen behind a modal overlay.
#include "render/ScreenBlur.h"
#include "ui/Graphic.h"

namespace engine::ui {

class BlurBehind : public Graphic {
public:
    BlurBehind() { raycastTarget = false; }
    void Populate(UIDrawer& drawer) override;
    bool ReadsTarget() const override { return true; }

private:
    ScreenBlur blur_;
};

}  // namespace engine::ui
