// The main menu scene as a person sees it at 1920x1080, probed in the offscreen context: the main menu
// with its selected row, the four profile panels, and player selection after a song is chosen.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <utility>

#include "Song/SongEntry.h"
#include "Song/SongLibrary.h"
#include "engine/Object.h"
#include "menus/MainMenu.h"
#include "menus/MainMenuScene.h"
#include "menus/PlayerSelectionCanvas.h"
#include "menus/PlayerSelectionMenu.h"
#include "menus/SongSelect.h"
#include "menus/SongSelectHost.h"
#include "menus/settings/PlayerProfileMenu.h"
#include "tests/menus/MenuLookFixture.h"
#include "tests/support/PixelProbe.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"

namespace menustest {
namespace {

using testsupport::At;
using testsupport::Rgb;

// The skin's panels: a dark blue-grey, unlike the black behind them.
bool PanelColour(Rgb c) { return c.r < 60 && c.g < 60 && c.b > 20 && c.b < 75 && c.b > c.r; }

class MainMenuLook : public MenuLookFixture {
protected:
    ~MainMenuLook() override { zanvel::SongLibrary::Songs.clear(); }

    // The colour inside a menu row's bar, right of its text.
    Rgb BarColour(const engine::CapturedFrame& frame, const zanvel::BaseMenu& menu, int row) {
        const auto corners = menu.backgroundObjects[static_cast<size_t>(row)]->rectTransform()->GetCanvasCorners();
        const glm::vec2 point{corners[2].x - 30, (corners[0].y + corners[2].y) / 2};
        return At(frame, static_cast<int>(point.x), static_cast<int>(1080 - point.y));
    }
};

TEST_F(MainMenuLook, MainMenuAndPlayerSelectionShowTheirSelectedRows) {
    Join(0);
    zanvel::BuildMainMenuScene();
    driver.Step(3);
    auto* menu = engine::Object::FindObjectOfType<zanvel::MainMenu>();
    ASSERT_NE(menu, nullptr);

    const engine::CapturedFrame mainMenu = Shot("main-menu.png");
    EXPECT_TRUE(Light(BarColour(mainMenu, *menu, 0))) << "Quickplay is selected";
    EXPECT_TRUE(Dark(BarColour(mainMenu, *menu, 3)));

    auto song = std::make_shared<zanvel::SongEntry>("/nonexistent/zanvel-look-song");
    song->charts.Set(StrikeCore::Instrument::Guitar, StrikeCore::Difficulty::Expert);
    zanvel::SongLibrary::Songs = {song};
    Tap(0);
    driver.Step(3);
    auto* songSelect = engine::Object::FindObjectOfType<zanvel::SongSelect>();
    ASSERT_NE(songSelect, nullptr) << "Quickplay opened song select";
    // Song select's choice of the song hands over to player selection.
    songSelect->gameObject()->SetActive(false);
    zanvel::SongSelectHost::Current().PlayChosen(song, false);
    driver.Step(3);
    auto* selection = engine::Object::FindObjectOfType<zanvel::PlayerSelectionCanvas>();
    ASSERT_NE(selection, nullptr);
    zanvel::PlayerSelectionMenu& panel = *selection->players[0];
    ASSERT_TRUE(panel.gameObject()->activeInHierarchy()) << "the chosen song opened player selection";
    EXPECT_EQ(session.currentSong, song);
    EXPECT_EQ(panel.menuStrings, std::vector<std::string>{"Lead Guitar"});
    EXPECT_FALSE(selection->players[1]->gameObject()->activeSelf()) << "an empty seat has no panel";

    const engine::CapturedFrame playerSelection = Shot("player-selection.png");
    EXPECT_TRUE(Light(BarColour(playerSelection, panel, 0)));
    EXPECT_TRUE(Dark(BarColour(playerSelection, panel, 2)));
}

// The four profile panels at the window's bottom edge, wholly inside it at 16:9 and 4:3 from 1280 x 720
// to 2560 x 1440: closed to their titles, and grown to the full list while a player chooses.
class ProfilePanelFit : public MenuFixture, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    ProfilePanelFit() : MenuFixture({.window = true, .width = GetParam().first, .height = GetParam().second}) {}

    // The panel's background in window pixels: left, top, right, bottom.
    std::array<float, 4> PixelBox(const zanvel::PlayerProfileMenu& panel) const {
        const auto [width, height] = GetParam();
        const float scale = std::min(width / 1920.0f, height / 1080.0f);
        const auto corners = panel.panelRect->GetCanvasCorners();
        return {corners[0].x * scale, height - corners[2].y * scale, corners[2].x * scale, height - corners[0].y * scale};
    }

    // A point of the background right of the title, in from its bottom edge.
    Rgb InsidePanel(const engine::CapturedFrame& frame, const std::array<float, 4>& box) const {
        return At(frame, static_cast<int>(box[2] - 12 * frame.width / 1280), static_cast<int>(box[3] - 14 * frame.height / 720));
    }
};

TEST_P(ProfilePanelFit, PanelsStandInsideTheWindowAlongItsBottomEdge) {
    const auto [width, height] = GetParam();
    zanvel::BuildMainMenuScene();
    driver.Step(3);
    auto panels = engine::Object::FindObjectsOfType<zanvel::PlayerProfileMenu>();
    ASSERT_EQ(panels.size(), 4u);
    std::sort(panels.begin(), panels.end(), [](auto* a, auto* b) { return a->slotIndex < b->slotIndex; });
    panels[0]->Join(engine::Input::GetPlayer(0));
    driver.Step(80);  // longer than a slide
    ASSERT_EQ(panels[0]->raised(), 1.0f);

    const engine::CapturedFrame frame = driver.Screenshot();
    float lastRight = 0;
    for (zanvel::PlayerProfileMenu* panel : panels) {
        SCOPED_TRACE("seat " + std::to_string(panel->slotIndex) + " at " + std::to_string(width) + "x" + std::to_string(height));
        const auto box = PixelBox(*panel);
        EXPECT_GE(box[0], lastRight) << "panels do not overlap";
        lastRight = box[2];
        EXPECT_GT(box[1], 0);
        EXPECT_LT(box[3], height) << "the panel ends above the window's edge";
        EXPECT_GT(box[3], height - 0.05f * height) << "and stands on it";
        EXPECT_TRUE(PanelColour(InsidePanel(frame, box))) << "the panel is drawn where it is laid out";
        // The joined seat's panel is up; the others are their titles alone.
        EXPECT_NEAR(box[3] - box[1], (panel->slotIndex == 0 ? panel->expandedHeight : panel->collapsedHeight) *
                                         std::min(width / 1920.0f, height / 1080.0f), 1.0f);
    }
    EXPECT_LE(lastRight, width);
}

INSTANTIATE_TEST_SUITE_P(Windows, ProfilePanelFit,
                         ::testing::Values(std::pair{1280, 720}, std::pair{1024, 768}, std::pair{1920, 1440},
                                           std::pair{2560, 1440}));

}  // namespace
}  // namespace menustest
