/*
 * Draws button tips and keeps them matched to the controller in use. Both components poll the
 * seats from MenuServices every frame and react to the first local seat with a profile that
 * pressed a button. ButtonTipIcons then swaps the sprite, tint and word of a single glyph, while
 * InstrumentSensitiveMenuTips switches whole tips on and off. BuildButtonTip assembles a tip
 * around a ButtonTipIcons, whose Start picks the first glyph.
 */
#include "menus/ButtonTips.h"

#include <array>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "gameplay/PlayerProfile.h"
#include "gameplay/PlayerSlot.h"
#include "menus/MenuServices.h"
#include "menus/MenuSkin.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace zanvel {

namespace {

using StrikeCore::ControllerType;

// Indexed by the ButtonTip value, Green = 0 to W3 = 5, so the order must follow the enum.
constexpr std::array<engine::Color, 6> kFretColours{{{0.22f, 0.85f, 0.32f, 1},
                                                     {0.95f, 0.24f, 0.24f, 1},
                                                     {1.0f, 0.84f, 0.18f, 1},
                                                     {0.26f, 0.56f, 1.0f, 1},
                                                     {1.0f, 0.55f, 0.14f, 1},
                                                     {0.90f, 0.90f, 0.92f, 1}}};
constexpr engine::Color kSixFretBlack{0.20f, 0.21f, 0.24f, 1}, kSixFretWhite{0.95f, 0.95f, 0.97f, 1};
// Indexed by the distance from ButtonTip::Start, so Spacebar (13 - 11 = 2) reads "SPACE".
constexpr std::array<const char*, 4> kCommonLabels{"START", "SELECT", "SPACE", "ESC"};

// The input player is part of the test, so callers may use slot.inputPlayer without checking it
// again.
bool HasProfile(const PlayerSlot& slot) { return slot.inputPlayer && !slot.IsRemote() && slot.profile; }

}  // namespace

// The result points at a sprite inside the shared skin and does not own it. Key caps are settled
// before the controller type is looked at, so they exist for every type.
std::optional<ButtonGlyph> ButtonTipIcons::GlyphFor(ControllerType type, ButtonTip button) {
    const MenuSkin& skin = MenuSkin::Shared();
    const int index = static_cast<int>(button);
    if (index >= static_cast<int>(ButtonTip::Start)) {
        const std::size_t common = static_cast<std::size_t>(index - static_cast<int>(ButtonTip::Start));
        if (common >= kCommonLabels.size()) return std::nullopt;
        return ButtonGlyph{&skin.glyphKey, {1, 1, 1, 1}, kCommonLabels[common]};
    }
    // Values between the last fret and Start, 6 to 10, belong to no button and give no glyph.
    if (index < 0 || index >= static_cast<int>(kFretColours.size())) return std::nullopt;
    switch (type) {
        case ControllerType::Guitar: return ButtonGlyph{&skin.glyphFret, kFretColours[static_cast<std::size_t>(index)], {}};
        case ControllerType::GHLGuitar:
            // Three black keys, then three white ones.
            return ButtonGlyph{&skin.glyphSixFret, index < 3 ? kSixFretBlack : kSixFretWhite, {}};
        case ControllerType::Drums:
        case ControllerType::FiveLaneDrums: return ButtonGlyph{&skin.glyphPad, kFretColours[static_cast<std::size_t>(index)], {}};
    }
    return std::nullopt;
}

void ButtonTipIcons::ShowType(ControllerType type) {
    const std::optional<ButtonGlyph> glyph = GlyphFor(type, buttonType);
    if (!glyph) {
        // The old glyph stays on screen and shownType is not changed, so the next press from that
        // controller tries again.
        engine::Debug::LogWarning("No button glyphs for controller type " + StrikeCore::ToString(type));
        return;
    }
    shownType = type;
    if (!image) image = gameObject()->GetComponent<engine::ui::Image>();
    if (image) {
        image->sprite = *glyph->sprite;
        image->color = glyph->color;
    }
    if (label) label->text = glyph->label;
}

