/*
 * Builds the menus' screen objects in code, from single pieces up to whole list menus, dialogs and
 * difficulty pies. The small builders each create one object under a parent, place it from the
 * parent's centre and turn off its pointer hits; the larger ones combine them with sprites from
 * one shared skin. A list menu comes back as a view of pointers to its parts, which is then
 * connected to a menu component. Creation order matters throughout, since later siblings draw over
 * earlier ones, and backdrops are therefore moved to the front of the child list.
 */
#include "menus/MenuSkin.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "menus/BaseMenu.h"
#include "menus/ConfirmationMenu.h"
#include "menus/DifficultyDisplay.h"
#include "menus/Marquees.h"
#include "menus/TextTruncExt.h"
#include "menus/v1Popup.h"
#include "shell/SpriteAtlas.h"
#include "ui/BlurBehind.h"
#include "ui/Canvas.h"
#include "ui/CanvasGroup.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Selectable.h"
#include "ui/Text.h"

namespace zanvel {

// Rebuilds the atlas sprite with the same texture, area, pivot and scale but with the given
// border, and returns it by value, so the atlas's own sprite keeps its border.
engine::Sprite SlicedSprite(const SpriteAtlas& atlas, const char* name, glm::vec4 border) {
    const engine::Sprite& s = atlas.Get(name);
    return engine::Sprite::Create(s.texture(), s.rect(), s.pivot(), s.pixelsPerUnit(), border);
}

engine::ui::RectTransform* AddRect(engine::GameObject* object, glm::vec2 position, glm::vec2 size) {
    // An object that already has a rectangle is moved and resized instead of getting a second one,
    // so this can be called on any object.
    auto* rect = object->GetComponent<engine::ui::RectTransform>();
    if (!rect) rect = object->AddComponent<engine::ui::RectTransform>();
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
}

engine::ui::Image* AddImage(engine::Transform* parent, const std::string& name, const engine::Sprite& sprite,
                            glm::vec2 position, glm::vec2 size, bool sliced) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    AddRect(object, position, size);
    auto* image = object->AddComponent<engine::ui::Image>();
    image->sprite = sprite;
    image->type = sliced ? engine::ui::Image::Type::Sliced : engine::ui::Image::Type::Simple;
    // Images made here are decoration and must not take pointer hits meant for what lies beneath
    // them.
    image->raycastTarget = false;
    return image;
}

namespace {
// Shared by the flat and the blurred dim, which differ only in the graphic they put on the object.
template <class GraphicKind>
GraphicKind* AddCover(engine::Transform* parent, const std::string& name, const engine::Color& colour, glm::vec2 offset) {
    // Wider and taller than the canvas of any window (the canvas keeps 1080 units of height on wide
    // windows and 1920 of width on tall ones).
    constexpr float Cover = 8000;
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    // The negated offset cancels the parent's own displacement: under a parent at {0, 60} the
    // cover sits at {0, -60}, which is the canvas centre again.
    AddRect(object, -offset, {Cover, Cover});
    auto* graphic = object->AddComponent<GraphicKind>();
    graphic->color = colour;
    graphic->raycastTarget = false;
    return graphic;
}
}  // namespace

engine::ui::Image* AddDim(engine::Transform* parent, const std::string& name, const engine::Color& colour, glm::vec2 offset) {
    return AddCover<engine::ui::Image>(parent, name, colour, offset);
}

engine::ui::BlurBehind* AddBlurredDim(engine::Transform* parent, const std::string& name, const engine::Color& tint,
                                      glm::vec2 offset) {
    return AddCover<engine::ui::BlurBehind>(parent, name, tint, offset);
}

engine::ui::BlurBehind* AddFrostBehind(engine::Transform* panel) {
    engine::GameObject* object = engine::GameObject::Create("Frost", panel);
    // The zero position and size are placeholders; stretching then ties the rectangle to the
    // panel, so the frost follows the panel's size.
    AddRect(object, {0, 0}, {0, 0})->StretchToParent();
    object->transform()->SetAsFirstSibling();
    auto* frost = object->AddComponent<engine::ui::BlurBehind>();
    frost->color = {0.62f, 0.64f, 0.70f, 1.0f};
    return frost;
}

