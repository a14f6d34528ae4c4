/*
 * Builds the whole song select screen in code: helpers create the parts, and BuildSongSelect
 * places them and wires their pointers into one SongSelect component. Coordinates are canvas units
 * with the origin in the middle and y upward, on a 1920 by 1080 screen. The order of building
 * matters: later siblings draw over earlier ones, and the option menus copy pointers, such as the
 * set list's, that must already be set on the screen. Overlays are created inactive, so that their
 * start-up waits until they are opened.
 */
#include "menus/SongSelectScreen.h"

#include <string>
#include <string_view>
#include <tuple>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "menus/ButtonTips.h"
#include "menus/CanvasFader.h"
#include "menus/ConfirmationMenu.h"
#include "menus/DifficultyDisplay.h"
#include "menus/DrumSongOptionsMenu.h"
#include "menus/FilterDisplayPanel.h"
#include "menus/Marquees.h"
#include "menus/MenuBackground.h"
#include "menus/MenuServices.h"
#include "menus/ScoringPanel.h"
#include "menus/SongOptions.h"
#include "menus/SongSelectSearch.h"
#include "menus/MenuSkin.h"
#include "menus/SectionBrowser.h"
#include "menus/SetlistMenu.h"
#include "menus/SongSelect.h"
#include "ui/BlurBehind.h"
#include "ui/CanvasGroup.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace zanvel {

