#include "menus/SongSelectScreen.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "menus/DifficultyDisplay.h"
#include "menus/Marquees.h"
#include "menus/MenuSkin.h"
#include "menus/SectionBrowser.h"
#include "menus/SetlistMenu.h"
#include "menus/SongSelect.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace zanvel {

namespace {

constexpr int kRows = 15;
// The list and the details stand above the profile panels along the bottom edge (their titles reach
// 122 units up from it).
constexpr float kRowHeight = 50, kRowGap = 4, kListWidth = 980;
constexpr glm::vec2 kListCentre{-380, 60};
constexpr glm::vec2 kDetailsCentre{560, 60};
constexpr float kDetailsHeight = 930;
constexpr float kArtSize = 420;

SongListRow BuildRow(engine::Transform* parent, int index, float y) {
    const MenuSkin& skin = MenuSkin::Shared();
    const std::string n = std::to_string(index);
    SongListRow row;
    row.background = AddImage(parent, "Row" + n, skin.rowBar, {0, y}, {kListWidth, kRowHeight}, true);
    engine::Transform* t = row.background->transform();
    row.title = AddLabel(t, "Title", {-60, 8}, {kListWidth - 250, 28}, 26, MenuSkin::Text);
    row.titleScroller = row.title->gameObject()->AddComponent<ScrollingText>();
    row.subtitle = AddLabel(t, "Subtitle", {-60, -13}, {kListWidth - 250, 22}, 18, MenuSkin::Tip);
    row.subtitleScroller = row.subtitle->gameObject()->AddComponent<ScrollingText>();
    row.label3 = AddLabel(t, "Stars", {kListWidth / 2 - 96, 0}, {40, 30}, 22, MenuSkin::Text);
    row.label4 = AddLabel(t, "Percent", {kListWidth / 2 - 44, 0}, {70, 30}, 22, MenuSkin::Text);
    row.image3 = AddImage(t, "Star", skin.rowAccent, {kListWidth / 2 - 124, 0}, {14, 26}, false);
    row.arrow = AddImage(t, "Arrow", skin.rowAccent, {-kListWidth / 2 + 22, 0}, {16, 30}, false);
    row.panel = row.background->gameObject()->AddComponent<SongSelectPanel>();
    row.panel->starCount = row.label3;
    row.panel->percentText = row.label4;
    row.panel->star = row.image3;
    return row;
}

engine::ui::Text* DetailLine(engine::Transform* parent, const char* name, float y, float size, const engine::Color& c) {
    engine::ui::Text* label = AddLabel(parent, name, {0, y}, {kArtSize + 60, size + 10}, size, c);
    label->alignment = engine::TextAlignment::Center;
    return label;
}

}  // namespace

