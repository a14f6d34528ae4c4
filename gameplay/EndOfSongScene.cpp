/*
 * Builds the object tree of the results screen in code and hands the pieces to the components that
 * drive it. BuildEndOfSongScene makes the background, camera and canvas, then stores labels,
 * images and menus in the fields of an EndOfSong component. For the four seats it calls
 * BuildStatsBox, which fills a PlayerStatsBox and calls BuildPage for the scrolling pages. No
 * results are read here: it sets layout, looks and starting visibility. Positions are offsets from
 * the middle of the parent, so on the canvas x runs from -960 to 960.
 */
#include "gameplay/EndOfSongScene.h"

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "gameplay/DrumEndOfSongOptionsMenu.h"
#include "gameplay/EndOfSong.h"
#include "gameplay/PlayerStatsBox.h"
#include "gameplay/PlayerStatsRows.h"
#include "highway/HighwaySprites.h"
#include "menus/ButtonTips.h"
#include "menus/ConfirmationMenu.h"
#include "menus/EOSScreenshotNotification.h"
#include "menus/MenuBackground.h"
#include "menus/MenuServices.h"
#include "menus/MenuSkin.h"
#include "menus/ModifierFlowElement.h"
#include "menus/PlayerSelectionMenu.h"
#include "menus/PlayerSelectionPanel.h"
#include "menus/ScaleWorldSpaceCanvas.h"
#include "render/Camera.h"
#include "shell/SpriteAtlas.h"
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
constexpr int ModifierLabelCount = 8;

// The pictures of the instruments, by instrument: the guitar for the guitar parts, the bass for the
// bass parts, the kit for drums and the keys for keys.
std::vector<engine::Sprite> InstrumentPictures(const MenuSkin& skin) {
    using StrikeCore::Instrument;
    // The list is indexed by the enum's number and sized by GHLGuitarCoop, so that must stay the
    // highest of the values used as an index; a part not set below keeps the guitar.
    std::vector<engine::Sprite> pictures(static_cast<size_t>(Instrument::GHLGuitarCoop) + 1, skin.iconGuitar);
    for (Instrument part : {Instrument::Bass, Instrument::GHLBass}) pictures[static_cast<size_t>(part)] = skin.iconBass;
    pictures[static_cast<size_t>(Instrument::Drums)] = skin.iconDrums;
    pictures[static_cast<size_t>(Instrument::ProDrums)] = skin.iconDrums;
    pictures[static_cast<size_t>(Instrument::Keys)] = skin.iconKeys;
    return pictures;
}
// Which stats rows each of the first three pages shows, with the page titles that head them.
struct PageBlock {
    int page;
    int title;  // index into the page titles
    int firstRow, rowCount;
};
// The rows run on without a gap: 0-5, 6-9, 10-11 and 12-17, 18 in all. The indices go straight
// into the box's header and row arrays, so a changed count must move the firstRow of the blocks
// after it.
constexpr PageBlock PageBlocks[] = {{0, 0, 0, 6}, {1, 1, 6, 4}, {1, 2, 10, 2}, {2, 3, 12, 6}};

engine::ui::Text* Label(engine::Transform* parent, const char* name, glm::vec2 at, glm::vec2 size, float font,
                        const engine::Color& colour, engine::TextAlignment alignment = engine::TextAlignment::Center) {
    engine::ui::Text* text = AddLabel(parent, name, at, size, font, colour);
    text->alignment = alignment;
    return text;
}

