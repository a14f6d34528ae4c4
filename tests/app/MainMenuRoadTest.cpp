// The real executable from start-up to the end of a song, driven only by scripted keyboard input: Start
// joins seat 0, Guest, Quickplay, the fixture song in song select, Lead Guitar on Expert, ready. The
// song plays to its end (no-fail is on by default) and the analytics collector on loopback gets the
// song's record with the mode, the song and the part chosen. Frames of the main menu, song select and
// player selection are written on the way and probed.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/HttpTestServer.h"
#include "tests/support/MenuBackdrop.h"
#include "tests/support/PngFile.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/RoadScript.h"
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
    fs::create_directories(data / "Songs");
    fs::copy_file(testsupport::FixturesDir() / "sng" / "demo.sng", data / "Songs" / "demo.sng");

    // Player 0 is the keyboard. Loading and the sign-in take real time while frames may take almost
    // none, so the presses count from the frame that finds the mark made once the main menu is open.
    const fs::path mainMenu = work / "main-menu.png", songSelect = work / "song-select.png",
                   playerSelection = work / "player-selection.png", menuOpen = work / "main-menu-open";
    testsupport::RoadScript script;
    script.After(menuOpen);
    script.At(0.5).Tap(testsupport::Action::Start);  // join seat 0
    script.At(1.0).Tap(testsupport::Action::Confirm);  // Guest
    script.At(2.0).Screenshot(mainMenu);
    script.At(2.5).Tap(testsupport::Action::Confirm);  // Quickplay
    script.At(4.0).Screenshot(songSelect);
    script.At(4.5).Tap(testsupport::Action::Confirm);  // the song
    script.At(6.5).Tap(testsupport::Action::Confirm);  // Lead Guitar
    script.At(7.0).Tap(testsupport::Action::Confirm);  // Expert
    script.At(7.5).Tap(testsupport::Action::Confirm);  // modifiers: on to the confirm page
    script.At(7.7).Screenshot(playerSelection);
    script.At(8.0).Tap(testsupport::Action::Confirm);  // Ready
    script.Save(work / "road.txt");

    const testsupport::Environment folders = testsupport::GameFolders(data.path(), persistent.path());
    const testsupport::ZanvelRun first = testsupport::FirstStart(folders);
    ASSERT_EQ(first.exitCode, 0) << first.output;

    testsupport::HttpTestServer collector;
    collector.SetFallback([](const testsupport::HttpRequest&) { return testsupport::HttpResponse(200, "{}"); });
    testsupport::ZanvelProcess game({}, {folders[0], folders[1],
                                         {"ZANVEL_QUIT_ON_SCENE", "EndOfSong"},
                                         {"ZANVEL_FRAME_DT", "0.02"},
                                         {"ZANVEL_INPUT_SCRIPT", (work / "road.txt").string()},
                                         {"ZANVEL_SERVICES_URL", collector.Url("/events")}},
                                    240);
    EXPECT_TRUE(testsupport::MoveOnWhenPrinted(game, "Main menu open", menuOpen, std::chrono::seconds(120)));
    const testsupport::ZanvelRun run = game.Wait();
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