namespace {

// A template so that plain and shortening labels get identical settings. Wrapping is off because
// menu labels are one line; a caller that needs a paragraph turns it on afterwards, as the dialog
// body does.
template <class Label>
Label* AddLabelOf(engine::Transform* parent, const std::string& name, glm::vec2 position, glm::vec2 size, float fontSize,
                  const engine::Color& colour) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    AddRect(object, position, size);
    auto* text = object->AddComponent<Label>();
    text->fontSize = fontSize;
    text->color = colour;
    text->wrap = false;
    text->verticalAlignment = engine::VerticalAlignment::Middle;
    text->raycastTarget = false;
    return text;
}

}  // namespace

engine::ui::Text* AddLabel(engine::Transform* parent, const std::string& name, glm::vec2 position, glm::vec2 size,
                           float fontSize, const engine::Color& colour) {
    return AddLabelOf<engine::ui::Text>(parent, name, position, size, fontSize, colour);
}

std::pair<engine::ui::Text*, ScrollingText*> AddMarqueeLabel(engine::Transform* parent, const std::string& name, glm::vec2 position,
                                                             glm::vec2 frameSize, float fontSize, const engine::Color& colour) {
    // The marquee measures its text 40 units short: a label that much narrower than its frame, at its
    // left, scrolls just when the text is wider than the frame and stops with its end at the edge.
    constexpr float MeasuredShort = 40;
    engine::GameObject* frame = engine::GameObject::Create(name + " Frame", parent);
    AddRect(frame, position, frameSize);
    frame->AddComponent<engine::ui::RectClip>();
    // With a frame 300 wide the label is 260 wide and centred at -20, so it spans -150 to 110: its
    // left edge meets the frame's and its right edge falls 40 short. Changing the width without
    // the shift would break the left alignment.
    engine::ui::Text* label = AddLabel(frame->transform(), name, {-MeasuredShort / 2, 0}, {frameSize.x - MeasuredShort, fontSize + 2}, fontSize, colour);
    // The marquee goes on the label's own object, not on the frame, so the frame and its clip stay
    // still while the text moves.
    return {label, label->gameObject()->AddComponent<ScrollingText>()};
}

engine::ui::Slider* AddScrollbar(engine::Transform* parent, glm::vec2 position, float height, float handleHeight) {
    const MenuSkin& skin = MenuSkin::Shared();
    engine::ui::Image* track = AddImage(parent, "Scrollbar", skin.scrollTrack, position, {14, height}, true);
    auto* scrollbar = track->gameObject()->AddComponent<engine::ui::Slider>();
    scrollbar->vertical = true;
    scrollbar->handleInside = true;
    scrollbar->handleRect = AddImage(track->transform(), "Handle", skin.scrollHandle, {0, 0}, {14, handleHeight}, true)->rectTransform();
    // The value is set last, once the direction and the handle are in place.
    scrollbar->SetValue(1);
    return scrollbar;
}

const MenuSkin& MenuSkin::Shared() {
    // Built on the first call and kept until the program ends, so the reference may be held.
    // Initialisation of a local static runs once even if several threads arrive together.
    static const MenuSkin skin = [] {
        const SpriteAtlas& atlas = SpriteAtlas::Shared("Menu");
        MenuSkin s;
        s.panel = SlicedSprite(atlas, "panel", glm::vec4(28));
        s.rowBar = SlicedSprite(atlas, "row_bar", glm::vec4(22));
        s.rowAccent = atlas.Get("row_accent");
        s.pieFill = atlas.Get("pie_fill");
        s.pieWell = atlas.Get("pie_well");
        s.pieRing = atlas.Get("pie_ring");
        s.pieRingTier3 = atlas.Get("pie_ring_tier3");
        s.pieFrameActive = SlicedSprite(atlas, "pie_frame_active", glm::vec4(20));
        s.pieFrameInactive = SlicedSprite(atlas, "pie_frame_inactive", glm::vec4(20));
        // Only the bottom and top caps of 8 are fixed; the middle stretches, so one sprite serves
        // a bar of any height. The side borders are zero because the bar's width is not sliced.
        s.scrollTrack = SlicedSprite(atlas, "scroll_track", {0, 8, 0, 8});
        s.scrollHandle = SlicedSprite(atlas, "scroll_handle", {0, 8, 0, 8});
        s.tipsStrip = atlas.Get("tips_strip");
        s.glyphFret = atlas.Get("glyph_fret");
        s.glyphSixFret = atlas.Get("glyph_sixfret");
        s.glyphPad = atlas.Get("glyph_pad");
        s.glyphKey = atlas.Get("glyph_key");
        s.field = SlicedSprite(atlas, "field", glm::vec4(16));
        s.markCheck = atlas.Get("mark_check");
        s.markLock = atlas.Get("mark_lock");
        s.markExclamation = atlas.Get("mark_exclamation");
        s.sortArrow = atlas.Get("sort_arrow");
        s.loadRing = atlas.Get("load_ring");
        s.iconGuitar = atlas.Get("icon_guitar");
        s.iconBass = atlas.Get("icon_bass");
        s.iconDrums = atlas.Get("icon_drums");
        s.iconKeys = atlas.Get("icon_keys");
        s.markStar = atlas.Get("mark_star");
        s.markFullCombo = atlas.Get("mark_full_combo");
        return s;
    }();
    return skin;
}

