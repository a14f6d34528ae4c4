#pragma once
// The picture behind every menu screen: a canvas of its own, drawn under all the menu canvases, with
// one full-window image that the "menu_background" setting fills (see BlackMenu). The picture covers
// the whole window whatever its shape: it keeps its aspect and is cropped, never stretched.
#include "render/Sprite.h"
#include "ui/Image.h"

namespace engine {
class Material;
class Texture;
class Transform;
}  // namespace engine

namespace zanvel {

class BlackMenu;

// A raw image that covers the whole canvas with its texture: placed at the canvas's centre, it takes
// the canvas's size whenever it is drawn; the texture keeps its aspect, and the part that does not
// fit is cropped evenly from both sides.
class CoverImage : public engine::ui::RawImage {
public:
    void Populate(engine::ui::UIDrawer& drawer) override;
    // Opaque when its colour is and its picture is (checked once per texture it shows), or when
    // it shows the animated background.
    bool FillsRectOpaquely() const override;

private:
    mutable const engine::Texture* checkedTexture_ = nullptr;
    mutable bool checkedOpaque_ = false;
};

// The part of a picture of `pictureAspect` (width / height) that covers an area of `areaAspect`.
engine::Rect CoverUvRect(float pictureAspect, float areaAspect);

// The moving backdrop of value 0: its picture with light drifting over it and its hues flowing
// slowly, driven by the "_uTime" value (seconds).
engine::Material* AnimatedBackgroundMaterial();

// The chosen background as a full-canvas image on `parent` (which must be centred on its canvas),
// with the fourteen pictures loaded. A screen that must hide what is under it shows this. A `dim`
// with alpha is laid over the picture by that alpha in the same pass, as a dimming layer over it
// would look, without filling the window twice.
BlackMenu* AddMenuBackgroundImage(engine::Transform* parent, const engine::Color& dim = engine::Color(0, 0, 0, 0));
// Builds the background canvas of the current scene, under every other canvas.
BlackMenu* BuildMenuBackground();

}  // namespace zanvel
