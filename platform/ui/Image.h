#pragma once
// A sprite (or a plain colour) filling a rectangle: stretched, nine-sliced by the sprite's border, or
// filled part-way for progress bars and pies.
#include <optional>

#include "render/Sprite.h"
#include "ui/Graphic.h"

namespace engine::ui {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    std::optional<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;     // 0..1
    int fillOrigin = 0;       // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 bottom, 1 right, 2 top, 3 left
    bool fillClockwise = true;
    bool preserveAspect = false;

    void Populate(UIDrawer& drawer) override;
    // A plain opaque colour filling the rectangle.
    bool FillsRectOpaquely() const override;
};

// A texture (album art, a render target, a video frame) filling a rectangle.
class RawImage : public Graphic {
public:
    Texture* texture = nullptr;
    Rect uvRect{0, 0, 1, 1};
    void Populate(UIDrawer& drawer) override;
    // A plain opaque colour (no texture) filling the rectangle.
    bool FillsRectOpaquely() const override;
};

}  // namespace engine::ui
