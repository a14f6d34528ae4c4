#include "gameplay/EndOfSongScene.h"

#include <string>

#include "engine/GameObject.h"
#include "gameplay/DrumEndOfSongOptionsMenu.h"
#include "gameplay/EndOfSong.h"
#include "gameplay/PlayerStatsBox.h"
#include "gameplay/PlayerStatsRows.h"
#include "menus/ConfirmationMenu.h"
#include "menus/MenuBackground.h"
#include "menus/MenuSkin.h"
#include "ui/Canvas.h"
#include "ui/CanvasGroup.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace zanvel {

namespace {
constexpr float BoxWidth = 440;
constexpr float BoxHeight = 690;
constexpr float PageHeight = 400;  // the stats viewport, one page
constexpr float RowPitch = 46;
constexpr int SectionRowCount = 7;
// Which stats rows each of the first three pages shows, with the page titles that head them.
struct PageBlock {
    int page;
    int title;  // index into the page titles
    int firstRow, rowCount;
};
constexpr PageBlock PageBlocks[] = {{0, 0, 0, 6}, {1, 1, 6, 4}, {1, 2, 10, 2}, {2, 3, 12, 6}};

engine::ui::Text* Label(engine::Transform* parent, const char* name, glm::vec2 at, glm::vec2 size, float font,
                        const engine::Color& colour, engine::TextAlignment alignment = engine::TextAlignment::Center) {
    engine::ui::Text* text = AddLabel(parent, name, at, size, font, colour);
    text->alignment = alignment;
    return text;
}

void BuildPage(PlayerStatsBox& box, engine::Transform* content) {
    const float left = -BoxWidth / 2 + 30, right = BoxWidth / 2 - 30, width = BoxWidth - 60;
    for (const PageBlock& block : PageBlocks) {
        const float pageTop = -PageHeight * static_cast<float>(block.page) + PageHeight / 2 - 24;
        const float offset = block.title == 2 ? (4 + 1) * RowPitch + 10 : 0;
        const float titleY = pageTop - offset;
        box.headerTexts[static_cast<size_t>(block.title)] =
            Label(content, "Page Title", {0, titleY}, {width, 40}, 28, MenuSkin::Title);
        for (int k = 0; k < block.rowCount; ++k) {
            const int row = block.firstRow + k;
            const float y = titleY - 44 - RowPitch * static_cast<float>(k);
            box.statsNameTexts[static_cast<size_t>(row)] =
                Label(content, "Stat Name", {left + width * 0.3f, y}, {width * 0.6f, 40}, 24, MenuSkin::Tip, engine::TextAlignment::Left);
            box.statsValueTexts[static_cast<size_t>(row)] =
                Label(content, "Stat Value", {right - width * 0.2f, y}, {width * 0.4f, 40}, 26, MenuSkin::Text, engine::TextAlignment::Right);
        }
    }
    const MenuSkin& skin = MenuSkin::Shared();
    const float sectionsTop = -PageHeight * 3 + PageHeight / 2 - 24;
    box.headerTexts[4] = Label(content, "Page Title", {0, sectionsTop}, {width, 40}, 28, MenuSkin::Title);
    for (int j = 0; j < SectionRowCount; ++j) {
        const float y = sectionsTop - 44 - RowPitch * static_cast<float>(j);
        engine::ui::Image* bar = AddImage(content, "Section Bar", skin.rowBar, {0, y}, {width + 20, RowPitch - 4}, true);
        bar->color = {1, 1, 1, 0.08f};
        box.sectionBackgrounds.push_back(bar);
        box.sectionNames.push_back(Label(content, "Section", {left + width * 0.3f, y}, {width * 0.6f, 40}, 22, MenuSkin::Text, engine::TextAlignment::Left));
        box.sectionPercents.push_back(Label(content, "Percent", {right - width * 0.3f, y}, {width * 0.2f, 40}, 22, MenuSkin::Text, engine::TextAlignment::Right));
        box.sectionMissed.push_back(Label(content, "Missed", {right - width * 0.05f, y}, {width * 0.15f, 40}, 22, MenuSkin::Tip, engine::TextAlignment::Right));
    }
    box.sectionRowCount = SectionRowCount;
    box.finishText = Label(content, "Finish", {0, -PageHeight * 4}, {width, 80}, 52, MenuSkin::Title);
}

PlayerStatsBox* BuildStatsBox(engine::Transform* canvas, int seat) {
    const MenuSkin& skin = MenuSkin::Shared();
    engine::GameObject* root = engine::GameObject::Create("Player Stats " + std::to_string(seat + 1), canvas);
    AddRect(root, {-720.0f + 480.0f * static_cast<float>(seat), -70}, {BoxWidth, BoxHeight});
    engine::Transform* t = root->transform();
    AddImage(t, "Panel", skin.panel, {0, 0}, {BoxWidth, BoxHeight}, true);
    auto* box = root->AddComponent<PlayerStatsBox>();
    box->seatIndex = seat;
    box->scrollPageAmount = PageHeight;
    const float top = BoxHeight / 2;
    box->nameText = Label(t, "Name", {0, top - 40}, {BoxWidth - 40, 44}, 32, MenuSkin::Text);
    box->difficultyText = Label(t, "Difficulty", {-90, top - 80}, {200, 32}, 24, MenuSkin::Tip, engine::TextAlignment::Left);
    box->noPartText = Label(t, "No Part", {-90, top - 80}, {200, 32}, 24, MenuSkin::Tip, engine::TextAlignment::Left);
    box->starsText = Label(t, "Stars", {100, top - 80}, {200, 32}, 26, MenuSkin::Title, engine::TextAlignment::Right);
    box->scoreText = Label(t, "Score", {-60, top - 122}, {280, 44}, 38, MenuSkin::Text, engine::TextAlignment::Left);
    box->accuracyText = Label(t, "Accuracy", {130, top - 122}, {140, 44}, 32, MenuSkin::Text, engine::TextAlignment::Right);
    box->fullComboBadge = Label(t, "Full Combo", {130, top - 122}, {140, 44}, 28, MenuSkin::Title, engine::TextAlignment::Right);
    box->fullComboBadge->text = "FC";
    box->fullComboBadge->gameObject()->SetActive(false);
    box->modifiersText = Label(t, "Modifiers", {0, top - 160}, {BoxWidth - 40, 28}, 20, MenuSkin::Tip);

    // The pages scroll inside a masked viewport below the header.
    engine::GameObject* viewport = engine::GameObject::Create("Viewport", t);
    AddRect(viewport, {0, top - 190 - PageHeight / 2}, {BoxWidth, PageHeight});
    auto* viewportImage = viewport->AddComponent<engine::ui::Image>();
    viewportImage->color = {0, 0, 0, 0};
    viewport->AddComponent<engine::ui::Mask>()->showMaskGraphic = false;
    engine::GameObject* content = engine::GameObject::Create("Content", viewport->transform());
    box->scrollTransform = AddRect(content, {0, 0}, {BoxWidth, PageHeight});
    BuildPage(*box, content->transform());

    box->scrollArrowUp = AddImage(t, "Arrow Up", skin.rowAccent, {0, top - 182}, {60, 6}, true);
    box->scrollArrowDown = AddImage(t, "Arrow Down", skin.rowAccent, {0, -top + 86}, {60, 6}, true);

    // The Yes/No question, over the pages.
    box->menuObject = engine::GameObject::Create("Question", t);
    AddRect(box->menuObject, {0, -60}, {BoxWidth - 30, 260});
    engine::Transform* q = box->menuObject->transform();
    AddImage(q, "Panel", skin.panel, {0, 0}, {BoxWidth - 30, 260}, true);
    box->menuText = Label(q, "Question", {0, 80}, {BoxWidth - 70, 70}, 26, MenuSkin::Text);
    box->menuText->wrap = true;
    engine::ui::Image* marker = AddImage(q, "Selection", skin.rowBar, {0, 25}, {BoxWidth - 90, 46}, true);
    marker->color = MenuSkin::SelectedBar;
    box->selectionTransform = marker->rectTransform();
    box->menuOptions[0] = Label(q, "Yes", {0, 25}, {BoxWidth - 90, 46}, 28, MenuSkin::Text);
    box->menuOptions[1] = Label(q, "No", {0, -25}, {BoxWidth - 90, 46}, 28, MenuSkin::Text);
    box->notSupportedText = Label(q, "Not Supported", {0, -90}, {BoxWidth - 70, 40}, 20, MenuSkin::Title);
    box->highlightColor = MenuSkin::SelectedText;
    box->defaultColor = MenuSkin::Text;
    box->menuObject->SetActive(false);
    return box;
}
}  // namespace