void ButtonTipIcons::Start() {
    for (const auto& slot : MenuServices::Current().Seats()) {
        if (slot && HasProfile(*slot)) {
            ShowType(slot->GetControllerType());
            return;
        }
    }
    // With no local profile seated, the guitar glyphs stand in until somebody presses a button.
    ShowType(ControllerType::Guitar);
}

void ButtonTipIcons::Update() {
    for (const auto& slot : MenuServices::Current().Seats()) {
        if (!slot || !HasProfile(*slot) || !slot->inputPlayer->GetAnyButtonDown()) continue;
        if (slot->GetControllerType() != shownType) ShowType(slot->GetControllerType());
        // Ends the search even when the glyph already fits: if two seats press in the same frame,
        // the earlier one counts.
        return;
    }
}

ButtonTipView BuildButtonTip(engine::Transform* parent, glm::vec2 at, ButtonTip button, const std::string& words) {
    const bool keyCap = static_cast<int>(button) >= static_cast<int>(ButtonTip::Start);
    const glm::vec2 glyphSize = keyCap ? glm::vec2{96, 44} : glm::vec2{44, 44};
    ButtonTipView view;
    view.root = engine::GameObject::Create(words + " Tip", parent);
    AddRect(view.root, at, {glyphSize.x + 210, 44});
    engine::Transform* root = view.root->transform();
    // Offsets run from the middle of the root. A key cap makes it 96 + 210 = 306 wide, so left is
    // -153, the icon sits at -105 and the 200 wide text, centred at 53, ends at the right edge,
    // 153. A fret gives 254, -127, -105 and 27.
    const float left = -(glyphSize.x + 210) / 2;
    // The fret sprite is only a first filling; ShowType replaces it once the component starts.
    engine::ui::Image* glyph = AddImage(root, words + " Icon", MenuSkin::Shared().glyphFret, {left + glyphSize.x / 2, 0}, glyphSize, false);
    auto* icons = glyph->gameObject()->AddComponent<ButtonTipIcons>();
    icons->buttonType = button;
    icons->image = glyph;
    if (keyCap) {
        icons->label = AddLabel(glyph->transform(), "Key", {0, 0}, {90, 40}, 18, MenuSkin::Text);
        icons->label->alignment = engine::TextAlignment::Center;
    }
    engine::ui::Text* text = AddLabel(root, "Tip", {left + glyphSize.x + 10 + 100, 0}, {200, 40}, 24, MenuSkin::Text);
    text->alignment = engine::TextAlignment::Left;
    text->text = words;
    view.icon = glyph->gameObject();
    view.text = text->gameObject();
    return view;
}

void InstrumentSensitiveMenuTips::TakeFrom(const PlayerSlot& slot) {
    shownType = slot.GetControllerType();
    // A seat without a profile counts as not navigating with the drums.
    drumNavigation = slot.profile && slot.profile->IsDrumsOptionOn();
    Apply();
}

// The two groups are exact opposites, so one flag decides both. The select and back tips are not
// touched, and tips that were not set are skipped.
void InstrumentSensitiveMenuTips::Apply() {
    for (engine::GameObject* tip : {sortTipIcon, sortTipText, searchTipIcon, searchTipText, jumpTipIcon, jumpTipText,
                                    songOptionsTipIcon, songOptionsTipText}) {
        if (tip) tip->SetActive(!drumNavigation);
    }
    for (engine::GameObject* tip : {drumOptionsTipIcon, drumOptionsTipText}) {
        if (tip) tip->SetActive(drumNavigation);
    }
}

void InstrumentSensitiveMenuTips::Start() {
    // Here the last seat with a profile wins, while ButtonTipIcons::Start takes the first.
    const PlayerSlot* last = nullptr;
    for (const auto& slot : MenuServices::Current().Seats()) {
        if (slot && HasProfile(*slot)) last = slot.get();
    }
    if (last) TakeFrom(*last);
    else Apply();
}

void InstrumentSensitiveMenuTips::Update() {
    for (const auto& slot : MenuServices::Current().Seats()) {
        if (!slot || !HasProfile(*slot) || !slot->inputPlayer->GetAnyButtonDown()) continue;
        // Applied on every press, even from the same controller, so a drums option changed in the
        // profile since then is picked up.
        TakeFrom(*slot);
        return;
    }
}

}  // namespace zanvel