// Pages lie one below another in the content, whose origin is the middle of the first page: page p
// covers y from 200 - 400p down to -200 - 400p. The three stats pages come from PageBlocks; the
// section page and the finish page are placed by hand after them.
void BuildPage(PlayerStatsBox& box, engine::Transform* content) {
    const float left = -BoxWidth / 2 + 30, right = BoxWidth / 2 - 30, width = BoxWidth - 60;
    for (const PageBlock& block : PageBlocks) {
        // 24 below the page's upper edge: 176 for page 0, -224 for page 1, -624 for page 2.
        const float pageTop = -PageHeight * static_cast<float>(block.page) + PageHeight / 2 - 24;
        // Title 2 shares its page with title 1, so it starts below that block: five pitches (the
        // title and four rows) plus 10 make 240. That puts it at -464 and its last row at -554,
        // still above the page's end at -600.
        const float offset = block.title == 2 ? (4 + 1) * RowPitch + 10 : 0;
        const float titleY = pageTop - offset;
        box.headerTexts[static_cast<size_t>(block.title)] =
            Label(content, "Page Title", {0, titleY}, {width, 40}, 28, MenuSkin::Title);
        for (int k = 0; k < block.rowCount; ++k) {
            const int row = block.firstRow + k;
            const float y = titleY - 44 - RowPitch * static_cast<float>(k);
            // The name takes the left 60% of the 380 wide row (-190 to 38) and the value the other
            // 40% (38 to 190), so the two meet without overlapping.
            box.statsNameTexts[static_cast<size_t>(row)] =
                Label(content, "Stat Name", {left + width * 0.3f, y}, {width * 0.6f, 40}, 24, MenuSkin::Tip, engine::TextAlignment::Left);
            box.statsValueTexts[static_cast<size_t>(row)] =
                Label(content, "Stat Value", {right - width * 0.2f, y}, {width * 0.4f, 40}, 26, MenuSkin::Text, engine::TextAlignment::Right);
        }
    }
    const MenuSkin& skin = MenuSkin::Shared();
    // Page 3 by the same sum as pageTop: -1200 + 200 - 24 = -1024. The seventh row then sits at
    // -1344, inside a page that ends at -1400.
    const float sectionsTop = -PageHeight * 3 + PageHeight / 2 - 24;
    box.headerTexts[4] = Label(content, "Page Title", {0, sectionsTop}, {width, 40}, 28, MenuSkin::Title);
    for (int j = 0; j < SectionRowCount; ++j) {
        const float y = sectionsTop - 44 - RowPitch * static_cast<float>(j);
        // The bar is made before its labels so that it lies behind them; it is 4 lower than the
        // pitch, which leaves a thin gap between rows.
        engine::ui::Image* bar = AddImage(content, "Section Bar", skin.rowBar, {0, y}, {width + 20, RowPitch - 4}, true);
        bar->color = {1, 1, 1, 0.08f};
        box.sectionBackgrounds.push_back(bar);
        // The four section lists are filled in step, so one index finds the bar, name, percent and
        // missed count of a row.
        box.sectionNames.push_back(Label(content, "Section", {left + width * 0.3f, y}, {width * 0.6f, 40}, 22, MenuSkin::Text, engine::TextAlignment::Left));
        box.sectionPercents.push_back(Label(content, "Percent", {right - width * 0.3f, y}, {width * 0.2f, 40}, 22, MenuSkin::Text, engine::TextAlignment::Right));
        // The missed count ends at the rows' right margin, clear of the panel's edge.
        box.sectionMissed.push_back(Label(content, "Missed", {right - width * 0.1f, y}, {width * 0.15f, 40}, 22, MenuSkin::Tip, engine::TextAlignment::Right));
    }
    box.sectionRowCount = SectionRowCount;
    // -1600 is the middle of the fifth page, so the text stands centred once the content is
    // scrolled by four pages.
    box.finishText = Label(content, "Finish", {0, -PageHeight * 4}, {width, 80}, 52, MenuSkin::Title);
}

