#pragma once
// The menus' look: the sprites of the generated "Menu" atlas (with the corner sizes they are sliced
// by) and the skin's colours, and a builder that lays out a standard list menu on a canvas: a panel,
// the row labels over their bars, the selection accent, the scroll bar and the tips line.
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "render/Image.h"
#include "render/Sprite.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine
namespace engine::ui {
class BlurBehind;
class Canvas;
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace engine::ui

namespace zanvel {

class BaseMenu;
class ScrollingText;
class DifficultyDisplay;
class SpriteAtlas;

struct MenuSkin {
    engine::Sprite panel, rowBar, rowAccent, pieFill, pieWell, pieRing, pieRingTier3, pieFrameActive, pieFrameInactive,
        scrollTrack, scrollHandle, tipsStrip, glyphFret, glyphSixFret, glyphPad, glyphKey, field, markCheck, markLock, markExclamation,
        sortArrow, loadRing, iconGuitar, iconBass, iconDrums, iconKeys, markStar, markFullCombo;

    // Light text on the dark panel; the selected row is dark text on a light bar.
    static inline const engine::Color Text{0.88f, 0.90f, 0.94f, 1.0f};
    static inline const engine::Color SelectedText{0.06f, 0.07f, 0.10f, 1.0f};
    static inline const engine::Color SelectedBar{0.96f, 0.97f, 1.0f, 1.0f};
    // Row bars of unselected rows take the selected text's colour, fully transparent.
    static inline const engine::Color UnselectedBar{0.06f, 0.07f, 0.10f, 0.0f};
    static inline const engine::Color Tip{0.70f, 0.74f, 0.82f, 1.0f};
    static inline const engine::Color Title{1.0f, 0.70f, 0.28f, 1.0f};

    // The skin loaded once per run from the built-in atlas.
    static const MenuSkin& Shared();
};

// The objects of one list menu built by BuildListMenu.
struct ListMenuView {
    engine::GameObject* root = nullptr;
    engine::ui::Image* panel = nullptr;
    engine::ui::Text* title = nullptr;
    std::vector<engine::ui::Text*> rows;
    std::vector<engine::ui::Image*> bars;
    engine::ui::RectTransform* accent = nullptr;
    engine::ui::Slider* scrollbar = nullptr;
    engine::ui::Text* tip = nullptr;
    engine::GameObject* tipsStrip = nullptr;  // the strip behind the tips label
    float rowPitch = 0;

    // Gives the menu its rows, bars, highlight, tips label and colours.
    void ConnectTo(BaseMenu& menu) const;
    // For a list without tips: the strip goes with its label, so no empty dark band shows under the
    // panel, and a menu connected afterwards has no tips label.
    void HideTips();
};

struct ListMenuStyle {
    glm::vec2 centre{0, 40};     // of the panel, from the canvas centre
    float width = 760;
    float rowHeight = 52;
    float rowGap = 6;
    float fontSize = 30;
    bool withScrollbar = true;
    // Room between the title and the first row, for a menu's own header lines.
    float headerHeight = 0;
    // Rows too long for their bar end in "..." (labels of TextTruncExt).
    bool shortenRows = false;
};

// The pieces menus are laid out with: a rectangle on an object, an image (sliced or simple) and a
// one-line label, each placed from its parent's centre.
engine::ui::RectTransform* AddRect(engine::GameObject* object, glm::vec2 position, glm::vec2 size);
engine::ui::Image* AddImage(engine::Transform* parent, const std::string& name, const engine::Sprite& sprite,
                            glm::vec2 position, glm::vec2 size, bool sliced = false);
// A flat colour over the whole window, whatever its shape, for a screen or a question that dims
// what is under it; `offset` is the parent's place from the canvas centre, so it stays centred.
engine::ui::Image* AddDim(engine::Transform* parent, const std::string& name, const engine::Color& colour,
                          glm::vec2 offset = {0, 0});
// The same cover for a modal overlay: what is under it is blurred and darkened by `tint`.
engine::ui::BlurBehind* AddBlurredDim(engine::Transform* parent, const std::string& name, const engine::Color& tint,
                                      glm::vec2 offset = {0, 0});
// A blurred copy of what lies under a panel's rectangle, put first under it, so that a translucent
// panel is frosted glass and the rows behind it cannot be read through it.
engine::ui::BlurBehind* AddFrostBehind(engine::Transform* panel);
// An atlas sprite with the corner sizes (left, bottom, right, top) its shape was drawn with.
engine::Sprite SlicedSprite(const SpriteAtlas& atlas, const char* name, glm::vec4 border);
engine::ui::Text* AddLabel(engine::Transform* parent, const std::string& name, glm::vec2 position, glm::vec2 size,
                           float fontSize, const engine::Color& colour);
// A one-line label in a clipped frame (of `frameSize`, placed like a label) whose text, when wider
// than the frame, scrolls inside it by its ScrollingText and is cut at the frame's edges: the label
// and its marquee.
std::pair<engine::ui::Text*, ScrollingText*> AddMarqueeLabel(engine::Transform* parent, const std::string& name, glm::vec2 position,
                                                             glm::vec2 frameSize, float fontSize, const engine::Color& colour);

// A vertical scroll bar of that height, at the top (value 1), whose handle of `handleHeight` stays
// inside its track at either end.
engine::ui::Slider* AddScrollbar(engine::Transform* parent, glm::vec2 position, float height, float handleHeight);

// A full-screen canvas (in the camera's viewport when one is given) that draws over the scene.
engine::ui::Canvas* CreateMenuCanvas(const char* name, engine::Camera* camera = nullptr);
ListMenuView BuildListMenu(engine::Transform* canvas, const char* name, const char* title, int rowCount,
                           const ListMenuStyle& style = {});
// The scene's one question dialog, built hidden.
class ConfirmationMenu;
ConfirmationMenu* BuildConfirmationDialog(engine::Transform* canvas, glm::vec2 centre = {0, 60});
// The main menu's first-run popup, a dialog of the same look, built hidden.
class v1Popup;
v1Popup* BuildFirstRunPopup(engine::Transform* canvas);
// A difficulty pie (well, fill, ring, number and frame) of that size, placed on its parent.
DifficultyDisplay* BuildDifficultyPie(engine::Transform* parent, glm::vec2 position, float size);

}  // namespace zanvel
