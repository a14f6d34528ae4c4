// The online lobby, the server browser and the server details dialog as a person sees them at
// 1920x1080, opened from the main menu the way a player opens them.
#include <gtest/gtest.h>

#include "Song/SongEntry.h"
#include "Song/SongLibrary.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "menus/MainMenu.h"
#include "menus/MainMenuScene.h"
#include "online/ChatLog.h"
#include "online/OnlineMenu.h"
#include "online/SceneOnlineBridge.h"
#include "online/ServerDetails.h"
#include "online/ServerListMenu.h"
#include "tests/menus/MenuLookFixture.h"
#include "tests/online/LobbyFixture.h"
#include "tests/support/PixelProbe.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"

namespace {

using testsupport::At;
using testsupport::Rgb;

// Screenshot tests driven by simulated input: a test taps its way to a screen, steps frames so
// that the layout settles, captures one frame and then probes pixels at places worked out from the
// live rectangles. Positions are therefore not hard-coded, but a rectangle must be read while its
// screen still stands as it did in the captured frame.
class OnlineLobbyLook : public menustest::MenuLookFixture {
protected:
    OnlineLobbyLook() {
        testsupport::RegisterGameSettingsOnce();
        // The library is static state, so it is filled before the menu scene is built and emptied
        // again in the destructor; otherwise this entry would carry over into later tests.
        zanvel::SongLibrary::Songs = {std::make_shared<zanvel::SongEntry>("/nonexistent/zanvel-online-look")};
        Join(0);
        zanvel::BuildMainMenuScene();
        driver.Step(3);
        mainMenu = engine::Object::FindObjectOfType<zanvel::MainMenu>();
    }
    ~OnlineLobbyLook() override { zanvel::SongLibrary::Songs.clear(); }

    // A window pixel at a canvas point (from the centre, y up).
    static Rgb AtCanvas(const engine::CapturedFrame& frame, glm::vec2 point) {
        // x carries over and y is flipped: canvas point (100, 1000) reads column 100, row 80. The
        // casts truncate, and y has to be above 0 to land on a row of a 1080-high frame.
        return At(frame, static_cast<int>(point.x), static_cast<int>(1080 - point.y));
    }
    static glm::vec2 Centre(const engine::ui::RectTransform* rect) {
        // Corner 0 is bottom left, 1 top left and 2 top right, so the midpoint of 0 and 2 is the
        // centre whatever the pivot.
        const auto corners = rect->GetCanvasCorners();
        return (corners[0] + corners[2]) / 2.0f;
    }

