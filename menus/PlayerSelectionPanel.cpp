/*
 * Lays out one seat's panel around a plain list menu and hands the menu component pointers to the
 * parts it later shows, hides or fills. BuildListMenu supplies the title, bars and row texts;
 * these rows move into a group of their own, while the ready header, page headers, notices and
 * modifier labels hang from the root beside it. Positions are measured from the panel's centre,
 * with y going up. The panel and its page objects are left hidden, and the object lists filled
 * here say what belongs to which page.
 */
#include "menus/PlayerSelectionPanel.h"

#include <string>

#include "engine/GameObject.h"
#include "menus/DifficultyDisplay.h"
#include "menus/MenuSkin.h"
#include "menus/ModifierFlowElement.h"
#include "menus/PlayerSelectionMenu.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace zanvel {

namespace {

// A row and its gap take 62 units. TitleHeight and Margin are not passed to BuildListMenu, so rowY
// below meets the real rows only while they agree with the layout that function uses.
constexpr float Width = 440, RowHeight = 56, RowGap = 6, HeaderHeight = 96, TitleHeight = 84, Margin = 26;
// A notice under the page header wraps onto a second line, clear of the scroll bar at the panel's right.
constexpr float NoticeWidth = Width - 2 * (Margin + 24), NoticeHeight = 52;
constexpr int Rows = 6;
constexpr int ModifierLabelCount = 10;
const engine::Color NoticeColour{1.0f, 0.45f, 0.40f, 1.0f};
const engine::Color TickColour{0.30f, 0.78f, 0.36f, 1.0f};
const engine::Color ReadyColour{0.40f, 0.90f, 0.45f, 1.0f};

engine::ui::Text* Label(engine::Transform* parent, const char* name, glm::vec2 at, glm::vec2 size, float font,
                        const engine::Color& colour, engine::TextAlignment alignment = engine::TextAlignment::Center) {
    engine::ui::Text* text = AddLabel(parent, name, at, size, font, colour);
    text->alignment = alignment;
    return text;
}

engine::ui::Text* Notice(engine::Transform* parent, const char* name, float y) {
    engine::ui::Text* text = Label(parent, name, {0, y}, {NoticeWidth, NoticeHeight}, 20, NoticeColour);
    text->wrap = true;
    return text;
}

}  // namespace

