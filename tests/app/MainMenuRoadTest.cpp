// The real executable from start-up to the end of a song, driven only by scripted keyboard input: Start
// joins seat 0, Guest, Quickplay, the fixture song in song select, Lead Guitar on Expert, ready. The
// song plays to its end (no-fail is on by default) and the analytics collector on loopback gets the
// song's record with the mode, the song and the part chosen. Frames of the main menu, song select and
// player selection are written on the way and probed.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/HttpTestServer.h"
#include "tests/support/MenuBackdrop.h"
#include "tests/support/PngFile.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ZanvelProcess.h"

namespace {

namespace fs = std::filesystem;
using testsupport::At;
using testsupport::CountPixels;
using testsupport::Rgb;

std::optional<nlohmann::json> Received(const testsupport::HttpTestServer& collector, const std::string& eventName) {
    for (const auto& request : collector.requests()) {
        const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
        if (body.is_object() && body.value("eventName", "") == eventName) return body["parameters"];
    }
    return std::nullopt;
}

// The skin's panels are a dark blue-grey; a selected row is a light bar.
bool Panel(Rgb c) { return c.r < 60 && c.g < 60 && c.b > 25 && c.b < 75 && c.b > c.r; }
bool Light(Rgb c) { return c.r > 170 && c.g > 170 && c.b > 170; }

bool Orange(Rgb c) { return c.r > 200 && c.g > 130 && c.g < 200 && c.b < 110; }
bool GuestBlue(Rgb c) { return c.b > 200 && c.g > 170 && c.r < 170; }

TEST(MainMenuRoad, KeyboardPlayerGoesFromStartUpThroughGuestAndQuickplayToTheEndOfASong) {
    testsupport::TempDir data("data"), persistent("persistent"), work("road");
    // Player 0 is the keyboard; 16 is Start, 0 confirms. Each press is held for a tenth of a second,
    // the first two seconds after the main menu takes presses.
    std::ostringstream script;
    script << "# seconds player action\n";
    const std::pair<double, int> presses[] = {
        {2.0, 16},  // join seat 0
        {2.5, 0},   // Guest
        {4.0, 0},   // Quickplay
        {6.0, 0},   // the song
        {8.0, 0},   // Lead Guitar
        {8.5, 0},   // Expert
        {9.0, 0},   // modifiers: on to the confirm page
        {9.5, 0},   // Ready
    };
    for (const auto& [time, action] : presses) {
        script << time << " 0 " << action << " down\n" << time + 0.1 << " 0 " << action << " up\n";
    }
    const fs::path mainMenu = work / "main-menu.png", songSelect = work / "song-select.png",
                   playerSelection = work / "player-selection.png";

    const testsupport::Environment folders = testsupport::GameFolders(data.path(), persistent.path());
    ASSERT_NO_FATAL_FAILURE(testsupport::FirstStartWithTheDemoSong(data.path(), folders));

    testsupport::HttpTestServer collector;
    collector.SetFallback([](const testsupport::HttpRequest&) { return testsupport::HttpResponse(200, "{}"); });
    const testsupport::ZanvelRun run = testsupport::RunFromTheMainMenu(
        script.str(), std::nullopt, {{3.5, mainMenu}, {5.5, songSelect}, {9.2, playerSelection}},
        {folders[0], folders[1],
         {"ZANVEL_QUIT_ON_SCENE", "EndOfSong"},
         {"ZANVEL_FRAME_DT", "0.02"},
         {"ZANVEL_SERVICES_URL", collector.Url("/events")}},
        work.path(), 240);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Loading Song: Zanvel Tests - Fixture Song"), std::string::npos) << run.output;
    const auto finished = Received(collector, "SongFinished");
    ASSERT_TRUE(finished) << run.output;
    EXPECT_EQ((*finished)["gameMode"], "Quickplay");
    EXPECT_EQ((*finished)["songName"], "Fixture Song");
    EXPECT_EQ((*finished)["playerCount"], 1);
    EXPECT_EQ((*finished)["hasGuitar"], true);
    EXPECT_EQ((*finished)["hasExpert"], true);
    EXPECT_EQ((*finished)["hasBots"], false);

    const engine::CapturedFrame menu = testsupport::ReadPngFile(mainMenu);
    const engine::CapturedFrame songs = testsupport::ReadPngFile(songSelect);
    const engine::CapturedFrame players = testsupport::ReadPngFile(playerSelection);
    for (const engine::CapturedFrame* frame : {&menu, &songs, &players}) {
        EXPECT_EQ(frame->width, 1280);
        ASSERT_EQ(frame->height, 720);
    }
    // Main menu: Quickplay selected on the list; offline there is no news, so no news panel either. The
    // four profile panels stand inside the window along its bottom edge, seat 0's with the guest's name,
    // each its title alone now that nobody is choosing.
    // Where nothing stands, the menu background shows bare.
    const testsupport::MenuBackdrop backdrop;
    ASSERT_TRUE(backdrop.loaded());
    EXPECT_TRUE(Light(At(menu, 320, 153)));
    EXPECT_TRUE(Panel(At(menu, 330, 300)));
    EXPECT_TRUE(backdrop.IsBare(menu, 950, 300)) << "no empty news box";
    for (int x : {160, 480, 800, 1120}) {
        // Right of the title's bar, which lights up on a seat in use.
        EXPECT_TRUE(Panel(At(menu, x + 138, 660))) << "profile panel at " << x;
        EXPECT_TRUE(backdrop.IsBare(menu, x, 600)) << "a closed panel is its title alone, at " << x;
        EXPECT_TRUE(backdrop.IsBare(menu, x, 716)) << "the panel ends inside the window, at " << x;
    }
    EXPECT_GT(CountPixels(menu, {60, 655, 260, 695}, GuestBlue), 20) << "seat 0 shows the guest";

    // Song select fills the screen: the song's row selected in the list, the list and the details
    // panels, and the button tips along the bottom.
    EXPECT_TRUE(Light(At(songs, 400, 153)));
    EXPECT_TRUE(Panel(At(songs, 400, 400)));
    EXPECT_TRUE(Panel(At(songs, 1150, 540)));
    EXPECT_GT(CountPixels(songs, {40, 680, 100, 716}, [](Rgb c) { return c.g > 120 && c.r < 120 && c.b < 120; }), 50)
        << "the green button's tip";

    // Player selection: the song's name over seat 0's panel, which is on its confirm page with "Ready"
    // selected under the part's difficulty; the empty seats have no panel.
    EXPECT_GT(CountPixels(players, {480, 40, 800, 95}, Orange), 200) << "the song's name";
    EXPECT_GT(CountPixels(players, {80, 180, 290, 212}, Orange), 80) << "the difficulty over the rows";
    EXPECT_TRUE(Light(At(players, 150, 277)));
    EXPECT_TRUE(Panel(At(players, 150, 420)));
    EXPECT_FALSE(Panel(At(players, 480, 300)));
}

}  // namespace
