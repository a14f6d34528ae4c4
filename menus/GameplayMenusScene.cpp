#include "menus/GameplayMenusScene.h"

#include "engine/GameObject.h"
#include "gameplay/GameManager.h"
#include "gameplay/GameplaySession.h"
#include "gameplay/PracticeSectionDisplay.h"
#include "gameplay/PracticeUI.h"
#include "menus/ConfirmationMenu.h"
#include "menus/MenuSkin.h"
#include "menus/PauseMenu.h"
#include "menus/PracticeSectionMenu.h"
#include "menus/settings/PauseSettingsPages.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace zanvel {

namespace {
constexpr int PracticeRowCount = 6;

void BuildPracticeDisplays(engine::Transform* canvas, GameManager& manager, PracticeSectionMenu& sectionMenu) {
    const MenuSkin& skin = MenuSkin::Shared();
    engine::GameObject* panel = engine::GameObject::Create("Practice", canvas);
    AddRect(panel, {-760, 140}, {360, 330});
    AddImage(panel->transform(), "Panel", skin.panel, {0, 0}, {360, 330}, true);
    auto* practice = panel->AddComponent<PracticeUI>();
    practice->gameManager = &manager;
    practice->makeRow = [t = panel->transform()](int index) {
        const float y = 125.0f - 50.0f * static_cast<float>(index);
        PracticeUI::Row row;
        row.background = AddImage(t, "Row", MenuSkin::Shared().rowBar, {0, y}, {330, 46}, true);
        row.background->color = {1, 1, 1, 0.08f};
        row.name = AddLabel(t, "Name", {-60, y}, {190, 40}, 24, MenuSkin::Tip);
        row.name->alignment = engine::TextAlignment::Left;
        row.value = AddLabel(t, "Value", {85, y}, {140, 40}, 26, MenuSkin::Text);
        row.value->alignment = engine::TextAlignment::Right;
        return row;
    };
    engine::ui::Text* name = AddLabel(canvas, "Practice Section", {0, 470}, {1200, 60}, 44, MenuSkin::Title);
    auto* display = name->gameObject()->AddComponent<PracticeSectionDisplay>();
    display->sectionDisplay = name;
    display->gameManager = &manager;
    practice->sectionDisplay = display;
    manager.practiceUI = practice;
    sectionMenu.practiceHUD = panel;
}
}  // namespace

PauseMenu* BuildGameplayMenus(GameManager& manager) {
    engine::ui::Canvas* canvas = CreateMenuCanvas("Gameplay Menus");
    canvas->sortingOrder = 20;
    engine::Transform* c = canvas->transform();

    ConfirmationMenu* confirm = BuildConfirmationDialog(c);
    confirm->enableSelectionWithoutProfiles = true;

    const int rows = static_cast<int>(PauseMenu::practiceMenuStrings.size());
    ListMenuView pause = BuildListMenu(c, "Pause Menu", "PAUSED", rows, {.centre = {0, 20}, .width = 620, .rowHeight = 50, .withScrollbar = false});
    pause.root->SetActive(false);
    auto* menu = pause.root->AddComponent<PauseMenu>();
    pause.ConnectTo(*menu);
    menu->gameManager = &manager;
    menu->confirmMenu = confirm;
    menu->pausedText = pause.title;
    const float right = 330;
    menu->scoreWarning = AddLabel(pause.root->transform(), "Score Warning", {0, -right - 60}, {600, 34}, 24, MenuSkin::Title);
    menu->currentSectionTitle = AddLabel(pause.root->transform(), "Section Title", {0, right + 70}, {600, 30}, 22, MenuSkin::Tip);
    menu->currentSectionName = AddLabel(pause.root->transform(), "Section Name", {0, right + 40}, {600, 34}, 28, MenuSkin::Text);
    menu->APosText = AddLabel(pause.root->transform(), "A Position", {-150, right + 40}, {280, 34}, 26, MenuSkin::Text);
    menu->BPosText = AddLabel(pause.root->transform(), "B Position", {150, right + 40}, {280, 34}, 26, MenuSkin::Text);
    menu->seekNavIcons = AddLabel(pause.root->transform(), "Seek Icons", {0, right + 4}, {600, 30}, 22, MenuSkin::Tip)->gameObject();
    menu->seekNavIcons->GetComponent<engine::ui::Text>()->text = "\u25C0  \u25B6";

    const PauseSettingsPages settings = BuildPauseSettingsPages(
        c,
        {.pauseMenu = pause.root,
         .restartRequired = [menu] { return menu->settingsChanged; },
         .setRestartRequired = [menu](bool changed) { menu->settingsChanged = changed; },
         .pausedText = pause.title},
        confirm);
    menu->openOptions = [settings] { OpenPauseOptions(settings); };

    const int sectionRows = 10;
    ListMenuView sections = BuildListMenu(c, "Practice Sections", "SECTION", sectionRows, {.centre = {0, 0}, .width = 760, .rowHeight = 48});
    sections.root->SetActive(false);
    auto* sectionMenu = sections.root->AddComponent<PracticeSectionMenu>();
    sections.ConnectTo(*sectionMenu);
    sectionMenu->gameManager = &manager;
    sectionMenu->pauseMenu = menu;
    sectionMenu->pausedText = sections.title;
    menu->practiceSectionMenu = sectionMenu;

    const GameplaySession* session = GameplaySession::Current();
    if (session && session->isPractice) BuildPracticeDisplays(c, manager, *sectionMenu);

    manager.openPauseMenu = [menu](PlayerSlot* slot) {
        // The seat that paused drives the menu; a pause without one (focus lost) is open to every seat.
        menu->ownerSlot = slot;
        menu->ShowPauseMenu();
    };
    manager.closePauseMenu = [menu, confirm] {
        menu->HidePauseMenu();
        confirm->gameObject()->SetActive(false);
    };
    manager.openPracticeSectionMenu = [sectionMenu] { sectionMenu->gameObject()->SetActive(true); };
    // Questions are asked over every menu of the scene.
    confirm->transform()->SetAsLastSibling();
    return menu;
}

}  // namespace zanvel
