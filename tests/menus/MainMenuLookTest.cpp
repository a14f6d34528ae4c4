// The main menu scene as a person sees it at 1920x1080, probed in the offscreen context: the main menu
// with its selected row, the four profile panels, and player selection after a song is chosen.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace menustest
