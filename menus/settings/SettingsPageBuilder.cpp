/*
 * Turns a plan of option names into the objects of one settings page. BuildSettingsPage takes an
 * inactive object from CreatePageObject, adds the page component and passes it to
 * LayOutSettingsPage, which filters the options, builds a row for each and stores the pointers in
 * the page's lists. Two kinds of index run through those lists: bars and labels go by row, while
 * setting widgets go by the index of their table entry, unless the plan asks for a value label on
 * every row. PanelHeight sizes both the page object and its panel, so the two agree.
 */
#include "menus/settings/SettingsPageBuilder.h"

#include <algorithm>

#include "StrikeCore/GameSetting.h"
#include "engine/GameObject.h"
#include "menus/MenuServices.h"
#include "menus/MenuSkin.h"
#include "shell/SpriteAtlas.h"
#include "ui/CanvasGroup.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Selectable.h"
#include "ui/Text.h"

namespace zanvel {

namespace {

constexpr float RowPitch = 80;
constexpr float RowHeight = 66;
constexpr float TitleHeight = 84;
constexpr float Margin = 26;
constexpr float ScrollbarWidth = 28;
constexpr float WidgetRight = 40;  // from the row's right end to its widget's right end

// Makes a new sprite over the same texture area with its own border, leaving the atlas entry as it
// is.
engine::Sprite Sliced(const char* name, glm::vec4 border) {
    const engine::Sprite& s = SpriteAtlas::Shared("Menu").Get(name);
    return engine::Sprite::Create(s.texture(), s.rect(), s.pivot(), s.pixelsPerUnit(), border);
}

// With the default nine rows this is 84 + 9 * 80 + 2 * 26 = 856 units.
float PanelHeight(const SettingsPageLayout& layout) {
    return TitleHeight + static_cast<float>(layout.shownRows) * RowPitch + Margin * 2;
}

// `position` is the middle of the text box, so the values end at position.x + width / 2 whatever
// their length.
engine::ui::Text* AddValueText(engine::Transform* row, glm::vec2 position, float width, float fontSize) {
    engine::ui::Text* text = AddLabel(row, "Value", position, {width, RowHeight}, fontSize, MenuSkin::Text);
    text->alignment = engine::TextAlignment::Right;
    return text;
}

// A track with its fill and handle, reaching from `left` to `right` of the row.
engine::ui::Slider* AddSlider(engine::Transform* row, float left, float right, const engine::Sprite& track,
                              const engine::Sprite* fill, const engine::Sprite& handle, glm::vec2 handleSize, float height) {
    // The ends become a centre and a width: from 40 to 350 gives a track centred on 195 and 310
    // wide.
    engine::ui::Image* trackImage = AddImage(row, "Slider", track, {(left + right) / 2, 0}, {right - left, height}, true);
    auto* slider = trackImage->gameObject()->AddComponent<engine::ui::Slider>();
    // Keeps a toggle, whose range is 0 to 1, at one of its two ends, and a setting's slider on
    // integers.
    slider->wholeNumbers = true;
    // Toggles pass no fill, and their fillRect stays unset.
    if (fill) {
        engine::ui::Image* fillImage = AddImage(trackImage->transform(), "Fill", *fill, {0, 0}, {0, 0}, true);
        slider->fillRect = fillImage->rectTransform();
    }
    engine::ui::Image* handleImage = AddImage(trackImage->transform(), "Handle", handle, {0, 0}, handleSize, false);
    slider->handleRect = handleImage->rectTransform();
    return slider;
}

}  // namespace

engine::Sprite EditingRowSprite() { return Sliced("row_bar_editing", glm::vec4(22)); }
engine::Sprite PreviewFrameSprite() { return Sliced("page_frame_preview", glm::vec4(28)); }
engine::Sprite FocusedFrameSprite() { return Sliced("page_frame_focused", glm::vec4(28)); }

// The object is switched off before the page component is added, so the page is not active while
// its rows and widgets are still being connected.
engine::GameObject* CreatePageObject(engine::Transform* canvas, const SettingsPagePlan& plan, const SettingsPageLayout& layout) {
    engine::GameObject* object = engine::GameObject::Create(plan.name, canvas);
    object->SetActive(false);
    AddRect(object, layout.centre, {layout.width, PanelHeight(layout)});
    return object;
}

// Expects a newly added page. Bars, labels and row texts are appended to its lists, so a second
// call on the same page would put another set behind the first and break the match between list
// index and row.
void LayOutSettingsPage(BaseSettingMenu& page, const SettingsPagePlan& plan, const SettingsPageLayout& layout) {
    const MenuSkin& skin = MenuSkin::Shared();
    engine::Transform* root = page.gameObject()->transform();
    const glm::vec2 panelSize{layout.width, PanelHeight(layout)};
    AddImage(root, "Panel", skin.panel, {0, 0}, panelSize, true);
    page.panelImage = AddImage(root, "Frame", PreviewFrameSprite(), {0, 0}, panelSize, true);

    const float top = panelSize.y / 2;
    engine::ui::Text* title = AddLabel(root, "Title", {0, top - Margin - 28}, {panelSize.x - Margin * 2, 56}, 40, MenuSkin::Title);
    title->text = MenuServices::Current().Translate(plan.title);
    title->alignment = engine::TextAlignment::Left;

    // The options: the table's rows whose setting exists, the actions and the headers.
    std::vector<std::string> options;
    for (const std::string& option : plan.options) {
        const SettingRow* row = plan.rows ? BaseSettingMenu::FindRow(*plan.rows, option) : nullptr;
        // Only an entry that refers to a setting which cannot be found is dropped. Headers and
        // actions have no setting to look up and stay.
        if (row && row->setting && !row->Setting()) continue;
        options.push_back(option);
    }
    // The filtered list, not plan.options: entry i here must belong to Row i, backgroundObjects[i]
    // and textObjects[i].
    page.menuStrings = options;
    const int count = static_cast<int>(options.size());
    // The content is two rows taller than its options, so with nine shown rows seven options just
    // fill the view (9 * 80 = 720) and the eighth makes it scroll.
    const bool scrolls = count > 7;

    // The scroll view under the title; its content holds one row per option.
    const float viewHeight = static_cast<float>(layout.shownRows) * RowPitch;
    const float viewWidth = panelSize.x - Margin * 2;
    engine::GameObject* viewport = engine::GameObject::Create("Viewport", root);
    // In a panel 856 high, top is 428 and the view's centre is 428 - 84 - 26 - 360 = -42. It then
    // reaches from 318 down to -402, one margin above the panel's lower edge.
    AddRect(viewport, {0, top - TitleHeight - Margin - viewHeight / 2}, {viewWidth, viewHeight});
    viewport->AddComponent<engine::ui::Mask>()->showMaskGraphic = false;
    viewport->AddComponent<engine::ui::Image>()->color = {0, 0, 0, 0};
    auto* scroll = viewport->AddComponent<engine::ui::ScrollRect>();
    engine::GameObject* contentObject = engine::GameObject::Create("Content", viewport->transform());
    const float contentHeight = std::max(viewHeight, static_cast<float>(count + 2) * RowPitch);
    engine::ui::RectTransform* content = AddRect(contentObject, {0, 0}, {viewWidth, contentHeight});
    // Hung from the middle of the view's top edge, so the first row is at the top at rest and any
    // extra height extends downwards.
    content->anchorMin = content->anchorMax = content->pivot = glm::vec2(0.5f, 1.0f);
    scroll->content = content;
    scroll->viewport = viewport->GetComponent<engine::ui::RectTransform>();
    page.scrollRect = scroll;

    // A scrolling page gives up a strip on the right for the bar. At the default width the view is
    // 1028, the rows are 1000 wide and their centre moves to -14, which keeps their left ends at
    // the view's edge.
    const float rowWidth = viewWidth - (scrolls ? ScrollbarWidth : 0);
    const float rowX = -viewWidth / 2 + rowWidth / 2;
    const float rowRight = rowWidth / 2;
    const engine::Sprite switchTrack = Sliced("switch_track", {16, 16, 16, 16});
    const engine::Sprite sliderTrack = Sliced("slider_track", {8, 0, 8, 0});
    const engine::Sprite sliderFill = Sliced("slider_fill", {8, 0, 8, 0});
    const SpriteAtlas& atlas = SpriteAtlas::Shared("Menu");

    for (int i = 0; i < count; ++i) {
        const std::string& option = options[static_cast<size_t>(i)];
        // A header has to be listed in both plan.options and plan.separators, spelled the same; a
        // name in separators alone creates no row.
        const bool separator = std::find(plan.separators.begin(), plan.separators.end(), option) != plan.separators.end();
        engine::GameObject* rowObject = engine::GameObject::Create("Row" + std::to_string(i), content->transform());
        // Row centres are measured from the middle of the content. With 18 options the content is
        // 1600 high, so row 0 is at 760 and row 1 at 680.
        AddRect(rowObject, {rowX, contentHeight / 2 - RowPitch * (static_cast<float>(i) + 0.5f)}, {rowWidth, RowHeight});
        rowObject->GetComponent<engine::ui::RectTransform>()->anchorMin = {0.5f, 0.5f};
        engine::Transform* row = rowObject->transform();
        // A header still takes a null entry; without it the bars of the rows below would be off by
        // one.
        page.backgroundObjects.push_back(separator ? nullptr : AddImage(row, "Bar", skin.rowBar, {0, 0}, {rowWidth, RowHeight}, true));
        engine::ui::Text* label = AddLabel(row, "Label", {18, separator ? -6.0f : 0.0f}, {rowWidth - 60, RowHeight},
                                           separator ? layout.labelFontSize * 0.8f : layout.labelFontSize, MenuSkin::Text);
        label->alignment = engine::TextAlignment::Left;
        page.textObjects.push_back(label);
        if (separator) continue;

        const SettingRow* entry = plan.rows ? BaseSettingMenu::FindRow(*plan.rows, option) : nullptr;
        const float right = rowRight - WidgetRight;
        // Grows the list up to `index` and fills the gap with nulls. Entries left out of this page
        // therefore leave null places, and the later widgets keep their table index.
        auto place = [](auto& list, int index, auto* widget) {
            if (index >= static_cast<int>(list.size())) list.resize(static_cast<size_t>(index) + 1, nullptr);
            list[static_cast<size_t>(index)] = widget;
        };
        // Here the labels are stored by row number instead of table index, and the table's own
        // widgets are not built.
        if (plan.labelOnEveryRow) {
            engine::ui::Text* value = AddValueText(row, {right - 200, 0}, 400, layout.labelFontSize);
            place(page.valueLabels, i, value);
            page.rowTexts.emplace_back(value, i);
            continue;
        }
        // An action has no table entry and ends up with just its bar and label.
        if (!entry) continue;
        if (entry->widget == SettingRow::Widget::Toggle) {
            // A toggle is a slider with two positions. In a row 1000 wide `right` is 460, so the
            // track runs from 310 to 390 and the check mark is centred on 440.
            engine::ui::Slider* toggle = AddSlider(row, right - 150, right - 70, switchTrack, nullptr, atlas.Get("switch_knob"), {34, 34}, 34);
            toggle->minValue = 0;
            toggle->maxValue = 1;
            engine::ui::Image* check = AddImage(row, "Check", atlas.Get("check"), {right - 20, 0}, {36, 36}, false);
            check->color = MenuSkin::Title;
            place(page.toggleSliders, entry->index, toggle);
            place(page.toggleChecks, entry->index, check);
        } else if (entry->widget == SettingRow::Widget::Slider) {
            engine::ui::Slider* slider = AddSlider(row, right - 420, right - 110, sliderTrack, &sliderFill, atlas.Get("slider_handle"), {30, 30}, 14);
            // The range comes from the setting itself. Without one the slider keeps the range it
            // was created with.
            if (const StrikeCore::GameSetting* setting = entry->Setting()) {
                slider->minValue = static_cast<float>(setting->MinValue());
                slider->maxValue = static_cast<float>(setting->MaxValue());
            }
            engine::ui::Text* number = AddValueText(row, {right - 45, 0}, 90, layout.labelFontSize);
            place(page.valueSliders, entry->index, slider);
            place(page.sliderValueLabels, entry->index, number);
            // Pairs the text with its row, while the lists above are indexed by table entry; the
            // two numbers differ once headers or left out options come before the row.
            page.rowTexts.emplace_back(number, i);
        } else if (entry->widget == SettingRow::Widget::Label) {
            engine::ui::Text* value = AddValueText(row, {right - 200, 0}, 400, layout.labelFontSize);
            place(page.valueLabels, entry->index, value);
            page.rowTexts.emplace_back(value, i);
        }
    }

    if (scrolls) {
        // Inside the strip the rows left free: at the default width they end at 486, the view ends
        // at 514 and the bar is centred on 506.
        const float x = viewWidth / 2 - 8;
        page.scrollbar = AddScrollbar(viewport->transform(), {x, 0}, viewHeight, 120);
    }

    page.rowSprite = skin.rowBar;
    page.editingRowSprite = EditingRowSprite();
    page.defaultColor = MenuSkin::SelectedBar;
    page.highlightColor = MenuSkin::UnselectedBar;
    page.allowMultiLanguage = true;
}

}  // namespace zanvel