PlayerSelectionMenu* BuildPlayerSelectionPanel(engine::Transform* parent, int seat, glm::vec2 centre) {
    const MenuSkin& skin = MenuSkin::Shared();
    const std::string name = "Player " + std::to_string(seat + 1);
    ListMenuView view = BuildListMenu(parent, name.c_str(), name.c_str(), Rows,
                                      {.centre = centre, .width = Width, .rowHeight = RowHeight, .rowGap = RowGap,
                                       .fontSize = 28, .headerHeight = HeaderHeight});
    // Off before the menu component goes on, so its enabling step waits until the panel is shown,
    // when the fields set below are in place.
    view.root->SetActive(false);
    auto* panel = view.root->AddComponent<PlayerSelectionMenu>();
    view.ConnectTo(*panel);
    panel->playerIndex = seat;
    panel->playerName = view.title;
    engine::Transform* root = view.root->transform();
    const glm::vec2 panelSize = view.root->GetComponent<engine::ui::RectTransform>()->sizeDelta;
    const float top = panelSize.y / 2;
    // Both lines fit between title and rows: the header's 44 units span 88 to 132 below the top,
    // the notice's 52 span 143 to 195, and the first row starts at 206.
    const float firstLine = top - TitleHeight - 26, noticeLine = top - TitleHeight - 85;
    const float firstRowY = top - TitleHeight - HeaderHeight - Margin - RowHeight / 2;
    const auto rowY = [&](int row) { return firstRowY - (RowHeight + RowGap) * static_cast<float>(row); };

    // The rows with their highlight, and per row the instrument page's rating and the modifiers page's
    // tick: hidden together once the player is ready.
    engine::GameObject* buttons = engine::GameObject::Create("Buttons", root);
    // The group has the panel's centre and size, so places measured from the panel's centre hold
    // inside it too.
    AddRect(buttons, {0, 0}, panelSize);
    for (engine::ui::Image* bar : view.bars) bar->transform()->SetParent(buttons->transform(), false);
    for (engine::ui::Text* row : view.rows) row->transform()->SetParent(buttons->transform(), false);
    if (view.accent) view.accent->transform()->SetParent(buttons->transform(), false);
    panel->buttonsGroup = buttons;
    for (int i = 0; i < Rows; ++i) {
        // Taken from the real bar, not from rowY, so the rating and the tick follow the place and
        // width the list menu gave it.
        const glm::vec2 bar = view.bars[static_cast<size_t>(i)]->rectTransform()->anchoredPosition;
        const float barWidth = view.bars[static_cast<size_t>(i)]->rectTransform()->sizeDelta.x;
        DifficultyDisplay* rating = BuildDifficultyPie(buttons->transform(), {bar.x - barWidth / 2 + 30, bar.y}, 40);
        rating->gameObject()->SetActive(false);
        panel->difficultyIcons.push_back(rating);
        engine::ui::Image* tick = AddImage(buttons->transform(), "Tick", skin.markCheck, {bar.x + barWidth / 2 - 28, bar.y}, {40, 40});
        tick->color = TickColour;
        tick->gameObject()->SetActive(false);
        panel->modifierEnabledIcons.push_back(tick);
    }

    engine::GameObject* ready = engine::GameObject::Create("Ready Header", root);
    // Hangs from the root, not from the buttons group, so it can show while the rows are hidden.
    AddRect(ready, {0, rowY(1)}, {Width - 2 * Margin, 120});
    panel->ReadyText = Label(ready->transform(), "Ready", {0, 0}, {Width - 2 * Margin, 110}, 72, ReadyColour);
    ready->SetActive(false);
    panel->ReadyHeader = ready;

    // Confirm page: the part's difficulty and rating (or "No Part"), a notice under it, and the
    // modifiers in use below the four rows.
    panel->headerDifficultyIcon = BuildDifficultyPie(root, {-Width / 2 + Margin + 26, firstLine}, 44);
    // The label gives up 52 units of width to the rating; moving it right by half of that keeps
    // its right edge on the margin: 26 + 336 / 2 = 194 = 440 / 2 - 26.
    panel->difficultyHeaderX = 26;
    panel->difficultyHeaderText = Label(root, "Difficulty Header", {panel->difficultyHeaderX, firstLine}, {Width - 2 * Margin - 52, 44}, 32,
                                        MenuSkin::Title, engine::TextAlignment::Left);
    panel->notSupported = Notice(root, "Not Supported", noticeLine);
    // The modifier block takes the places of rows 4 and 5, counted from 0, so the confirm page has
    // room for four options: row 3 ends 448 units below the top and this header starts at 461.
    panel->headerTexts[0] = Label(root, "Modifiers Header", {0, rowY(4) + 6}, {Width - 2 * Margin, 30}, 22, MenuSkin::Tip,
                                  engine::TextAlignment::Left);
    engine::GameObject* group = engine::GameObject::Create("Modifier Group", root);
    panel->modifierGroup = AddRect(group, {0, rowY(5) - 10}, {Width - 2 * Margin, 74});
    for (int i = 0; i < ModifierLabelCount; ++i) panel->modifierElements.push_back(ModifierFlowElement::Build(group->transform()));
    panel->confirmPageObjects = {panel->headerDifficultyIcon->gameObject(), panel->difficultyHeaderText->gameObject(),
                                 panel->notSupported->gameObject(), panel->headerTexts[0]->gameObject(), group};

    // The other pages: a header each; the difficulty page's notice when the part has no difficulty.
    for (int page = 1; page < 4; ++page) {
        // The index is the SelectionPage value, 1 to 3; entry 0 was set above, and Ready has no
        // entry.
        panel->headerTexts[static_cast<size_t>(page)] =
            Label(root, "Page Header", {0, firstLine}, {Width - 2 * Margin, 44}, 32, MenuSkin::Title);
    }
    panel->noDifficultyText = Notice(root, "No Difficulty", noticeLine);
    panel->instrumentPageObjects = {panel->headerTexts[1]->gameObject()};
    panel->difficultyPageObjects = {panel->headerTexts[2]->gameObject(), panel->noDifficultyText->gameObject()};
    panel->modifierPageObjects = {panel->headerTexts[3]->gameObject()};
    // The confirm page's difficulty label and the three page headers stand on the same line and
    // would overlap if they started visible.
    for (const auto* objects : {&panel->confirmPageObjects, &panel->instrumentPageObjects, &panel->difficultyPageObjects,
                                &panel->modifierPageObjects}) {
        for (engine::GameObject* object : *objects) object->SetActive(false);
    }
    return panel;
}

}  // namespace zanvel
