/*
 * The editor builds its whole window in code once, then shows and hides it for whichever player
 * profile is being edited. ShowProfile picks a profile and rebuilds the rows, and edits reach a
 * setting through StoreColor, from a row's hex field, its reset button or the colour panel. The
 * panel works on a colour of its own until it is applied, with its hex field and sliders kept in
 * step by ShowPanelColor. Done hands the profile on show to the player, so stepping through the
 * list is also how one is chosen.
 */
#include "menus/settings/ColorProfileEditor.h"

#include <algorithm>
#include <charconv>

#include "StrikeCore/ColorGameSetting.h"
#include "StrikeCore/ColorSettings.h"
#include "StrikeCore/Settings.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "gameplay/PlayerProfile.h"
#include "menus/InputValidators.h"
#include "menus/MenuServices.h"
#include "menus/MenuSkin.h"
#include "menus/settings/ColorProfileFiles.h"
#include "menus/settings/ColorProfileRows.h"
#include "shell/ColorManager.h"
#include "shell/GameSettings.h"
#include "shell/GlobalVariables.h"
#include "ui/Canvas.h"
#include "ui/CanvasGroup.h"
#include "ui/BlurBehind.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Selectable.h"
#include "ui/Text.h"

namespace zanvel {
namespace {

using StrikeCore::HexColor;
namespace ui = engine::ui;

constexpr glm::vec2 WindowSize{1500, 960};
constexpr float RowHeight = 44, RowGap = 4;
constexpr float ListWidth = 1420, ListHeight = 700;
// Used for the default profile's rows, which are shown but cannot be edited.
constexpr float ReadOnlyAlpha = 0.2f;

std::string Translate(std::string_view key) { return MenuServices::Current().Translate(key); }

// Maps bytes to the 0 to 1 range, so 51 becomes 0.2; the result is always opaque.
engine::Color ColorOf(HexColor c) { return {c.Red / 255.0f, c.Green / 255.0f, c.Blue / 255.0f, 1.0f}; }
engine::Color ContrastOf(HexColor c) { return ColorMath::BlackOver(c) ? engine::Color{0, 0, 0, 1} : engine::Color{1, 1, 1, 1}; }

ui::Image* Plain(engine::Transform* parent, const std::string& name, glm::vec2 at, glm::vec2 size, engine::Color color) {
    ui::Image* image = AddImage(parent, name, MenuSkin::Shared().panel, at, size, true);
    image->color = color;
    return image;
}

// A flat rectangle of exactly the colour (no sprite shading), for colour swatches.
ui::Image* Swatch(engine::Transform* parent, const std::string& name, glm::vec2 at, glm::vec2 size) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    AddRect(object, at, size);
    ui::Image* image = object->AddComponent<ui::Image>();
    image->raycastTarget = false;
    return image;
}

ui::Button* AddButton(engine::Transform* parent, const std::string& name, const std::string& text, glm::vec2 at, glm::vec2 size) {
    ui::Image* back = AddImage(parent, name, MenuSkin::Shared().rowBar, at, size, true);
    back->color = {0.22f, 0.25f, 0.32f, 1.0f};
    back->raycastTarget = true;  // the pointer finds the button by its background
    ui::Text* label = AddLabel(back->transform(), "Text", {0, 0}, size, 24, MenuSkin::Text);
    label->alignment = engine::TextAlignment::Center;
    label->verticalAlignment = engine::VerticalAlignment::Middle;
    label->text = text;
    return back->gameObject()->AddComponent<ui::Button>();
}

// The background image and the input field share one object, which is how BuildRows later finds
// the image to tint. Swatch turns pointer hits off, so they are turned on again here. The text
// boxes are 16 narrower than the field to keep the digits off its edges.
ui::InputField* AddInput(engine::Transform* parent, const std::string& name, glm::vec2 at, glm::vec2 size, ui::Text** placeholderOut = nullptr) {
    ui::Image* back = Swatch(parent, name, at, size);
    back->color = {0.16f, 0.18f, 0.23f, 1.0f};
    back->raycastTarget = true;
    auto* field = back->gameObject()->AddComponent<ui::InputField>();
    ui::Text* placeholder = AddLabel(back->transform(), "Placeholder", {0, 0}, size - glm::vec2(16, 0), 24, {1, 1, 1, 0.35f});
    placeholder->verticalAlignment = engine::VerticalAlignment::Middle;
    ui::Text* text = AddLabel(back->transform(), "Text", {0, 0}, size - glm::vec2(16, 0), 24, MenuSkin::Text);
    text->verticalAlignment = engine::VerticalAlignment::Middle;
    text->wrap = false;
    field->textComponent = text;
    field->placeholder = placeholder;
    if (placeholderOut) *placeholderOut = placeholder;
    return field;
}

// A hex field: six hex digits at most, typed in either case and kept as typed.
void HexOnly(ui::InputField& field) {
    field.characterLimit = 6;
    // The validator is given local copies, so the field's own text and caret stay as they are and
    // only the returned character has an effect.
    field.onValidateInput = [](const std::string& text, int position, char32_t c) {
        std::string copy = text;
        int caret = position;
        return HexValidator::Validate(copy, caret, c);
    };
}

// The whole text must be a number: "12" gives 12, while "", "12a", " 12" and a value too big for
// an int give nothing. "-5" does parse, so callers check the range themselves.
std::optional<int> WholeNumber(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

// Returns a reference, so the fallback is a static string that outlives the call. An empty name
// means there is no colour manager or no such entry, and BuildRows then makes no rows.
const std::string& ColorProfileEditor::SelectedName() const {
    static const std::string none;
    return colors && selected >= 0 && selected < static_cast<int>(colors->ProfileNames.size()) ? colors->ProfileNames[static_cast<size_t>(selected)]
                                                                                                 : none;
}

// The default profile is the one that cannot be changed or deleted. The editing methods ask this
// themselves as well as having their controls disabled.
bool ColorProfileEditor::ReadOnly() const { return colors && SelectedName() == colors->defaultProfileName; }

// Done hides only the root object under the canvas and leaves this component enabled, so a live
// instance alone does not mean the editor is open.
bool ColorProfileEditor::IsEditorOpen() { return instance && instance->isActiveAndEnabled() && instance->editorCanvas->activeSelf(); }

void ColorProfileEditor::OnEnable() { instance = this; }

void ColorProfileEditor::OnDisable() {
    // Clears the pointer only if it is this editor's own, so an editor registered since then stays
    // registered.
    if (instance == this) instance = nullptr;
}

// Reuses the existing editor if there is one. It keeps a plain pointer to the profile, which must
// stay alive until Done has written to it.
ColorProfileEditor* ColorProfileEditor::OpenForProfile(PlayerProfile& profile, ColorManager* profiles) {
    ColorProfileEditor* editor = instance ? instance : Build();
    // A manager passed in wins over the global one. With neither, the editor still opens, with no
    // name and no rows.
    editor->colors = profiles ? profiles : GlobalVariables::instance ? GlobalVariables::instance->colorManager : nullptr;
    editor->editedProfile = &profile;
    editor->editorCanvas->SetActive(true);
    editor->message->text.clear();
    const int index = editor->colors ? editor->colors->IndexOfProfile(profile.colorProfileName.CurrentValue()) : -1;
    // A profile name that gives a negative index falls back to the first entry.
    editor->ShowProfile(std::max(index, 0));
    engine::Cursor::SetVisible(true);
    return editor;
}

// Builds the window once, with the colour panel closed. Positions are centres measured from the
// middle of the parent with y upwards: the title, 480 wide at x = -750 + 260 = -490, starts 20
// inside the window's left edge. The button handlers hold the editor pointer, which sits on the
// same canvas as the buttons.
ColorProfileEditor* ColorProfileEditor::Build() {
    ui::Canvas* canvas = CreateMenuCanvas("Color Profile Editor");
    canvas->sortingOrder = 50;
    auto* editor = canvas->gameObject()->AddComponent<ColorProfileEditor>();
    instance = editor;
    engine::GameObject* root = engine::GameObject::Create("Editor", canvas->transform());
    AddRect(root, {0, 0}, {0, 0})->StretchToParent();
    editor->editorCanvas = root;
    // The dim layer takes the pointer, so nothing under the editor is clicked while it is open.
    // What is under it is blurred and darkened, so only the editor can be read.
    ui::BlurBehind* dim = AddBlurredDim(root->transform(), "Dim", {0.36f, 0.37f, 0.40f, 1.0f});
    dim->raycastTarget = true;
    dim->gameObject()->AddComponent<ui::Selectable>();
    engine::Transform* window = Plain(root->transform(), "Window", {0, 0}, WindowSize, {0.09f, 0.10f, 0.13f, 0.98f})->transform();
    const float top = WindowSize.y / 2;

    ui::Text* title = AddLabel(window, "Title", {-WindowSize.x / 2 + 260, top - 44}, {480, 50}, 38, MenuSkin::Title);
    title->text = Translate("Color Profiles");
    // The profile shown, stepped through with the arrows either side.
    ui::Button* previous = AddButton(window, "Previous", "<", {-140, top - 44}, {56, 50});
    editor->profileName = AddLabel(window, "Profile", {80, top - 44}, {360, 50}, 30, MenuSkin::Text);
    editor->profileName->alignment = engine::TextAlignment::Center;
    editor->profileName->verticalAlignment = engine::VerticalAlignment::Middle;
    ui::Button* next = AddButton(window, "Next", ">", {300, top - 44}, {56, 50});
    editor->deleteButton = AddButton(window, "Delete", Translate("Delete"), {430, top - 44}, {160, 50});
    ui::Button* done = AddButton(window, "Done", Translate("Done"), {WindowSize.x / 2 - 100, top - 44}, {160, 50});

    editor->newProfileNameInput = AddInput(window, "New Name", {-WindowSize.x / 2 + 260, top - 110}, {460, 48});
    editor->newProfileNameInput->characterLimit = 32;
    static_cast<ui::Text*>(editor->newProfileNameInput->placeholder)->text = Translate("New profile name");
    editor->newProfileNameInput->onValidateInput = [](const std::string& text, int position, char32_t c) {
        std::string copy = text;
        int caret = position;
        return FilenameValidator::Validate(copy, caret, c);
    };
    ui::Button* create = AddButton(window, "Create", Translate("Create Profile"), {110, top - 110}, {240, 48});
    editor->message = AddLabel(window, "Message", {480, top - 110}, {480, 48}, 24, {1.0f, 0.55f, 0.45f, 1.0f});
    editor->message->verticalAlignment = engine::VerticalAlignment::Middle;

    // The rows scroll inside a masked view.
    ui::Image* view = Plain(window, "Rows View", {0, -70}, {ListWidth, ListHeight}, {0.05f, 0.06f, 0.08f, 1.0f});
    view->gameObject()->AddComponent<ui::Mask>();
    view->raycastTarget = true;  // the wheel scrolls the rows
    auto* scroll = view->gameObject()->AddComponent<ui::ScrollRect>();
    engine::GameObject* content = engine::GameObject::Create("Rows", view->transform());
    ui::RectTransform* contentRect = AddRect(content, {0, 0}, {ListWidth, 0});
    // Anchored and pivoted at the top centre, so when BuildRows sets the height the content grows
    // downwards and the first row stays at the top.
    contentRect->anchorMin = contentRect->anchorMax = contentRect->pivot = {0.5f, 1.0f};
    scroll->content = contentRect;
    editor->rowContainer = contentRect;
    editor->rowRoot_ = content;

    // Adding the count less one steps back without going negative: with 3 profiles, index 0 goes
    // to (0 + 2) % 3 = 2. The empty test also keeps the remainder from dividing by zero.
    previous->onClick.Add([editor] {
        if (editor->colors && !editor->colors->ProfileNames.empty())
            editor->ShowProfile((editor->selected + static_cast<int>(editor->colors->ProfileNames.size()) - 1) %
                                static_cast<int>(editor->colors->ProfileNames.size()));
    });
    next->onClick.Add([editor] {
        if (editor->colors && !editor->colors->ProfileNames.empty())
            editor->ShowProfile((editor->selected + 1) % static_cast<int>(editor->colors->ProfileNames.size()));
    });
    editor->deleteButton->onClick.Add([editor] { editor->DeleteSelected(); });
    done->onClick.Add([editor] { editor->Done(); });
    create->onClick.Add([editor] { editor->CreateProfile(editor->newProfileNameInput->text()); });
    editor->newProfileNameInput->onSubmit.Add([editor](const std::string& text) { editor->CreateProfile(text); });

    // The colour panel over the rows' right side.
    // Opaque, and taking the pointer, so the rows under it are neither seen nor clicked.
    ui::Image* panelBack = Swatch(window, "Color Panel", {380, -70}, {600, 640});
    panelBack->color = {0.12f, 0.13f, 0.17f, 1.0f};
    panelBack->raycastTarget = true;
    panelBack->gameObject()->AddComponent<ui::Selectable>();
    engine::GameObject* panel = panelBack->gameObject();
    Plain(panel->transform(), "Frame", {0, 0}, {600, 640}, {0.3f, 0.33f, 0.42f, 1.0f});
    editor->colorPanel = panel;
    engine::Transform* p = panel->transform();
    editor->panelTitle = AddLabel(p, "Title", {0, 280}, {560, 44}, 30, MenuSkin::Title);
    editor->panelTitle->alignment = engine::TextAlignment::Center;
    // Captures by reference, which works because it is called only while Build is running.
    const auto swatch = [&](const char* name, const std::string& caption, float x) {
        ui::Image* image = Swatch(p, name, {x, 190}, {150, 90});
        ui::Text* label = AddLabel(p, std::string(name) + " Label", {x, 128}, {170, 30}, 20, MenuSkin::Tip);
        label->alignment = engine::TextAlignment::Center;
        label->text = caption;
        return image;
    };
    editor->currentSwatch = swatch("Current", Translate("Current"), -180);
    editor->defaultSwatch = swatch("Default", Translate("Default"), 0);
    editor->previewSwatch = swatch("Preview", Translate("New"), 180);
    const char* channels[] = {"Hue", "Saturation", "Value"};
    for (int i = 0; i < 3; ++i) {
        const float y = 60 - 70.0f * static_cast<float>(i);
        AddLabel(p, std::string(channels[i]) + " Label", {-200, y}, {160, 40}, 24, MenuSkin::Text)->text = Translate(channels[i]);
        ui::Image* track = AddImage(p, channels[i], MenuSkin::Shared().rowBar, {20, y}, {260, 16}, true);
        track->color = {0.3f, 0.33f, 0.4f, 1.0f};
        track->raycastTarget = true;
        auto* slider = track->gameObject()->AddComponent<ui::Slider>();
        // All three channels run from 0 to 255, hue included, so a hue here is a fraction of the
        // circle and not degrees; PanelFromSliders divides by 255 again.
        slider->minValue = 0;
        slider->maxValue = 255;
        slider->wholeNumbers = true;
        ui::Image* handle = Plain(track->transform(), "Handle", {0, 0}, {18, 34}, MenuSkin::Title);
        slider->handleRect = handle->rectTransform();
        // The new value is ignored because PanelFromSliders reads all three sliders.
        slider->onValueChanged.Add([editor](float) { editor->PanelFromSliders(); });
        editor->sliders[static_cast<size_t>(i)] = slider;
        ui::InputField* number = AddInput(p, std::string(channels[i]) + " Number", {220, y}, {90, 42});
        number->characterLimit = 3;
        // Text that is no number, or is outside 0 to 255, is replaced by the slider's value: with
        // the slider at 40, "300" turns back into "40". The array entries are looked up when the
        // handler runs, since this number field is stored only further down.
        const auto takeNumber = [editor, i](const std::string& text) {
            ui::InputField& field = *editor->numberInputs[static_cast<size_t>(i)];
            const std::optional<int> value = WholeNumber(text);
            if (!value || *value < 0 || *value > 255) {
                field.SetTextWithoutNotify(std::to_string(static_cast<int>(editor->sliders[static_cast<size_t>(i)]->value())));
                return;
            }
            editor->sliders[static_cast<size_t>(i)]->SetValue(static_cast<float>(*value));
            // Called directly so the panel is redrawn even if the slider already stood at that
            // value: "007" typed over 7 is rewritten as "7".
            editor->PanelFromSliders();
        };
        number->onEndEdit.Add(takeNumber);
        number->onSubmit.Add(takeNumber);
        editor->numberInputs[static_cast<size_t>(i)] = number;
    }
    editor->hexLabel = AddLabel(p, "Hex Label", {-200, -160}, {160, 40}, 24, MenuSkin::Text);
    editor->hexLabel->text = "#";
    editor->hexInput = AddInput(p, "Hex", {0, -160}, {220, 46});
    HexOnly(*editor->hexInput);
    // Writes the accepted digits back first, because PanelFromHex reads the field and not the
    // argument. Running for both end of edit and submit does no harm, as a second pass with the
    // same text gives the same colour.
    const auto hexDone = [editor](const std::string& text) {
        if (const auto hex = ColorMath::CheckHex(text)) {
            editor->hexInput->SetTextWithoutNotify(*hex);
            editor->PanelFromHex();
        } else {
            editor->hexInput->SetTextWithoutNotify(ColorMath::HexDigits(editor->panelColor));  // the last valid value
        }
    };
    editor->hexInput->onEndEdit.Add(hexDone);
    editor->hexInput->onSubmit.Add(hexDone);
    ui::Button* useDefault = AddButton(p, "Use Default", Translate("Default"), {-190, -260}, {170, 50});
    ui::Button* apply = AddButton(p, "Apply", Translate("Apply"), {0, -260}, {170, 50});
    ui::Button* cancel = AddButton(p, "Cancel", Translate("Cancel"), {190, -260}, {170, 50});
    // Only loads the default into the panel; the setting keeps its colour until Apply.
    useDefault->onClick.Add([editor] {
        if (editor->panelRow < 0) return;
        editor->hexInput->SetTextWithoutNotify(ColorMath::HexDigits(editor->rows[static_cast<size_t>(editor->panelRow)].setting->DefaultValue()));
        editor->PanelFromHex();
    });
    apply->onClick.Add([editor] { editor->ApplyPanel(); });
    cancel->onClick.Add([editor] { editor->ClosePanel(); });
    panel->SetActive(false);
    return editor;
}

// The panel is closed first because panelRow is an index into the rows about to be replaced. An
// index outside the list selects entry 0.
void ColorProfileEditor::ShowProfile(int index) {
    ClosePanel();
    const int count = colors ? static_cast<int>(colors->ProfileNames.size()) : 0;
    selected = index >= 0 && index < count ? index : 0;
    if (profileName) profileName->text = SelectedName();
    if (deleteButton) deleteButton->interactable = !ReadOnly();
    BuildRows();
}

void ColorProfileEditor::BuildRows() {
    // Loops over a copy of the child list, so destroying children cannot disturb the loop.
    for (engine::Transform* child : std::vector<engine::Transform*>(rowRoot_->transform()->children())) engine::Object::Destroy(child->gameObject());
    // The rows hold pointers to the widgets just destroyed, so they go too, before any of the
    // early returns.
    rows.clear();
    if (!colors || SelectedName().empty()) return;
    const std::shared_ptr<StrikeCore::ColorSettings> profile = colors->GetProfileForEditor(SelectedName());
    if (!profile) return;
    const bool readOnly = ReadOnly();
    // y is the centre of the next line, measured down from the top of the content: -26 for the
    // first, then -74, -122, in steps of 48.
    float y = -RowHeight / 2 - RowGap;
    for (const ColorProfileRows::Row& plan : ColorProfileRows::Build(*profile, Translate)) {
        engine::GameObject* line = engine::GameObject::Create(plan.header ? "Header" : "Row", rowRoot_->transform());
        ui::RectTransform* rect = AddRect(line, {0, y}, {ListWidth - 20, RowHeight});
        rect->anchorMin = rect->anchorMax = {0.5f, 1.0f};
        y -= RowHeight + RowGap;
        const float left = -(ListWidth - 20) / 2;
        if (plan.header) {
            ui::Text* text = AddLabel(line->transform(), "Text", {0, 0}, {ListWidth - 40, RowHeight}, 28, MenuSkin::Title);
            text->verticalAlignment = engine::VerticalAlignment::Middle;
            text->text = plan.text;
            continue;
        }
        Plain(line->transform(), "Back", {0, 0}, {ListWidth - 20, RowHeight}, {1, 1, 1, 0.04f});
        ColorRow row;
        row.setting = plan.setting;
        // The label is placed by its centre, hence the 260, half its width. With left at -700 and
        // no indent the centre is -400 and the text starts at -660, 40 in from the row's edge.
        row.label = AddLabel(line->transform(), "Label", {left + 40 + plan.indent + 260, 0}, {520, RowHeight}, 24, MenuSkin::Text);
        row.label->verticalAlignment = engine::VerticalAlignment::Middle;
        row.label->text = plan.text;
        // Left to right: the swatch, the hex field drawn in the colour, the default colour, edit, reset.
        const float x = 130;
        row.swatch = Swatch(line->transform(), "Swatch", {x - 150, 0}, {80, RowHeight - 10});
        row.hexInput = AddInput(line->transform(), "Hex", {x, 0}, {150, RowHeight - 6}, &row.placeholder);
        row.hexBackground = row.hexInput->gameObject()->GetComponent<ui::Image>();
        HexOnly(*row.hexInput);
        row.defaultSwatch = Swatch(line->transform(), "Default", {x + 160, 0}, {130, RowHeight - 10});
        row.defaultMark = AddLabel(row.defaultSwatch->transform(), "Mark", {0, 0}, {130, RowHeight - 10}, 20, MenuSkin::Text);
        row.defaultMark->alignment = engine::TextAlignment::Center;
        row.defaultMark->verticalAlignment = engine::VerticalAlignment::Middle;
        row.defaultMark->text = Translate("Default");
        row.edit = AddButton(line->transform(), "Edit", Translate("Edit"), {x + 320, 0}, {150, RowHeight - 6});
        row.reset = AddButton(line->transform(), "Reset", Translate("Reset"), {x + 480, 0}, {150, RowHeight - 6});
        // Counts colour rows only, since headers are not added to rows: a header followed by two
        // colours gives indices 0 and 1. The handlers capture the index and not the row's address,
        // because the vector moves its elements as it grows.
        const int index = static_cast<int>(rows.size());
        row.hexInput->onEndEdit.Add([this, index](const std::string&) { CheckRowHex(index, true); });
        row.hexInput->onSubmit.Add([this, index](const std::string&) { CheckRowHex(index, true); });
        // Passing false leaves a half-typed value alone; only the end of an edit or a submit puts
        // the old digits back.
        row.hexInput->onValueChanged.Add([this, index](const std::string&) { CheckRowHex(index, false); });
        row.edit->onClick.Add([this, index] { OpenPanel(index); });
        row.reset->onClick.Add([this, index] { ResetRow(index); });
        if (readOnly) {
            row.label->color.a = ReadOnlyAlpha;
            row.defaultMark->color.a = ReadOnlyAlpha;
            row.hexInput->interactable = row.edit->interactable = row.reset->interactable = false;
            // A CanvasGroup fades the button's background and caption together.
            for (ui::Button* button : {row.edit, row.reset}) button->gameObject()->AddComponent<ui::CanvasGroup>()->alpha = ReadOnlyAlpha;
        }
        rows.push_back(row);
        // Drawn after the fading above, as DrawRow carries the default mark's alpha over.
        DrawRow(rows.back());
    }
    // Turns the last y into the content's height. After 3 lines y is -170, giving 170 - 22 = 148:
    // three lines of 44 and four gaps of 4.
    rowContainer->sizeDelta.y = -y - RowHeight / 2;
}

void ColorProfileEditor::DrawRow(ColorRow& row) {
    const HexColor current = row.setting->CurrentValue();
    const HexColor fallback = row.setting->DefaultValue();
    row.swatch->color = ColorOf(current);
    row.hexBackground->color = ColorOf(current);
    row.hexInput->textComponent->color = ContrastOf(current);
    row.placeholder->color = ContrastOf(current);
    row.placeholder->color.a = 0.5f;
    // Must follow the contrast colour, which sets alpha back to 1. The digits end up at 0.5,
    // easier to read than the rest of a read-only row.
    if (ReadOnly()) row.hexInput->textComponent->color.a = ReadOnlyAlpha + 0.3f;
    row.defaultSwatch->color = ColorOf(fallback);
    // ContrastOf gives an opaque colour, so the mark's alpha is kept aside and put back; otherwise
    // a read-only row would lose its fading.
    const float defaultAlpha = row.defaultMark->color.a;
    row.defaultMark->color = ContrastOf(fallback);
    row.defaultMark->color.a = defaultAlpha;
    // Set without notifying, because the field's change handler is CheckRowHex, which calls
    // DrawRow again.
    row.hexInput->SetTextWithoutNotify(ColorMath::HexDigits(current));
    // The placeholder doubles as the record of the row's colour that CheckRowHex goes back to when
    // the typed text is not valid.
    row.placeholder->text = ColorMath::HexDigits(current);
}

// Every colour edit is committed at once, so Done has no colours left to save and closing the
// editor does not undo them.
void ColorProfileEditor::StoreColor(StrikeCore::ColorGameSetting& setting, HexColor color) {
    setting.SetCurrentValue(color);
    StrikeCore::Settings::Commit(true);
}

// Runs on each change of the text as well as at the end of an edit, so a colour is stored as soon
// as CheckHex accepts what has been typed. Returns whether the text was a valid colour; with
// revert false, invalid text is left in the field.
bool ColorProfileEditor::CheckRowHex(int index, bool revert) {
    if (index < 0 || index >= static_cast<int>(rows.size()) || ReadOnly()) return false;
    ColorRow& row = rows[static_cast<size_t>(index)];
    const std::optional<std::string> hex = ColorMath::CheckHex(row.hexInput->text());
    if (!hex) {
        if (revert) row.hexInput->SetTextWithoutNotify(row.placeholder->text);
        return false;
    }
    // The comparison avoids a commit when nothing changed, as when a submit is followed by the end
    // of the same edit. The digits carry no "#", so it is added for the parser.
    if (HexColor::FromHexString("#" + *hex) != row.setting->CurrentValue()) StoreColor(*row.setting, HexColor::FromHexString("#" + *hex));
    DrawRow(row);
    return true;
}

void ColorProfileEditor::ResetRow(int index) {
    if (index < 0 || index >= static_cast<int>(rows.size()) || ReadOnly()) return;
    ColorRow& row = rows[static_cast<size_t>(index)];
    StoreColor(*row.setting, row.setting->DefaultValue());
    DrawRow(row);
}

// Refuses while a panel is already open, so panelRow cannot switch to another row halfway through
// an edit.
void ColorProfileEditor::OpenPanel(int index) {
    if (index < 0 || index >= static_cast<int>(rows.size()) || ReadOnly() || panelRow >= 0) return;
    panelRow = index;
    const ColorRow& row = rows[static_cast<size_t>(index)];
    colorPanel->SetActive(true);
    panelTitle->text = row.label->text;
    currentSwatch->color = ColorOf(row.setting->CurrentValue());
    defaultSwatch->color = ColorOf(row.setting->DefaultValue());
    hexInput->SetTextWithoutNotify(ColorMath::HexDigits(row.setting->CurrentValue()));
    // Filling the hex field and reading it back sets the preview, sliders and numbers by the same
    // path as typed input. The current and default swatches are set only here and stay put for
    // comparison.
    PanelFromHex();
}

// Stores nothing, so this is also what Cancel does. It can be called with no panel open.
void ColorProfileEditor::ClosePanel() {
    panelRow = -1;
    if (colorPanel) colorPanel->SetActive(false);
}

void ColorProfileEditor::ApplyPanel() {
    if (panelRow < 0) return;
    ColorRow& row = rows[static_cast<size_t>(panelRow)];
    // Takes the colour from the hex field, which ShowPanelColor keeps up to date. If the text is
    // not valid nothing is stored, and the panel still closes.
    if (const auto hex = ColorMath::CheckHex(hexInput->text())) StoreColor(*row.setting, HexColor::FromHexString("#" + *hex));
    DrawRow(row);
    ClosePanel();
}

// moveSliders is false when the sliders are the source. Setting them again from the rounded colour
// would shift them under the pointer, and with saturation at 0 the colour is a grey, from which
// the chosen hue cannot be recovered.
void ColorProfileEditor::ShowPanelColor(HexColor color, bool moveSliders) {
    // Moving a slider can call PanelFromSliders. Without this flag, the first one moved would
    // rebuild the colour from the new hue and the old saturation and value, overwriting the colour
    // being shown.
    updatingPanel_ = true;
    panelColor = color;
    hexInput->SetTextWithoutNotify(ColorMath::HexDigits(color));
    hexLabel->color = MenuSkin::Text;
    previewSwatch->color = ColorOf(color);
    if (moveSliders) {
        // Scales fractions to the slider range: pure green has hue 1/3, so the sliders go to 85,
        // 255 and 255.
        const glm::vec3 hsv = ColorMath::ToHsv(color) * 255.0f;
        for (size_t i = 0; i < 3; ++i) sliders[i]->SetValue(std::round(hsv[static_cast<int>(i)]));
    }
    // The numbers are read from the sliders after any move, so the two agree in both modes.
    for (size_t i = 0; i < 3; ++i) numberInputs[i]->SetTextWithoutNotify(std::to_string(static_cast<int>(sliders[i]->value())));
    updatingPanel_ = false;
}

// Invalid text leaves the panel as it was.
void ColorProfileEditor::PanelFromHex() {
    const auto hex = ColorMath::CheckHex(hexInput->text());
    if (hex) ShowPanelColor(HexColor::FromHexString("#" + *hex), true);
}

void ColorProfileEditor::PanelFromSliders() {
    if (updatingPanel_) return;
    ShowPanelColor(ColorMath::FromHsv({sliders[0]->value() / 255.0f, sliders[1]->value() / 255.0f, sliders[2]->value() / 255.0f}), false);
}

void ColorProfileEditor::CreateProfile(std::string name) {
    if (!colors) return;
    switch (ColorProfileFiles::Create(*colors, name)) {
        case ColorProfileFiles::CreateResult::Created:
            newProfileNameInput->SetTextWithoutNotify("");
            message->text.clear();
            // The index is looked up by name, so the new profile may land anywhere in the list.
            ShowProfile(colors->IndexOfProfile(name));
            break;
        case ColorProfileFiles::CreateResult::Exists: message->text = Translate("A profile of that name exists."); break;
        case ColorProfileFiles::CreateResult::InvalidName:
            // An empty name clears the message instead of showing an error. In both failure cases
            // the typed name stays in the field to be corrected.
            message->text = name.empty() ? "" : Translate("Names start with a letter: letters, digits, _ and - only.");
            break;
    }
}

void ColorProfileEditor::DeleteSelected() {
    if (!colors || ReadOnly()) return;
    // Goes to the default profile only if the deletion succeeded; otherwise the selection and rows
    // stay as they are.
    if (ColorProfileFiles::Delete(*colors, SelectedName())) ShowProfile(colors->IndexOfProfile(colors->defaultProfileName));
}

// Hides the window but keeps it, so the next OpenForProfile finds the same instance.
void ColorProfileEditor::Done() {
    ClosePanel();
    editorCanvas->SetActive(false);
    if (editedProfile && colors) {
        // The name and the settings object are both updated, so the player's profile does not keep
        // one profile's name with another's colours.
        editedProfile->colorProfileName.SetCurrentValue(SelectedName());
        editedProfile->colorSettings = colors->GetProfile(SelectedName());
    }
    // OpenForProfile forced the cursor on; this returns it to the player's setting, or leaves it
    // visible if that setting does not exist.
    engine::Cursor::SetVisible(!GameSettings::enableCursor || GameSettings::enableCursor->GetBoolValue());
}

}  // namespace zanvel