SongSelect* BuildSongSelect(engine::Transform* canvas) {
    const MenuSkin& skin = MenuSkin::Shared();
    engine::GameObject* root = engine::GameObject::Create("Song Select", canvas);
    // Built hidden: the screen starts when it is first shown, with every widget in place.
    root->SetActive(false);
    AddRect(root, {0, 0}, {1920, 1080});
    engine::Transform* r = root->transform();

    const float pitch = kRowHeight + kRowGap;
    const float listHeight = pitch * kRows;
    AddImage(r, "ListPanel", skin.panel, kListCentre, {kListWidth + 40, listHeight + 120}, true);
    engine::ui::Text* header = AddLabel(r, "SongCount", {kListCentre.x, kListCentre.y + listHeight / 2 + 28},
                                        {kListWidth, 44}, 30, MenuSkin::Title);
    engine::GameObject* listObject = engine::GameObject::Create("Rows", r);
    AddRect(listObject, kListCentre, {kListWidth, listHeight});
    std::vector<SongListRow> rows;
    for (int i = 0; i < kRows; ++i) {
        rows.push_back(BuildRow(listObject->transform(), i, listHeight / 2 - pitch * (static_cast<float>(i) + 0.5f)));
    }

    engine::GameObject* details = engine::GameObject::Create("Details", r);
    AddRect(details, kDetailsCentre, {kArtSize + 100, kDetailsHeight});
    engine::Transform* d = details->transform();
    AddImage(d, "DetailsPanel", skin.panel, {0, 0}, {kArtSize + 100, kDetailsHeight}, true);
    const float artY = 210;
    engine::ui::Image* defaultArt = AddImage(d, "DefaultAlbumArt", skin.pieWell, {0, artY}, {kArtSize, kArtSize}, false);
    engine::ui::Image* loading = AddImage(d, "Loading", skin.pieRing, {0, artY}, {120, 120}, false);
    engine::GameObject* art = engine::GameObject::Create("AlbumArt", d);
    AddRect(art, {0, artY}, {kArtSize, kArtSize});
    auto* albumImage = art->AddComponent<engine::ui::RawImage>();
    albumImage->raycastTarget = false;

    auto* screen = root->AddComponent<SongSelect>();
    screen->songCountText = header;
    screen->albumImage = albumImage;
    screen->defaultAlbumImage = defaultArt;
    screen->loadImage = loading;
    float y = artY - kArtSize / 2 - 34;
    screen->artistNameText = DetailLine(d, "Artist", y, 30, MenuSkin::Text);
    screen->albumNameText = DetailLine(d, "Album", y -= 40, 24, MenuSkin::Tip);
    screen->yearText = DetailLine(d, "Year", y -= 32, 22, MenuSkin::Tip);
    screen->genreText = DetailLine(d, "Genre", y -= 30, 22, MenuSkin::Tip);
    screen->charterNameText = DetailLine(d, "Charter", y -= 30, 22, MenuSkin::Tip);
    screen->songLengthText = DetailLine(d, "Length", y -= 34, 26, MenuSkin::Text);
    screen->scoreText = DetailLine(d, "Score", y -= 40, 30, MenuSkin::Title);
    screen->noScoreText = DetailLine(d, "NoScore", y, 24, MenuSkin::Tip);
    screen->noScoreText->text = "-";
    screen->lyricDisplay = DetailLine(d, "Lyrics", y -= 34, 20, MenuSkin::Tip);
    screen->speedText = DetailLine(d, "Speed", -440, 22, MenuSkin::Tip);
    const StrikeCore::Instrument parts[] = {StrikeCore::Instrument::Guitar, StrikeCore::Instrument::Bass,
                                            StrikeCore::Instrument::Drums, StrikeCore::Instrument::Keys};
    for (int i = 0; i < 4; ++i) {
        DifficultyDisplay* pie = BuildDifficultyPie(d, {-165.0f + 110.0f * i, -360}, 76);
        pie->instrument = parts[i];
        screen->difficultyIcons.push_back(pie);
    }

    // The set list over the lower part of the details.
    const ListMenuView setlistView = BuildListMenu(r, "Setlist", "", 6,
                                                   ListMenuStyle{.centre = {560, -180}, .width = 560, .rowHeight = 40,
                                                                 .rowGap = 4, .fontSize = 22, .withScrollbar = false});
    setlistView.root->SetActive(false);
    auto* setlist = setlistView.root->AddComponent<SetlistMenu>();
    setlistView.ConnectTo(*setlist);
    setlist->titleText = setlistView.title;
    setlist->lengthText = setlistView.tip;
    screen->setlistMenu = setlist;

    const ListMenuView browserView = BuildListMenu(r, "SectionBrowser", "", 10,
                                                   ListMenuStyle{.centre = {0, 0}, .width = 560, .rowHeight = 46});
    browserView.root->SetActive(false);
    auto* browser = browserView.root->AddComponent<SectionBrowser>();
    browserView.ConnectTo(*browser);
    browser->songSelect = screen;
    browser->enableSelectionWithoutProfiles = true;
    screen->sectionBrowser = browser;

    screen->startScrollingTop = 3;
    screen->startScrollingBottom = kRows - 4;
    screen->SetRowWidgets(std::move(rows));
    return screen;
}

}  // namespace zanvel
