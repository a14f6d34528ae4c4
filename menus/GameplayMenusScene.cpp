#include "menus/GameplayMenusScene.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "gameplay/GameManager.h"
#include "gameplay/GameplaySession.h"
#include "gameplay/PracticeSectionDisplay.h"
#include "gameplay/PracticeUI.h"
#include "highway/SongDetails.h"
#include "menus/BlurScaler.h"
#include "menus/CanvasFader.h"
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
// The smoothing time of the pause screen's fades: it is in or out in about a third of a second.
constexpr float PauseFadeTime = 0.08f;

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

    // The scene behind the pause screen, blurred and a little darkened, over the whole window.
    engine::GameObject* blurred = engine::GameObject::Create("Blur Behind", c);
    engine::ui::RectTransform* blurRect = AddRect(blurred, {0, 0}, {0, 0});
    blurRect->anchorMin = {0, 0};
    blurRect->anchorMax = {1, 1};
    auto* blurImage = blurred->AddComponent<engine::ui::RawImage>();
    blurImage->color = {0.72f, 0.74f, 0.80f, 1.0f};
    blurImage->raycastTarget = false;
    blurred->AddComponent<BlurScaler>()->receiver = blurImage;
    blurred->SetActive(false);
    // Added to the inactive object, so that it wakes, hidden, when the pause screen first shows.
    auto* blurFader = blurred->AddComponent<CanvasFader>();
    blurFader->startHidden = true;
    blurFader->fadeTime = PauseFadeTime;
    // The song's name and artist draw over the blurred scene, so that they can show while paused.
    SongDetails* details = SongDetails::Build(c);

    // The pause panel, and its questions asked over its middle.
    constexpr glm::vec2 PauseCentre{0, -50};
    ConfirmationMenu* confirm = BuildConfirmationDialog(c, PauseCentre);
    confirm->enableSelectionWithoutProfiles = true;

    // As many rows as the longest list of the mode the scene plays in.
    const GameplaySession* session = GameplaySession::Current();
    const bool practice = session && session->isPractice;
    size_t rows = PauseMenu::practiceMenuStrings.size();
    if (!practice) {
        rows = std::max({PauseMenu::setlistStrings.size(), PauseMenu::quickplayMultiplayer.size(), PauseMenu::quickplayStrings.size()});
    }
    ListMenuView pause = BuildListMenu(c, "Pause Menu", "PAUSED", static_cast<int>(rows), {.centre = PauseCentre, .width = 620, .rowHeight = 50, .withScrollbar = false});
    pause.root->SetActive(false);
    auto* menu = pause.root->AddComponent<PauseMenu>();
    pause.ConnectTo(*menu);
    menu->gameManager = &manager;
    menu->confirmMenu = confirm;
    menu->additionalMenuAssets = blurred;
    menu->additionalAssetsFader = blurFader;
    menu->songDetails = details;
    menu->fader = pause.root->AddComponent<CanvasFader>();
    menu->fader->startHidden = true;
    menu->fader->fadeTime = PauseFadeTime;
    menu->pausedText = pause.title;
    // The section (or, in practice, the loop points) stands in the title line, right of "PAUSED", so
    // nothing of the pause screen reaches up to the lyric lines over it.
    const float top = pause.root->GetComponent<engine::ui::RectTransform>()->sizeDelta.y / 2;
    engine::Transform* p = pause.root->transform();
    const auto rightLabel = [p](const char* name, float y, float height, float font, const engine::Color& colour) {
        engine::ui::Text* label = AddLabel(p, name, {130, y}, {300, height}, font, colour);
        label->alignment = engine::TextAlignment::Right;
        return label;
    };
    menu->scoreWarning = AddLabel(p, "Score Warning", {0, -top - 30}, {600, 34}, 24, MenuSkin::Title);
    menu->currentSectionTitle = rightLabel("Section Title", top - 36, 26, 20, MenuSkin::Tip);
    menu->currentSectionName = rightLabel("Section Name", top - 64, 32, 26, MenuSkin::Text);
    menu->APosText = rightLabel("A Position", top - 36, 30, 24, MenuSkin::Text);
    menu->BPosText = rightLabel("B Position", top - 66, 30, 24, MenuSkin::Text);
    menu->seekNavIcons = AddLabel(p, "Seek Icons", {0, -top - 64}, {600, 30}, 22, MenuSkin::Tip)->gameObject();
    menu->seekNavIcons->GetComponent<engine::ui::Text>()->text = "\u25C0  \u25B6";

    const PauseSettingsPages settings = BuildPauseSettingsPages(
        c,
        {.pauseMenu = pause.root,
         .restartRequired = [menu] { return menu->settingsChanged; },
         .setRestartRequired = [menu](bool changed) { menu->settingsChanged = changed; },
         .pausedText = pause.title},
        confirm);
    menu->openOptions = [settings] { OpenPauseOptions(settings); };
    menu->openSongSettings = [settings] { OpenSongSettings(settings); };

    const int sectionRows = 10;
    // Left of the highway, so the section previewed is seen playing on it.
    ListMenuView sections = BuildListMenu(c, "Practice Sections", "SECTION", sectionRows, {.centre = {-600, 0}, .width = 600, .rowHeight = 48});
    sections.root->SetActive(false);
    auto* sectionMenu = sections.root->AddComponent<PracticeSectionMenu>();
    sections.ConnectTo(*sectionMenu);
    sectionMenu->gameManager = &manager;
    sectionMenu->pauseMenu = menu;
    sectionMenu->pausedText = sections.title;
    menu->practiceSectionMenu = sectionMenu;

    if (practice) BuildPracticeDisplays(c, manager, *sectionMenu);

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