// Call this after the view is complete and before the accent has moved, since the accent's current
// position is stored as the highlight's origin, meaning the first row. Parts the view lacks, such
// as a scroll bar, are passed on as null.
void ListMenuView::ConnectTo(BaseMenu& menu) const {
    menu.textObjects = rows;
    menu.backgroundObjects = bars;
    menu.selectionTransform = accent;
    menu.tipText = tip;
    menu.tipBackground = tipsStrip ? tipsStrip->GetComponent<engine::ui::Image>() : nullptr;
    menu.scrollbar = scrollbar;
    // The pitch is positive although the rows run downwards: row i was placed at the first row's y
    // minus i pitches.
    menu.textPositionDifference = {0, rowPitch, 0};
    if (accent) menu.highlightOrigin = accent->anchoredPosition;
    menu.defaultColor = MenuSkin::SelectedBar;
    menu.highlightColor = MenuSkin::UnselectedBar;
}

// Must run before ConnectTo: a menu connected earlier keeps its pointer to the label. The strip is
// only deactivated, not destroyed, and the view still points to it.
void ListMenuView::HideTips() {
    if (tipsStrip) tipsStrip->SetActive(false);
    tip = nullptr;
}

engine::ui::Canvas* CreateMenuCanvas(const char* name, engine::Camera* camera) {
    engine::GameObject* object = engine::GameObject::Create(name);
    auto* canvas = object->AddComponent<engine::ui::Canvas>();
    canvas->worldCamera = camera;
    return canvas;
}

namespace {

// Starts from a two-row list menu, removes its tips and adds a backdrop, the dialog component and
// a body text. Dialog has to be a menu that ConnectTo accepts and that also has the title, panel
// and body members set below.
template <class Dialog>
Dialog* BuildDialog(engine::Transform* canvas, const char* name, glm::vec2 centre) {
    ListMenuView view = BuildListMenu(canvas, name, "", 2, {.centre = centre, .width = 820, .withScrollbar = false});
    view.root->SetActive(false);
    view.HideTips();
    // A question blurs and dims whatever screen it is asked over.
    engine::ui::BlurBehind* dim = AddBlurredDim(view.root->transform(), "Dim", {0.45f, 0.45f, 0.48f, 1.0f}, centre);
    // The dim was created after the panel and rows and would cover them, so it moves to the front
    // of the child list to draw first.
    dim->transform()->SetAsFirstSibling();
    auto* dialog = view.root->AddComponent<Dialog>();
    view.ConnectTo(*dialog);
    dialog->messageTitleText = view.title;
    // The body stands between the title and the options; the panel grows upwards to make room for it.
    dialog->panelRect = view.panel->rectTransform();
    dialog->bodyHeight = 150;
    const float titleY = view.title->rectTransform()->anchoredPosition.y;
    const float bodyWidth = view.title->rectTransform()->sizeDelta.x;
    // The body's lower edge stays 42 below the title's centre whatever bodyHeight is, because half
    // the height is added to its centre. With two rows of the default height the panel is 246
    // high, the title stands at 69 and the body at 102, spanning 27 to 177, while the first
    // option's top is at 13.
    dialog->messageBodyText = AddLabel(view.root->transform(), "Body", {0, titleY - 42 + dialog->bodyHeight / 2},
                                       {bodyWidth, dialog->bodyHeight}, 24, MenuSkin::Text);
    dialog->messageBodyText->wrap = true;
    dialog->messageBodyText->alignment = engine::TextAlignment::Center;
    return dialog;
}

}  // namespace