namespace {

// A row and its gap take 61 units, so 14 rows need 854, and the list panel with its margin of 40
// is 894 high. Around its centre at -27 it runs from -474 to 420. Changing the row count or height
// moves these edges towards the header and the tips line.
constexpr int kRows = 14;
constexpr float kRowHeight = 58, kRowGap = 3, kListWidth = 980;
// The list panel stands between the filter header above it and the tips line along the bottom.
constexpr glm::vec2 kListCentre{-380, -27};
constexpr float kHeaderBottom = 426;
constexpr glm::vec2 kDetailsCentre{560, 1};
constexpr float kDetailsHeight = 960;
constexpr float kArtSize = 420;
// The strip is 52 high, so its top lies at -482, 8 units below the list panel and 3 below the
// details panel.
constexpr float kTipsY = -508;

// Builds one row at height `y` and returns the handles to its widgets. The star count, percentage
// and star are held twice, by the returned row and by the SongSelectPanel on its background, so
// replacing one of these widgets means updating both.
SongListRow BuildRow(engine::Transform* parent, int index, float y) {
    const MenuSkin& skin = MenuSkin::Shared();
    const std::string n = std::to_string(index);
    SongListRow row;
    row.background = AddImage(parent, "Row" + n, skin.rowBar, {0, y}, {kListWidth, kRowHeight}, true);
    engine::Transform* t = row.background->transform();
    // The title and artist lines end before the score marks; their frames are a little taller than
    // their text, so that accents and descenders stay whole.
    std::tie(row.title, row.titleScroller) = AddMarqueeLabel(t, "Title", {-60, 9}, {kListWidth - 250, 38}, 26, MenuSkin::Text);
    std::tie(row.subtitle, row.subtitleScroller) = AddMarqueeLabel(t, "Subtitle", {-60, -14}, {kListWidth - 250, 28}, 18, MenuSkin::Tip);
    // With a half width of 490 the star lies at 366, its count at 394 and the percentage at 446.
    // The title is 730 wide around -60 and ends at 305, clear of the star's left edge at 353.
    row.label3 = AddLabel(t, "Stars", {kListWidth / 2 - 96, 0}, {40, 30}, 22, MenuSkin::Text);
    row.label4 = AddLabel(t, "Percent", {kListWidth / 2 - 44, 0}, {70, 30}, 22, MenuSkin::Text);
    row.image3 = AddImage(t, "Star", skin.markStar, {kListWidth / 2 - 124, 0}, {26, 26}, false);
    // A full combo shows its badge where the percentage would be.
    engine::ui::Image* fullCombo = AddImage(t, "FullCombo", skin.markFullCombo, {kListWidth / 2 - 44, 0}, {58, 36}, false);
    fullCombo->color = MenuSkin::Title;
    engine::ui::Text* fullComboLetters = AddLabel(fullCombo->transform(), "Letters", {0, 0}, {58, 36}, 20, MenuSkin::SelectedText);
    fullComboLetters->alignment = engine::TextAlignment::Center;
    fullComboLetters->text = "<b>FC</b>";
    row.arrow = AddImage(t, "Arrow", skin.rowAccent, {-kListWidth / 2 + 22, 0}, {16, 30}, false);
    row.panel = row.background->gameObject()->AddComponent<SongSelectPanel>();
    row.panel->starCount = row.label3;
    row.panel->percentText = row.label4;
    row.panel->star = row.image3;
    row.panel->FCImage = fullCombo;
    return row;
}

engine::ui::Text* DetailLine(engine::Transform* parent, const char* name, float y, float size, const engine::Color& c) {
    engine::ui::Text* label = AddLabel(parent, name, {0, y}, {kArtSize + 60, size + 10}, size, c);
    label->alignment = engine::TextAlignment::Center;
    return label;
}

std::string Translate(std::string_view key) { return MenuServices::Current().Translate(key); }

// An empty `key` leaves the text unset instead of asking for a translation; that is how labels are
// made whose words a component fills in later, such as those of the search panel.
engine::ui::Text* Label(engine::Transform* parent, const char* name, glm::vec2 position, glm::vec2 size, float fontSize,
                        const engine::Color& colour, std::string_view key, engine::TextAlignment alignment = engine::TextAlignment::Center) {
    engine::ui::Text* label = AddLabel(parent, name, position, size, fontSize, colour);
    label->alignment = alignment;
    if (!key.empty()) label->text = Translate(key);
    return label;
}

// Dims everything behind an overlay whose root stands at `centre`, so that the panel reads clearly.
void AddBackdrop(engine::Transform* overlay, glm::vec2 centre) {
    // Moved to the start of the sibling list so that it draws behind the overlay's other children,
    // even those created before it, as in BuildOverlayList.
    AddBlurredDim(overlay, "Backdrop", {0.42f, 0.43f, 0.47f, 1.0f}, centre)->transform()->SetAsFirstSibling();
}

// The header over the list: the song count, and under it the active filters once it has opened.
engine::ui::Text* BuildFilterHeader(engine::Transform* parent) {
    const MenuSkin& skin = MenuSkin::Shared();
    engine::GameObject* header = engine::GameObject::Create("FilterHeader", parent);
    engine::ui::RectTransform* rect = AddRect(header, {kListCentre.x, kHeaderBottom}, {kListWidth + 40, 50});
    // With the pivot on the lower edge, a greater height extends the header upward from 426 and
    // not down into the list.
    rect->pivot = {0.5f, 0.0f};
    auto* panel = header->AddComponent<engine::ui::Image>();
    panel->sprite = skin.panel;
    panel->type = engine::ui::Image::Type::Sliced;
    panel->raycastTarget = false;
    engine::ui::Text* count = AddLabel(header->transform(), "SongCount", {0, 0}, {kListWidth - 20, 44}, 30, MenuSkin::Title);
    engine::ui::RectTransform* countRect = count->rectTransform();
    // Tied to the header's top edge, the count rises with it when the header grows, while the
    // filter line below is tied to the bottom edge and keeps its place.
    countRect->anchorMin = countRect->anchorMax = {0.5f, 1.0f};
    countRect->anchoredPosition = {0, -25};
    engine::ui::Text* filters = AddLabel(header->transform(), "Filters", {0, 0}, {kListWidth - 40, 40}, 22, MenuSkin::Tip);
    engine::ui::RectTransform* filtersRect = filters->rectTransform();
    filtersRect->anchorMin = filtersRect->anchorMax = {0.5f, 0.0f};
    filtersRect->anchoredPosition = {0, 32};
    filters->alignment = engine::TextAlignment::Center;
    auto* display = header->AddComponent<FilterDisplayPanel>();
    display->headerTransform = rect;
    display->filterLabel = filters;
    count->alignment = engine::TextAlignment::Center;
    return count;
}

SongSelectSearch* BuildSearchPanel(engine::Transform* parent, SongSelect* screen) {
    const MenuSkin& skin = MenuSkin::Shared();
    engine::GameObject* root = engine::GameObject::Create("Search", parent);
    // Hidden before the search component is added: SongSelectSearch::OnEnable writes to the labels
    // and switches the players' keyboard input off, which must wait until the panel is opened.
    root->SetActive(false);
    const glm::vec2 centre{kListCentre.x, 180};
    AddRect(root, centre, {900, 300});
    engine::Transform* t = root->transform();
    AddBackdrop(t, centre);
    AddImage(t, "Panel", skin.panel, {0, 0}, {900, 300}, true);
    auto* search = root->AddComponent<SongSelectSearch>();
    search->songSelect = screen;
    // The four texts start empty; OnEnable fills them each time the panel opens, with the field
    // name, the hint and the two key tips.
    search->filterText = Label(t, "Field", {0, 96}, {820, 44}, 30, MenuSkin::Text, "");
    AddImage(t, "Field", skin.field, {0, 18}, {820, 76}, true);
    search->searchText = Label(t, "Text", {0, 18}, {780, 64}, 44, SongSelectSearch::hintColor, "");
    search->pressEnterText = Label(t, "Enter", {0, -62}, {820, 36}, 24, MenuSkin::Tip, "");
    search->changeSearchText = Label(t, "Change", {0, -104}, {820, 32}, 20, MenuSkin::Tip, "");
    return search;
}

// A list menu over the song list, built hidden, with its title.
template <class Menu>
Menu* BuildOverlayList(engine::Transform* parent, const char* name, std::string_view title, int rows, const ListMenuStyle& style) {
    ListMenuView view = BuildListMenu(parent, name, "", rows, style);
    view.root->SetActive(false);
    AddBackdrop(view.root->transform(), style.centre);
    view.title->text = Translate(title);
    // These lists have no tips line: the tips along the bottom of the screen stand for them.
    view.HideTips();
    auto* menu = view.root->AddComponent<Menu>();
    view.ConnectTo(*menu);
    return menu;
}

SongOptions* BuildSongOptions(engine::Transform* parent, SongSelect* screen, ConfirmationMenu* dialog) {
    auto* options = BuildOverlayList<SongOptions>(parent, "SongOptions", "Song Options", 8,
                                                  {.centre = {kListCentre.x, 20}, .width = 700, .rowHeight = 50});
    options->UseDefaultLists();
    options->songSelect = screen;
    options->confirmMenu = dialog;
    // Copied when the menu is built, so `screen->setlistMenu` must be set before this call; a
    // later change on the screen would not reach the options.
    options->setlistMenu = screen->setlistMenu;
    // Of the eight rows, 0 to 7, two lie above row 2 and two below row 5, so the limits are
    // symmetrical. They have to be adjusted along with the row count passed above.
    options->startScrollingTop = 2;
    options->startScrollingBottom = 5;
    return options;
}

DrumSongOptionsMenu* BuildDrumOptions(engine::Transform* parent, SongSelect* screen) {
    auto* menu = BuildOverlayList<DrumSongOptionsMenu>(parent, "DrumOptions", "Drum Options", 10,
                                                       {.centre = {kListCentre.x, 0}, .width = 700, .rowHeight = 48});
    menu->songSelect = screen;
    menu->setlistMenu = screen->setlistMenu;
    return menu;
}

ScoringPanel* BuildScorePanel(engine::Transform* parent) {
    const MenuSkin& skin = MenuSkin::Shared();
    engine::GameObject* root = engine::GameObject::Create("Scores", parent);
    root->SetActive(false);
    AddRect(root, {0, 40}, {860, 520});
    engine::Transform* t = root->transform();
    AddBackdrop(t, {0, 40});
    AddImage(t, "Panel", skin.panel, {0, 0}, {860, 520}, true);
    auto* panel = root->AddComponent<ScoringPanel>();
    panel->highScoreTitle = Label(t, "Title", {0, 200}, {780, 50}, 36, MenuSkin::Title, "");
    panel->songTitle = Label(t, "Song", {0, 144}, {780, 44}, 30, MenuSkin::Text, "");
    panel->currentScore = Label(t, "Score", {0, 72}, {780, 64}, 52, MenuSkin::Text, "");
    panel->currentInstrument = Label(t, "Instrument", {0, 10}, {780, 36}, 26, MenuSkin::Tip, "");
    panel->currentModifiers = Label(t, "Modifiers", {0, -34}, {780, 36}, 24, MenuSkin::Tip, "");
    panel->playCount = Label(t, "PlayCount", {0, -110}, {780, 36}, 26, MenuSkin::Text, "");
    panel->timeplayed = Label(t, "TimePlayed", {0, -152}, {780, 36}, 26, MenuSkin::Text, "");
    Label(t, "Back", {0, -220}, {780, 30}, 20, MenuSkin::Tip, "Press red to close");
    return panel;
}

// One tip: the glyph of its button and what it does, from `x` along the tips line.
std::pair<engine::GameObject*, engine::GameObject*> Tip(engine::Transform* parent, float x, ButtonTip button, std::string_view key) {
    // Glyphs from ButtonTip::Start on count as 96 wide, the others as 44, with 210 added for the
    // words; this relies on the order of the enum. The tip is placed by its centre, so half the
    // width is added: green at -880 is 254 wide and stands at -753.
    const float width = (static_cast<int>(button) >= static_cast<int>(ButtonTip::Start) ? 96.0f : 44.0f) + 210;
    const ButtonTipView view = BuildButtonTip(parent, {x + width / 2, 0}, button, Translate(key));
    return {view.icon, view.text};
}

InstrumentSensitiveMenuTips* BuildTips(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("Tips", parent);
    AddRect(root, {0, kTipsY}, {1920, 52});
    engine::Transform* t = root->transform();
    AddImage(t, "Strip", MenuSkin::Shared().tipsStrip, {0, 0}, {1920, 52}, false);
    auto* tips = root->AddComponent<InstrumentSensitiveMenuTips>();
    constexpr float kSlot = 300, kLeft = -880;
    std::tie(tips->selectTipIcon, tips->selectTipText) = Tip(t, kLeft, ButtonTip::Green, "Select");
    std::tie(tips->backTipIcon, tips->backTipText) = Tip(t, kLeft + kSlot, ButtonTip::Red, "Back");
    std::tie(tips->sortTipIcon, tips->sortTipText) = Tip(t, kLeft + kSlot * 2, ButtonTip::Yellow, "Sort");
    std::tie(tips->searchTipIcon, tips->searchTipText) = Tip(t, kLeft + kSlot * 3, ButtonTip::Blue, "Search");
    std::tie(tips->jumpTipIcon, tips->jumpTipText) = Tip(t, kLeft + kSlot * 4, ButtonTip::Orange, "Next Section");
    std::tie(tips->songOptionsTipIcon, tips->songOptionsTipText) = Tip(t, kLeft + kSlot * 5, ButtonTip::Select, "Song Options");
    // Takes the same slot as the sort tip, at -280, so the two would overlap if both were visible.
    std::tie(tips->drumOptionsTipIcon, tips->drumOptionsTipText) = Tip(t, kLeft + kSlot * 2, ButtonTip::Orange, "Drum Options");
    tips->Apply();
    return tips;
}

}  // namespace