void BuildEndOfSongScene() {
    const MenuSkin& skin = MenuSkin::Shared();
    BuildMenuBackground();
    engine::ui::Canvas* canvas = CreateMenuCanvas("End Of Song Canvas");
    engine::Transform* c = canvas->transform();
    // The menu background shows through, dimmed so the header and the rows between the panels read.
    AddDim(c, "Backdrop", {0.035f, 0.04f, 0.06f, 0.62f});

    engine::GameObject* object = engine::GameObject::Create(EndOfSong::ObjectName, c);
    auto* scene = object->AddComponent<EndOfSong>();
    scene->icon = AddImage(c, "Icon", skin.pieWell, {-860, 440}, {120, 120}, false);
    scene->songName = Label(c, "Song Name", {-250, 468}, {1060, 64}, 54, MenuSkin::Title, engine::TextAlignment::Left);
    scene->artistName = Label(c, "Artist", {-250, 414}, {1060, 44}, 34, MenuSkin::Text, engine::TextAlignment::Left);
    scene->charterName = Label(c, "Charter", {-250, 374}, {1060, 32}, 24, MenuSkin::Tip, engine::TextAlignment::Left);
    scene->score = Label(c, "Band Score", {660, 462}, {520, 72}, 64, MenuSkin::Text, engine::TextAlignment::Right);
    scene->starsBackground = AddImage(c, "Stars Background", skin.tipsStrip, {660, 396}, {380, 50}, true)->gameObject();
    for (int i = 0; i < EndOfSong::StarCount; ++i) {
        engine::ui::Text* star = Label(c, "Star", {510.0f + 50.0f * static_cast<float>(i), 396}, {48, 48}, 40, MenuSkin::Title);
        star->text = "\u2605";
        scene->starObjects[static_cast<size_t>(i)] = star->gameObject();
    }
    scene->botSaveWarning = Label(c, "Save Notice", {660, 344}, {560, 34}, 26, MenuSkin::Title, engine::TextAlignment::Right);
    scene->savingText = Label(c, "Saving", {660, 344}, {560, 34}, 26, MenuSkin::Tip, engine::TextAlignment::Right);
    scene->versusTrophy = Label(c, "Winner", {660, 440}, {520, 60}, 48, MenuSkin::Title, engine::TextAlignment::Right)->gameObject();
    scene->versusTrophy->GetComponent<engine::ui::Text>()->text = "WINNER";
    scene->versusTrophy->SetActive(false);
    scene->winnerName = Label(c, "Winner Name", {660, 390}, {520, 44}, 36, MenuSkin::Text, engine::TextAlignment::Right);

    for (int seat = 0; seat < 4; ++seat) scene->statsBoxes[static_cast<size_t>(seat)] = BuildStatsBox(c, seat);

    scene->nextSong = Label(c, "Next Song", {0, -448}, {1800, 36}, 28, MenuSkin::Text);
    scene->hints = Label(c, "Hints", {0, -500}, {1800, 34}, 24, MenuSkin::Tip);
    scene->versionNumber = Label(c, "Version", {800, 515}, {280, 30}, 20, MenuSkin::Tip, engine::TextAlignment::Right);

    ListMenuView drums = BuildListMenu(c, "Drum Options", "", 4, {.centre = {0, 0}, .width = 620, .withScrollbar = false});
    drums.root->SetActive(false);
    auto* drumMenu = drums.root->AddComponent<DrumEndOfSongOptionsMenu>();
    drums.ConnectTo(*drumMenu);
    drumMenu->endOfSong = scene;
    scene->drumsOptionsMenu = drumMenu;

    ListMenuView dialog = BuildListMenu(c, "Confirmation", "", 2, {.centre = {0, 60}, .width = 820, .withScrollbar = false});
    dialog.root->SetActive(false);
    auto* confirm = dialog.root->AddComponent<ConfirmationMenu>();
    dialog.ConnectTo(*confirm);
    confirm->messageTitleText = dialog.title;
    scene->confirmMenu = confirm;

    scene->screenshotFlash = AddImage(c, "Flash", skin.panel, {0, 0}, {1920, 1080}, false);
    scene->screenshotFlash->sprite.reset();
    scene->screenshotFlash->color = {1, 1, 1, 0.5f};
    scene->screenshotFlash->gameObject()->SetActive(false);
    scene->screenshotNotification = Label(c, "Screenshot Notice", {640, -380}, {600, 70}, 24, MenuSkin::Text, engine::TextAlignment::Right);
    scene->screenshotNotification->wrap = true;
    scene->screenshotNotification->gameObject()->SetActive(false);
}

}  // namespace zanvel