ConfirmationMenu* BuildConfirmationDialog(engine::Transform* canvas, glm::vec2 centre) {
    return BuildDialog<ConfirmationMenu>(canvas, "Confirmation", centre);
}

// Uses the same centre that the confirmation dialog has by default, so both appear in the same
// place.
v1Popup* BuildFirstRunPopup(engine::Transform* canvas) { return BuildDialog<v1Popup>(canvas, "First Run Popup", {0, 60}); }

// Sizes the panel from its rows, then places everything from the panel's centre, with y growing
// upwards. The figures below follow five rows in the default style.
ListMenuView BuildListMenu(engine::Transform* canvas, const char* name, const char* title, int rowCount,
                           const ListMenuStyle& style) {
    const MenuSkin& skin = MenuSkin::Shared();
    ListMenuView view;
    view.rowPitch = style.rowHeight + style.rowGap;
    // The last row has no gap after it, hence the subtraction: 5 * 58 - 6 = 284. At least one row
    // is expected, as zero rows would give a negative height.
    const float listHeight = view.rowPitch * static_cast<float>(rowCount) - style.rowGap;
    const float titleHeight = 84, tipHeight = 56, margin = 26;
    // The height is 84 for the title, the header room, the rows and a margin at both ends: 84 + 0
    // + 284 + 52 = 420.
    const glm::vec2 panelSize{style.width, titleHeight + style.headerHeight + listHeight + margin * 2};

    view.root = engine::GameObject::Create(name, canvas);
    AddRect(view.root, style.centre, panelSize);
    engine::Transform* root = view.root->transform();
    view.panel = AddImage(root, "Panel", skin.panel, {0, 0}, panelSize, true);

    const float top = panelSize.y / 2;
    view.title = AddLabel(root, "Title", {0, top - margin - 28}, {panelSize.x - margin * 2, 56}, 40, MenuSkin::Title);
    view.title->text = title;
    view.title->alignment = engine::TextAlignment::Left;

    // The 28 units kept for a scroll bar hold a gap of 13, the 14-wide track and 1 spare. At width
    // 760 the bars are 680 wide, centred at -14, and end at 326; the track runs from 339 to 353.
    const float rowWidth = panelSize.x - margin * 2 - (style.withScrollbar ? 28 : 0);
    const float rowX = -panelSize.x / 2 + margin + rowWidth / 2;
    // Half the row height is taken off because positions are centres: 210 - 84 - 0 - 26 - 26 = 74.
    // The fifth row then sits at -158 and its lower edge at -184, just the margin above the
    // panel's bottom.
    const float firstRowY = top - titleHeight - style.headerHeight - margin - style.rowHeight / 2;
    for (int i = 0; i < rowCount; ++i) {
        const float y = firstRowY - view.rowPitch * static_cast<float>(i);
        const std::string index = std::to_string(i);
        view.bars.push_back(AddImage(root, "Bar" + index, skin.rowBar, {rowX, y}, {rowWidth, style.rowHeight}, true));
        // The label is 60 narrower than its bar and shifted 18 right, which leaves 48 free on the
        // left, clear of the accent, and 12 on the right.
        const glm::vec2 at{rowX + 18, y}, size{rowWidth - 60, style.rowHeight};
        // TextTruncExt pointers convert to Text pointers, so both kinds of row fit the one list
        // and the menu treats them alike.
        view.rows.push_back(style.shortenRows ? AddLabelOf<TextTruncExt>(root, "Row" + index, at, size, style.fontSize, MenuSkin::Text)
                                              : AddLabel(root, "Row" + index, at, size, style.fontSize, MenuSkin::Text));
    }
    // Straddles the left edge of the first bar and is 4 taller than it. It is a single object for
    // the whole list, not one per row.
    engine::ui::Image* accent =
        AddImage(root, "Accent", skin.rowAccent, {rowX - rowWidth / 2 - 2, firstRowY}, {24, style.rowHeight + 4}, false);
    view.accent = accent->rectTransform();

    if (style.withScrollbar) {
        const float x = panelSize.x / 2 - margin - 8;
        // Centres the track on the rows rather than on the panel: 74 - (284 - 52) / 2 = -42,
        // midway between 100 and -184.
        const float y = firstRowY - (listHeight - style.rowHeight) / 2;
        // The handle is 120 high, or as high as the whole track when the list is shorter than
        // that.
        view.scrollbar = AddScrollbar(root, {x, y}, listHeight, std::min(listHeight, 120.0f));
    }

    // Hangs 10 units below the panel and is 240 wider than it, but stays a child of the root, so
    // it moves and hides with the menu.
    engine::ui::Image* strip =
        AddImage(root, "TipsStrip", skin.tipsStrip, {0, -top - tipHeight / 2 - 10}, {panelSize.x + 240, tipHeight}, false);
    view.tipsStrip = strip->gameObject();
    view.tip = AddLabel(strip->transform(), "Tip", {0, 0}, {panelSize.x + 120, tipHeight}, 26, MenuSkin::Tip);
    view.tip->alignment = engine::TextAlignment::Center;
    return view;
}