// Creates everything under `canvas` and returns the component with its object still inactive. A
// dialog passed in is used as it is; with null, one is built inside this screen. Parts are wired
// in dependency order: the screen component before the menus that point to it, the set list before
// the option menus, the dialog before the song options.
SongSelect* BuildSongSelect(engine::Transform* canvas, ConfirmationMenu* dialog) {
    const MenuSkin& skin = MenuSkin::Shared();
    engine::GameObject* root = engine::GameObject::Create("Song Select", canvas);
    // Built hidden: the screen starts when it is first shown, with every widget in place.
    root->SetActive(false);
    AddRect(root, {0, 0}, {1920, 1080});
    engine::Transform* r = root->transform();
    // A whole screen: nothing of the main menu shows through, only the menu background, the same
    // picture as under the main menu, dimmed a little so the lines between the panels read.
    AddMenuBackgroundImage(r, {0.04f, 0.05f, 0.08f, 0.35f});

    const float pitch = kRowHeight + kRowGap;
    const float listHeight = pitch * kRows;
    AddImage(r, "ListPanel", skin.panel, kListCentre, {kListWidth + 40, listHeight + 40}, true);
    engine::ui::Text* header = BuildFilterHeader(r);
    engine::GameObject* listObject = engine::GameObject::Create("Rows", r);
    AddRect(listObject, kListCentre, {kListWidth, listHeight});
    std::vector<SongListRow> rows;
    // Row 0 is at the top. Heights are relative to the middle of the list: the first row stands at
    // 427 - 30.5 = 396.5 and the last at 427 - 823.5 = -396.5.
    for (int i = 0; i < kRows; ++i) {
        rows.push_back(BuildRow(listObject->transform(), i, listHeight / 2 - pitch * (static_cast<float>(i) + 0.5f)));
    }
    // Where the rows in view stand in the whole list, in the panel's margin right of the rows.
    engine::ui::Slider* listScrollbar = AddScrollbar(r, {kListCentre.x + kListWidth / 2 + 10, kListCentre.y}, listHeight, 120);

    engine::GameObject* details = engine::GameObject::Create("Details", r);
    AddRect(details, kDetailsCentre, {kArtSize + 100, kDetailsHeight});
    engine::Transform* d = details->transform();
    AddImage(d, "DetailsPanel", skin.panel, {0, 0}, {kArtSize + 100, kDetailsHeight}, true);
    Label(d, "DetailsTitle", {0, 448}, {kArtSize + 40, 40}, 26, MenuSkin::Title, "Song Details");
    const float artY = 210;
    // The default picture, the loading ring and the album art share one centre and are stacked in
    // this order, so the art lies over the other two when shown.
    engine::ui::Image* defaultArt = AddImage(d, "DefaultAlbumArt", skin.pieWell, {0, artY}, {kArtSize, kArtSize}, false);
    engine::ui::Image* loading = AddImage(d, "Loading", skin.pieRing, {0, artY}, {120, 120}, false);
    engine::GameObject* art = engine::GameObject::Create("AlbumArt", d);
    AddRect(art, {0, artY}, {kArtSize, kArtSize});
    auto* albumImage = art->AddComponent<engine::ui::RawImage>();
    albumImage->raycastTarget = false;
    // Created after the art so that it lies on top, in the lower right corner: its centre at 176,
    // 34 leaves 4 units to the art's edges.
    engine::ui::Image* gameIcon = AddImage(d, "SourceIcon", skin.pieWell, {kArtSize / 2 - 34, artY - kArtSize / 2 + 34}, {60, 60}, false);

    auto* screen = root->AddComponent<SongSelect>();
    screen->scrollbar = listScrollbar;
    screen->songCountText = header;
    screen->albumImage = albumImage;
    screen->defaultAlbumImage = defaultArt;
    screen->loadImage = loading;
    // `y` walks down the panel, starting 34 units under the art. Each `y -=` both moves it and
    // places that line, so the statements must keep their order: artist -34, album -74, year -106,
    // and so on to the lyrics at -328.
    float y = artY - kArtSize / 2 - 34;
    screen->artistNameText = DetailLine(d, "Artist", y, 30, MenuSkin::Text);
    screen->albumNameText = DetailLine(d, "Album", y -= 40, 24, MenuSkin::Tip);
    screen->yearText = DetailLine(d, "Year", y -= 32, 22, MenuSkin::Tip);
    screen->genreText = DetailLine(d, "Genre", y -= 30, 22, MenuSkin::Tip);
    screen->charterNameText = DetailLine(d, "Charter", y -= 30, 22, MenuSkin::Tip);
    screen->songLengthText = DetailLine(d, "Length", y -= 34, 26, MenuSkin::Text);
    screen->scoreText = DetailLine(d, "Score", y -= 40, 30, MenuSkin::Title);
    // No step down here: the dash stands on the score's own line at -240, so showing both would
    // overlap them.
    screen->noScoreText = DetailLine(d, "NoScore", y, 24, MenuSkin::Tip);
    screen->noScoreText->text = "-";
    // The best score's stars in a row under it.
    screen->starsContainer = engine::GameObject::Create("Stars", d);
    AddRect(screen->starsContainer, {0, y -= 32}, {7 * 30, 28});
    for (int k = 0; k < 7; ++k) {
        engine::ui::Image* star = AddImage(screen->starsContainer->transform(), "Star" + std::to_string(k), skin.markStar,
                                           {-90.0f + 30.0f * static_cast<float>(k), 0}, {26, 26}, false);
        star->color = MenuSkin::Title;
        screen->starObjects.push_back(star->gameObject());
    }
    screen->scoreDetailText = DetailLine(d, "ScoreDetail", y -= 28, 20, MenuSkin::Tip);
    screen->lyricDisplay = DetailLine(d, "Lyrics", y -= 28, 20, MenuSkin::Tip);
    // Placed at a fixed height, not by `y`, so it stays at the foot of the panel when lines above
    // are added or moved.
    screen->speedText = DetailLine(d, "Speed", -458, 22, MenuSkin::Tip);
    screen->gameIcon = gameIcon;
    // A pie for each part the song charts; song select lays out those it shows in a row that slides
    // to and fro inside the panel when more than five are shown.
    engine::GameObject* pieFrame = engine::GameObject::Create("Difficulty Row", d);
    // The frame is 516 wide and clips its content; at 100 units a pie, five take 500 and fit,
    // while a sixth has to slide into view.
    AddRect(pieFrame, {0, -396}, {kArtSize + 96, 100});
    pieFrame->AddComponent<engine::ui::RectClip>();
    engine::GameObject* pieRow = engine::GameObject::Create("Pies", pieFrame->transform());
    auto* scroll = pieFrame->AddComponent<ScrollingRect>();
    scroll->contentRect = AddRect(pieRow, {0, 0}, {0, 100});
    scroll->scrollSpeed = 60;
    screen->difficultyScroll = scroll;
    screen->difficultyCentre = {0, 0};
    screen->difficultySpacing = 100;
    using StrikeCore::Instrument;
    for (Instrument part : {Instrument::Guitar, Instrument::GuitarCoop, Instrument::Bass, Instrument::Rhythm, Instrument::Drums,
                            Instrument::Keys, Instrument::GHLGuitar, Instrument::GHLBass}) {
        // The pies start hidden and on the same spot, since their places depend on which parts are
        // shown. The order of the part list becomes the order of `difficultyIcons`.
        DifficultyDisplay* pie = BuildDifficultyPie(pieRow->transform(), screen->difficultyCentre, 76);
        pie->instrument = part;
        pie->gameObject()->SetActive(false);
        screen->difficultyIcons.push_back(pie);
    }

    // The set list over the album art and the first lines of the details; the score and the pies stay
    // in view under it.
    const ListMenuView setlistView = BuildListMenu(r, "Setlist", "", 6,
                                                   ListMenuStyle{.centre = {560, 160}, .width = 560, .rowHeight = 40,
                                                                 .rowGap = 4, .fontSize = 22, .withScrollbar = false});
    setlistView.root->SetActive(false);
    auto* setlist = setlistView.root->AddComponent<SetlistMenu>();
    setlistView.ConnectTo(*setlist);
    setlist->titleText = setlistView.title;
    // The length stands at the right end of the title's line, on the panel.
    setlist->lengthText = setlistView.tip;
    // The view's tip label now shows the length, so the menu's own tip pointers are cleared to
    // keep a tip from being written over it.
    setlist->tipText = nullptr;
    setlist->tipBackground = nullptr;
    // Only the strip's picture is switched off. The object stays active because it is moved next,
    // to bring the length label onto the title's line.
    if (auto* strip = setlistView.tipsStrip->GetComponent<engine::ui::Image>()) strip->SetEnabled(false);
    setlistView.tipsStrip->GetComponent<engine::ui::RectTransform>()->anchoredPosition = setlistView.title->rectTransform()->anchoredPosition;
    setlistView.tip->rectTransform()->sizeDelta = setlistView.title->rectTransform()->sizeDelta;
    setlistView.tip->fontSize = 20;
    setlistView.tip->alignment = engine::TextAlignment::Right;
    // The list has no cursor; each row has its place number before the song's name.
    if (setlistView.accent) setlistView.accent->gameObject()->SetActive(false);
    for (std::size_t i = 0; i < setlistView.rows.size(); ++i) {
        engine::ui::RectTransform* row = setlistView.rows[i]->rectTransform();
        // The number's position is worked out from the row as BuildListMenu left it, so the label
        // must be made before the row is shifted and narrowed by 56 to make room. It is a child of
        // the root, so it does not move with the row.
        engine::ui::Text* place = AddLabel(setlistView.root->transform(), "Place" + std::to_string(i),
                                           {row->anchoredPosition.x - row->sizeDelta.x / 2 + 20, row->anchoredPosition.y},
                                           {48, row->sizeDelta.y}, 22, MenuSkin::Tip);
        place->alignment = engine::TextAlignment::Right;
        row->anchoredPosition.x += 56;
        row->sizeDelta.x -= 56;
        setlist->placeTexts.push_back(place);
        setlist->listObjects.push_back(setlistView.bars[i]->gameObject());
    }
    auto* fader = setlistView.root->AddComponent<CanvasFader>();
    fader->startHidden = true;
    // Hidden by a move in the song list, the panel stays active: it still holds the set list.
    fader->deactivateWhenHidden = false;
    setlist->fader = fader;
    screen->setlistMenu = setlist;

    const ListMenuView browserView = BuildListMenu(r, "SectionBrowser", "", 10,
                                                   ListMenuStyle{.centre = {0, 0}, .width = 560, .rowHeight = 46});
    browserView.root->SetActive(false);
    auto* browser = browserView.root->AddComponent<SectionBrowser>();
    browserView.ConnectTo(*browser);
    browser->songSelect = screen;
    browser->enableSelectionWithoutProfiles = true;
    screen->sectionBrowser = browser;

    const InstrumentSensitiveMenuTips* tips = BuildTips(r);
    // While a set list is being built, green adds a song to it and red takes the last one off.
    setlist->tipSwitcher.textObjects = {tips->selectTipText->GetComponent<engine::ui::Text>(),
                                        tips->backTipText->GetComponent<engine::ui::Text>()};
    // Entries match `textObjects` by position: first the green tip, then the red one. The normal
    // pair repeats the keys given in BuildTips, so a change there has to be made here too.
    setlist->tipSwitcher.normalTips = {"Select", "Back"};
    setlist->tipSwitcher.setlistTips = {"Add Song", "Remove Song"};
    if (!dialog) dialog = BuildConfirmationDialog(r);
    screen->confirmMenu = dialog;
    screen->songSelectSearch = BuildSearchPanel(r, screen);
    screen->songOptions = BuildSongOptions(r, screen, dialog);
    screen->drumSongOptionsMenu = BuildDrumOptions(r, screen);
    screen->scorePanel = BuildScorePanel(r);

    screen->startScrollingTop = 3;
    // With 14 rows this is 10, leaving three rows below it, 11 to 13, just as three lie above row
    // 3.
    screen->startScrollingBottom = kRows - 4;
    screen->SetRowWidgets(std::move(rows));
    return screen;
}

}  // namespace zanvel