    zanvel::MainMenu* mainMenu = nullptr;
    // Null until the test has opened the lobby from the main menu.
    zanvel::OnlineMenu* lobby = nullptr;
};

TEST_F(OnlineLobbyLook, TheMainMenuHasNoEmptyTipsStripAndOnlineOpensTheLobbyBrowserAndDialog) {
    ASSERT_NE(mainMenu, nullptr);
    const auto menuCorners = mainMenu->gameObject()->GetComponent<engine::ui::RectTransform>()->GetCanvasCorners();
    const engine::CapturedFrame main = Shot("online-main-menu.png");
    // The strip's light rule ran 10 units under the panel, across its middle.
    const Rgb underPanel = AtCanvas(main, {(menuCorners[0].x + menuCorners[2].x) / 2, menuCorners[0].y - 11});
    EXPECT_TRUE(menustest::Dark(underPanel)) << "no tips strip under a menu without tips: " << underPanel.r << "," << underPanel.g << "," << underPanel.b;

    mainMenu->SelectOptionByText("Online");
    Tap(0);
    driver.Step(2);
    lobby = engine::Object::FindObjectOfType<zanvel::OnlineMenu>();
    ASSERT_NE(lobby, nullptr) << "Online opened the lobby";
    EXPECT_FALSE(mainMenu->gameObject()->activeSelf());
    // A long chat: the newest line sits at the bottom of the chat box and the older ones are cut at its top.
    for (int i = 0; i < 40; ++i) zanvel::SceneOnlineBridge::SharedChat().AddChatLine(255, "Line " + std::to_string(i));
    driver.Step(2);
    const engine::CapturedFrame shownLobby = Shot("online-lobby.png");
    EXPECT_TRUE(menustest::Light(AtCanvas(shownLobby, Centre(lobby->backgroundObjects[0]->rectTransform()) + glm::vec2{200, 0})))
        << "Join Server is selected";
    // Found by name beside the latency text: both have to stay children of the same parent.
    const auto* lines = lobby->latencyText->transform()->parent()->Find("Lines View")->gameObject()->GetComponent<engine::ui::RectTransform>();
    const auto view = lines->GetCanvasCorners();
    // Counts samples that are not dark in a band starting 4 units inside the view's left edge, on
    // a grid 2 units apart. The first call below covers 12 rows of 98 points; a count is used
    // because a single point could fall between letter strokes.
    auto textIn = [&](float top, float bottom) {
        int lit = 0;
        for (float y = bottom; y < top; y += 2)
            for (float x = view[0].x + 4; x < view[0].x + 200; x += 2) lit += menustest::Dark(AtCanvas(shownLobby, {x, y})) ? 0 : 1;
        return lit;
    };
    EXPECT_GT(textIn(view[0].y + 26, view[0].y + 2), 0) << "the newest line at the bottom of the box";
    EXPECT_EQ(textIn(view[1].y + 16, view[1].y + 4), 0) << "no older line above the box";
    zanvel::SceneOnlineBridge::SharedChat().Clear();

    // The browser with three servers found, the selection on the first.
    zanvel::ServerListMenu* browser = lobby->serverBrowser;
    // The discovery and both server lists are replaced before the tap that opens the browser, so
    // the rows shown are the three added below.
    browser->makeDiscovery = [] { return std::make_unique<ZVNet::ServerDiscovery>(onlinetest::LoopbackDiscoveryOptions(), 1); };
    browser->onlineServers = browser->savedServers = [] { return std::vector<std::string>{}; };
    Tap(0);
    ASSERT_TRUE(browser->gameObject()->activeSelf());
    const char* names[] = {"Friday Jam", "Drum Circle", "Late Night Shred, a server whose name runs on far past its column"};
    for (int i = 0; i < 3; ++i) {
        ZVNet::DiscoveredServer server;
        server.serverName = names[i];
        server.playerCount = i + 1;
        server.maxPlayers = 4;
        server.maxSpectators = 8;
        server.hasPassword = i == 1;
        server.accepting = i != 2;
        server.gameMode = i == 2 ? StrikeCore::GameMode::Versus : StrikeCore::GameMode::Quickplay;
        // Each entry differs in what its row has to show: the first is open, the second has a
        // password, the third is Versus and not accepting.
        browser->Servers().push_back(server);
    }
    driver.Step(3);
    const engine::CapturedFrame list = Shot("online-browser.png");
    EXPECT_TRUE(menustest::Light(AtCanvas(list, Centre(browser->thisSelection) + glm::vec2{-100, -14})))
        << "the selected server's bar";
    // The same offset from the mark's centre is used on both rows, so the padlock alone accounts
    // for light against dark.
    const Rgb lock = AtCanvas(list, Centre(browser->itemObjects[1].passwordMark->rectTransform()) + glm::vec2{0, -6});
    EXPECT_TRUE(menustest::Light(lock)) << "the second server's padlock";
    const Rgb noLock = AtCanvas(list, Centre(browser->itemObjects[2].passwordMark->rectTransform()) + glm::vec2{0, -6});
    EXPECT_TRUE(menustest::Dark(noLock)) << "no padlock on an open server";
    bool textPastColumn = false;
    const glm::vec2 openColumn = Centre(browser->itemObjects[2].joinableMark->rectTransform());
    // Sweeps from 60 units left of the mark to 20 right of it, and one lit sample is enough to
    // fail. The third server suits this because it is not accepting, so the spot has to be dark
    // even at the mark's centre.
    for (int dx = -60; dx <= 20; dx += 2) textPastColumn |= !menustest::Dark(AtCanvas(list, openColumn + glm::vec2{dx, 0}));
    EXPECT_FALSE(textPastColumn) << "a long name is cut at the end of its column";

    // Orange types an address in the dialog over the lobby.
    Tap(4);
    driver.Step(2);
    zanvel::ServerDetails* details = lobby->serverDetails;
    ASSERT_TRUE(details->isActive);
    const engine::CapturedFrame dialog = Shot("online-details.png");
    const glm::vec2 warning = Centre(details->addressWarning->GetComponent<engine::ui::RectTransform>());
    bool reddish = false;
    // Steps along the middle of the text until a sample hits a letter, since the exact centre may
    // lie in a gap.
    for (int dx = -200; dx <= 200 && !reddish; dx += 2) {
        const Rgb c = AtCanvas(dialog, warning + glm::vec2{static_cast<float>(dx), 0});
        // White text fails on green and the dark background fails on red, so neither passes for
        // the warning.
        reddish = c.r > 150 && c.g < 140;
    }
    EXPECT_TRUE(reddish) << "the address warning shows in red";
}

}  // namespace