// Stacks the pie's layers in drawing order on a frame object, then hands them all to the display
// component that drives them. For a size of 100 the frame is 125 square, 12.5 wider than the pie
// on each side.
DifficultyDisplay* BuildDifficultyPie(engine::Transform* parent, glm::vec2 position, float size) {
    const MenuSkin& skin = MenuSkin::Shared();
    engine::GameObject* object = engine::GameObject::Create("DifficultyPie", parent);
    AddRect(object, position, {size * 1.25f, size * 1.25f});
    // The frame image gets no sprite here; the display receives an active and an inactive one
    // below.
    auto* frame = object->AddComponent<engine::ui::Image>();
    frame->type = engine::ui::Image::Type::Sliced;
    frame->raycastTarget = false;
    engine::Transform* t = object->transform();
    AddImage(t, "Well", skin.pieWell, {0, 0}, {size, size}, false);
    engine::ui::Image* fill = AddImage(t, "Fill", skin.pieFill, {0, 0}, {size, size}, false);
    // AddImage makes only simple or sliced images, so the type is changed afterwards to let the
    // disc be filled by angle.
    fill->type = engine::ui::Image::Type::Filled;
    fill->fillMethod = engine::ui::Image::FillMethod::Radial360;
    fill->fillOrigin = 2;  // from the top, clockwise
    engine::ui::Image* ring = AddImage(t, "Ring", skin.pieRing, {0, 0}, {size, size}, false);
    engine::ui::Text* number = AddLabel(t, "Number", {0, 0}, {size, size}, size * 0.36f, MenuSkin::Text);
    number->alignment = engine::TextAlignment::Center;
    // The instrument's icon in the frame's top left corner.
    engine::ui::Image* icon = AddImage(t, "Instrument", skin.iconGuitar, {-size * 0.4f, size * 0.4f}, {size * 0.4f, size * 0.4f}, false);

    auto* display = object->AddComponent<DifficultyDisplay>();
    display->frame = frame;
    display->activeFrame = skin.pieFrameActive;
    display->inactiveFrame = skin.pieFrameInactive;
    display->radialFill = fill;
    display->instrumentIcon = icon;
    // Co-op, rhythm and all the ghl guitar entries share the guitar icon, and both bass entries
    // share the bass one, so each member holds a sprite even where no separate picture is loaded.
    display->guitarIcon = display->guitarCoopIcon = display->rhythmIcon = skin.iconGuitar;
    display->ghlGuitarIcon = display->ghlCoopIcon = display->ghlRhythmIcon = skin.iconGuitar;
    display->bassIcon = display->ghlBassIcon = skin.iconBass;
    display->drumsIcon = display->drumsRegIcon = skin.iconDrums;
    display->keysIcon = skin.iconKeys;
    display->pieOutline = ring;
    display->pieOutlineDefault = skin.pieRing;
    display->tier3outline = skin.pieRingTier3;
    display->difficultyText = number;
    // The first and last keys hold the same red, so a sweep that wraps from 1 back to 0 shows no
    // jump in colour.
    display->wtfTier.keys = {{0.0f, {0.93f, 0.29f, 0.27f, 1}}, {0.33f, {0.98f, 0.74f, 0.22f, 1}},
                             {0.66f, {0.55f, 0.36f, 0.96f, 1}}, {1.0f, {0.93f, 0.29f, 0.27f, 1}}};
    return display;
}

}  // namespace zanvel
