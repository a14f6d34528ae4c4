// The real game's main menu when the player chooses Online while the remote icons, the server list and
// the source names are still on their way (the test's services hold each answer back): the update's
// panel stands over the menu, presses made meanwhile do not move the menu behind it, and the online
// menu opens by itself once the update ends.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/support/HttpTestServer.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/PngFile.h"
#include "tests/support/RoadScript.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ZanvelProcess.h"

namespace {

namespace fs = std::filesystem;
using testsupport::Action::Back;
using testsupport::Action::Confirm;
using testsupport::Action::Down;

using testsupport::At;
using testsupport::CountPixels;
using testsupport::Rgb;

// The skin's panels are a dark blue-grey, titles orange, a selected row a light bar.
bool Panel(Rgb c) { return c.r < 60 && c.g < 60 && c.b > 25 && c.b < 75 && c.b > c.r; }
bool Orange(Rgb c) { return c.r > 200 && c.g > 130 && c.g < 200 && c.b < 110; }
bool Light(Rgb c) { return c.r > 170 && c.g > 170 && c.b > 170; }

// Blocks until `file` exists or the time runs out (kept under the game's 5 s download time-out).
void WaitForFile(const fs::path& file, std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!fs::exists(file) && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// About 25 s of wall time.
TEST(MainMenuOnlineWaitRoad, OnlineWhileTheIconsAreOnTheirWayHoldsTheMenuUnderTheUpdatePanelThenOpensTheOnlineMenu) {
    testsupport::TempDir data("data"), persistent("persistent"), work("online-wait");
    const testsupport::Environment folders = testsupport::GameFolders(data.path(), persistent.path());
    ASSERT_NO_FATAL_FAILURE(testsupport::FirstStartWithTheDemoSong(data.path(), folders));

    // Each of the update's three downloads is answered only once the frame of the wait has been
    // written, so the update lasts at least until then.
    const fs::path waiting = work / "waiting.png", online = work / "online.png", back = work / "back.png";
    testsupport::HttpTestServer services;
    services.SetFallback([&](const testsupport::HttpRequest& request) {
        WaitForFile(waiting, std::chrono::milliseconds(4500));
        if (request.path == "/content/icons.json") return testsupport::HttpResponse(200, "[]");
        if (request.path == "/online/servers") return testsupport::HttpResponse(200, R"({"servers": []})");
        return testsupport::HttpResponse(404);
    });

    // Once the main menu is open, seat 0 joins as a guest, goes down to Online and chooses it, then
    // presses down twice while the update runs; once the online menu is open, red goes back to the
    // main menu.
    const fs::path onlineOpen = work / "online-menu-open";
    testsupport::RoadScript script;
    testsupport::JoinAsGuest(script);
    script.Tap(Down, 3, 0.3);
    script.Tap(Confirm, 1, 0.5);
    script.Tap(Down, 2, 0.3);
    script.Wait(0.5);
    script.Screenshot(waiting);
    script.After(onlineOpen);
    script.At(0.5).Screenshot(online);
    script.At(1.0).Tap(Back, 1, 2.0);
    script.Screenshot(back);

    testsupport::Environment env = folders;
    env.insert(env.end(), {{"ZANVEL_FRAME_DT", "0.02"},
                           {"ZANVEL_CONTENT_URL", services.Url("/content/")},
                           {"ZANVEL_ONLINE_URL", services.Url("/online")}});
    const testsupport::ZanvelRun run = testsupport::RunFromTheMainMenu(script.Text(), script.time + 0.5, {}, env, work.path(),
                                                                       180, {{"Online menu open", onlineOpen}});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("did not arrive in time"), std::string::npos) << "the update ended in time\n" << run.output;

    const engine::CapturedFrame during = testsupport::ReadPngFile(waiting);
    const engine::CapturedFrame opened = testsupport::ReadPngFile(online);
    const engine::CapturedFrame returned = testsupport::ReadPngFile(back);
    ASSERT_GT(during.width, 0) << run.output;
    ASSERT_GT(opened.width, 0) << run.output;
    ASSERT_GT(returned.width, 0) << run.output;

    // During the wait: the update's panel in the middle of the window with its orange title, and the
    // main menu's cursor still on Online, where the choice left it, though down was pressed twice.
    EXPECT_GT(CountPixels(during, {420, 315, 860, 355}, Orange), 150) << "the update's title in the middle";
    EXPECT_TRUE(Panel(At(during, 640, 420))) << "the update's panel";
    for (const engine::CapturedFrame* frame : {&during, &returned}) {
        EXPECT_TRUE(Light(At(*frame, 320, 269))) << "the cursor on Online";
        for (int y : {153, 308, 347}) EXPECT_FALSE(Light(At(*frame, 320, y))) << "no cursor on the row at " << y;
        EXPECT_GT(CountPixels(*frame, {125, 85, 250, 115}, Orange), 100) << "the main menu's title";
    }
    // Then the online menu by itself: its own title and the chat panel, the main menu gone, and no
    // update panel left over it.
    EXPECT_GT(CountPixels(opened, {125, 200, 225, 232}, Orange), 100) << "the online menu's title";
    EXPECT_GT(CountPixels(opened, {715, 95, 790, 125}, Orange), 50) << "the chat panel's title";
    EXPECT_LT(CountPixels(opened, {125, 85, 250, 115}, Orange), 10) << "the main menu is hidden";
    EXPECT_LT(CountPixels(opened, {420, 315, 860, 355}, Orange), 10) << "the update's panel is gone";
}

}  // namespace