// Builds one seat's panel and returns its box with the fields filled. The results and the player
// selection are siblings under the root, so either can be hidden while the other shows.
PlayerStatsBox* BuildStatsBox(engine::Transform* canvas, int seat) {
    const MenuSkin& skin = MenuSkin::Shared();
    engine::GameObject* root = engine::GameObject::Create("Player Stats " + std::to_string(seat + 1), canvas);
    // Seats 0 to 3 stand at x -720, -240, 240 and 720; a pitch of 480 with 440 wide panels leaves
    // 40 between neighbours.
    AddRect(root, {-720.0f + 480.0f * static_cast<float>(seat), -70}, {BoxWidth, BoxHeight});
    auto* box = root->AddComponent<PlayerStatsBox>();
    box->seatIndex = seat;
    // The results pages, and in their place during a player change the seat's selection panel.
    box->statsMenu = engine::GameObject::Create("Stats Menu", root->transform());
    AddRect(box->statsMenu, {0, 0}, {BoxWidth, BoxHeight});
    PlayerSelectionMenu* selection = BuildPlayerSelectionPanel(root->transform(), seat, {0, 40});
    // The link goes both ways: the selection knows the box it stands in for, and the box holds the
    // selection's object.
    selection->playerStatsMenu = box;
    box->playerSelectionMenu = selection->gameObject();
    engine::Transform* t = box->statsMenu->transform();
    AddImage(t, "Panel", skin.panel, {0, 0}, {BoxWidth, BoxHeight}, true);
    // Has to equal the height by which BuildPage stacks the pages, so that a scroll by this amount
    // lands on a page.
    box->scrollPageAmount = PageHeight;
    const float top = BoxHeight / 2;
    box->nameText = Label(t, "Name", {0, top - 40}, {BoxWidth - 40, 44}, 32, MenuSkin::Text);
    box->instrumentImage = AddImage(t, "Instrument", skin.iconGuitar, {-BoxWidth / 2 + 40, top - 100}, {48, 48});
    box->instrumentPictures = InstrumentPictures(skin);
    box->difficultyText = Label(t, "Difficulty", {-50, top - 80}, {200, 32}, 24, MenuSkin::Tip, engine::TextAlignment::Left);
    // Starts at x -190, across the instrument picture's place (-204 to -156), and overlaps the
    // difficulty, so it reads well only while those two are hidden.
    box->noPartText = Label(t, "No Part", {-90, top - 80}, {200, 32}, 24, MenuSkin::Tip, engine::TextAlignment::Left);
    const SpriteAtlas& hud = SpriteAtlas::Shared(HighwaySprites::Atlas);
    box->filledStar = hud.Get("star");
    box->emptyStar = hud.Get("starEmpty");
    for (size_t i = 0; i < box->starImages.size(); ++i) {
        box->starImages[i] = AddImage(t, "Star", box->emptyStar, {64.0f + 22.0f * static_cast<float>(i), top - 80}, {26, 26});
    }
    box->scoreText = Label(t, "Score", {-20, top - 122}, {280, 44}, 38, MenuSkin::Text, engine::TextAlignment::Left);
    box->accuracyText = Label(t, "Accuracy", {130, top - 122}, {140, 44}, 32, MenuSkin::Text, engine::TextAlignment::Right);
    // The full-combo mark: a gold plate with the words on it.
    engine::GameObject* badge = engine::GameObject::Create("Full Combo", t);
    // Covers the accuracy figure's place: 48 to 204 against 60 to 200 on the same height.
    AddRect(badge, {126, top - 122}, {156, 36});
    AddImage(badge->transform(), "Plate", skin.rowBar, {0, 0}, {156, 36}, true)->color = {1.0f, 0.76f, 0.22f, 1.0f};
    Label(badge->transform(), "Words", {0, 0}, {150, 34}, 18, MenuSkin::SelectedText)->text = "FULL COMBO";
    badge->SetActive(false);
    box->fullComboBadge = badge;
    engine::GameObject* modifiers = engine::GameObject::Create("Modifiers", t);
    box->modifierGroupTransform = AddRect(modifiers, {0, top - 158}, {BoxWidth - 40, 34});
    for (int i = 0; i < ModifierLabelCount; ++i) box->modifierElements.push_back(ModifierFlowElement::Build(modifiers->transform()));

    // The pages scroll inside a masked viewport below the header.
    engine::GameObject* viewport = engine::GameObject::Create("Viewport", t);
    AddRect(viewport, {0, top - 190 - PageHeight / 2}, {BoxWidth, PageHeight});
    auto* viewportImage = viewport->AddComponent<engine::ui::Image>();
    viewportImage->color = {0, 0, 0, 0};
    viewport->AddComponent<engine::ui::Mask>()->showMaskGraphic = false;
    engine::GameObject* content = engine::GameObject::Create("Content", viewport->transform());
    // As large as the viewport itself; the later pages hang out below its edge and are cut off by
    // the mask until the content moves up.
    box->scrollTransform = AddRect(content, {0, 0}, {BoxWidth, PageHeight});
    BuildPage(*box, content->transform());

    // The page arrows: the down arrow under the pages, the up arrow (turned over) between the modifiers
    // and the pages.
    box->scrollArrowUp = AddImage(t, "Arrow Up", skin.sortArrow, {0, top - 184}, {40, 40});
    box->scrollArrowUp->transform()->SetLocalEulerAngles({0, 0, 180});
    box->scrollArrowDown = AddImage(t, "Arrow Down", skin.sortArrow, {0, -top + 86}, {40, 40});

    // The Yes/No question, over the pages.
    box->menuObject = engine::GameObject::Create("Question", t);
    AddRect(box->menuObject, {0, -60}, {BoxWidth - 30, 260});
    engine::Transform* q = box->menuObject->transform();
    AddImage(q, "Panel", skin.panel, {0, 0}, {BoxWidth - 30, 260}, true);
    box->menuText = Label(q, "Question", {0, 80}, {BoxWidth - 70, 70}, 26, MenuSkin::Text);
    box->menuText->wrap = true;
    // Made before the two answers so that it lies behind their words, and placed at 25, where Yes
    // stands; No is 50 lower.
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
    // The results stand in front of the scene's main camera, which the score screenshot points at its
    // picture: the canvas is fitted to the window, or to the picture while one is taken.
    engine::GameObject* eye = engine::GameObject::Create("Results Camera");
    eye->SetTag("MainCamera");
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->clearFlags = engine::CameraClearFlags::Nothing;
    camera->cullingMask = 0;  // it only frames the canvas
    engine::ui::Canvas* canvas = ScaleWorldSpaceCanvas::CreateFittedCanvas("End Of Song Canvas", camera);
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
    // Seven star places on a strip; a gold star stands on each place earned.
    engine::ui::Image* strip = AddImage(c, "Stars Background", skin.tipsStrip, {660, 396}, {380, 50}, true);
    scene->starsBackground = strip->gameObject();
    const SpriteAtlas& hud = SpriteAtlas::Shared(HighwaySprites::Atlas);
    for (int i = 0; i < EndOfSong::StarCount; ++i) {
        // Seven places 50 apart run from -150 to 150, centred on the strip; another StarCount
        // needs another start. The gold star is 2 larger than the place under it, so it hides it.
        const float x = -150.0f + 50.0f * static_cast<float>(i);
        AddImage(strip->transform(), "Star Place", hud.Get("starEmpty"), {x, 0}, {44, 44});
        scene->starObjects[static_cast<size_t>(i)] = AddImage(strip->transform(), "Star", hud.Get("star"), {x, 0}, {46, 46})->gameObject();
    }
    scene->botSaveWarning = Label(c, "Save Notice", {660, 344}, {560, 34}, 26, MenuSkin::Title, engine::TextAlignment::Right);
    // Shares its place with the save notice, so only one of the two can be read at a time.
    scene->savingText = Label(c, "Saving", {660, 344}, {560, 34}, 26, MenuSkin::Tip, engine::TextAlignment::Right);
    // The winner's word and name lie over the band score and the star strip, so the versus result
    // takes their place rather than joining them.
    scene->versusTrophy = Label(c, "Winner", {660, 440}, {520, 60}, 48, MenuSkin::Title, engine::TextAlignment::Right)->gameObject();
    scene->versusTrophy->GetComponent<engine::ui::Text>()->text = "WINNER";
    scene->versusTrophy->SetActive(false);
    scene->winnerName = Label(c, "Winner Name", {660, 390}, {520, 44}, 36, MenuSkin::Text, engine::TextAlignment::Right);

    for (int seat = 0; seat < 4; ++seat) scene->statsBoxes[static_cast<size_t>(seat)] = BuildStatsBox(c, seat);

    scene->nextSong = Label(c, "Next Song", {0, -448}, {1800, 36}, 28, MenuSkin::Text);
    engine::GameObject* tips = engine::GameObject::Create("Tips", c);
    AddRect(tips, {0, -500}, {1920, 52});
    const auto tip = [&](ButtonTip button, const char* key) {
        // The tips are all made at the strip's middle, so their spacing is not decided here.
        return BuildButtonTip(tips->transform(), {0, 0}, button, MenuServices::Current().Translate(key)).root;
    };
    // Named fields must stay in the order the struct declares them. Orange appears twice, as
    // Random Song and as Options, for two uses of one button.
    scene->hints = {.continueTip = tip(ButtonTip::Green, "Continue"),
                    .yellowTip = tip(ButtonTip::Yellow, "Replay"),
                    .blueTip = tip(ButtonTip::Blue, "Practice"),
                    .orangeTip = tip(ButtonTip::Orange, "Random Song"),
                    .selectTip = tip(ButtonTip::Select, "Save Screenshot"),
                    .drumOrangeTip = tip(ButtonTip::Orange, "Options")};
    scene->versionNumber = Label(c, "Version", {800, 515}, {280, 30}, 20, MenuSkin::Tip, engine::TextAlignment::Right);

    ListMenuView drums = BuildListMenu(c, "Drum Options", "", 4, {.centre = {0, 0}, .width = 620, .withScrollbar = false});
    // Switched off before the component is added, so the menu starts on an inactive object; the
    // confirmation below does the same.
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
    // The panel sprite is dropped again, which leaves a plain white sheet at half opacity over the
    // whole canvas.
    scene->screenshotFlash->sprite.reset();
    scene->screenshotFlash->color = {1, 1, 1, 0.5f};
    scene->screenshotFlash->gameObject()->SetActive(false);
    // The screenshot notice: its title over the saved picture, in the bottom right corner.
    engine::GameObject* notice = engine::GameObject::Create("Screenshot Notice", c);
    AddRect(notice, {700, -330}, {420, 290});
    AddImage(notice->transform(), "Panel", skin.panel, {0, 0}, {420, 290}, true);
    auto* notification = notice->AddComponent<EOSScreenshotNotification>();
    notification->title = Label(notice->transform(), "Title", {0, 115}, {380, 40}, 28, MenuSkin::Title);
    engine::GameObject* picture = engine::GameObject::Create("Picture", notice->transform());
    // 384 x 216 keeps the 16:9 shape of the canvas; its upper edge at 86 stays clear of the title,
    // which ends at 95.
    AddRect(picture, {0, -22}, {384, 216});
    notification->image = picture->AddComponent<engine::ui::RawImage>();
    notice->SetActive(false);
    scene->screenshotNotification = notification;
}

}  // namespace zanvel
