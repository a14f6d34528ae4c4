// The real executable's profile panel, driven only by scripted keyboard input: a player joins seat 0,
// takes the guest profile and opens its options. Frames are probed for the panel's pictures: the
// title bar lighting up as the player joins, the controller's icon beside the name, the controller
// types' icons in the controller list, the pictures of the highways in the highway list, and the check
// mark on the colour profile in use. About 20 s.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/PixelProbe.h"
#include "tests/support/PngFile.h"
#include "tests/support/RoadScript.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ZanvelProcess.h"

namespace {

namespace fs = std::filesystem;
using namespace testsupport::Action;
using testsupport::Box;
using testsupport::CountPixels;
using testsupport::Rgb;

// The title bar lit, half way lit, and a white icon or mark; a highway picture is grey, where the
// menus behind are tinted blue.
bool Lit(Rgb c) { return c.b > c.r + 60 && c.g < 110; }
bool HalfLit(Rgb c) { return c.b > c.r + 20 && c.b <= c.r + 60 && c.g < 110; }
bool Light(Rgb c) { return c.r + c.g + c.b > 600; }
bool Neutral(Rgb c) { return std::abs(c.b - c.r) <= 5 && c.r < 80; }

TEST(ProfilePanelRoad, TitleBarControllerIconsHighwayPicturesAndTheColourProfileCheckShow) {
    testsupport::TempDir data("data"), persistent("persistent"), work("profile-panel");
    const testsupport::Environment folders = testsupport::GameFolders(data.path(), persistent.path());
    const testsupport::ZanvelRun first = testsupport::FirstStart(folders);
    ASSERT_EQ(first.exitCode, 0) << first.output;

    testsupport::RoadScript script;
    script.time = 2.0;
    const double idle = script.time - 0.2;
    script.Tap(Start, 1, 0.4);     // join seat 0: its title bar starts to light up
    const double fading = script.time - 0.1;
    script.Wait(1.2);
    const double lit = script.time - 0.2;
    script.Tap(Confirm, 1, 1.5);   // Guest
    const double seated = script.time - 0.2;
    script.Tap(Start, 1, 1.2);     // the profile's options
    script.Tap(Confirm, 1, 0.8);   // "Controller": the four types with their icons
    const double controllers = script.time - 0.2;
    script.Tap(Back, 1, 0.6);
    script.Tap(Down, 3, 0.2);      // "Highway"
    script.Tap(Confirm, 1, 0.8);   // its list, on the highway in use, between "Random" and the next
    const double highways = script.time - 0.2;
    script.Tap(Back, 1, 0.6);
    script.Tap(Down, 1, 0.2);      // "Color Profile"
    script.Tap(Confirm, 1, 0.8);   // its list, on the profile in use
    script.Tap(Up, 1, 0.6);        // the cursor leaves it; its check stays
    const double colours = script.time - 0.2;

    const testsupport::Screenshots shots{{idle, work / "idle.png"},           {fading, work / "fading.png"},
                                         {lit, work / "lit.png"},             {seated, work / "seated.png"},
                                         {controllers, work / "controllers.png"}, {highways, work / "highways.png"},
                                         {colours, work / "colours.png"}};
    testsupport::Environment env = folders;
    env.emplace_back("ZANVEL_FRAME_DT", "0.02");
    const testsupport::ZanvelRun run = testsupport::RunFromTheMainMenu(script.Text(), script.time, shots, env, work.path());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::vector<engine::CapturedFrame> frames;
    for (const auto& [time, file] : shots) {
        frames.push_back(testsupport::ReadPngFile(file));
        ASSERT_EQ(frames.back().width, 1280) << file << "\n" << run.output;
    }
    const engine::CapturedFrame &idleFrame = frames[0], &fadingFrame = frames[1], &litFrame = frames[2], &seatedFrame = frames[3],
                                &controllersFrame = frames[4], &highwaysFrame = frames[5], &coloursFrame = frames[6];

    // Seat 0's panel spans x 15 to 305 of the 1280 x 720 frame; its title bar rises with the panel,
    // and is probed left of the title's words: at the bottom for a free seat, part way up as the panel
    // grows, at the top once it has.
    const Box idleBar{33, 658, 70, 692}, risingBar{33, 626, 70, 660}, raisedBar{33, 528, 70, 562};
    EXPECT_LT(CountPixels(idleFrame, idleBar, Lit) + CountPixels(idleFrame, idleBar, HalfLit), 30) << "a free seat's bar is dim";
    EXPECT_GT(CountPixels(fadingFrame, risingBar, HalfLit), 600) << "the bar lights up over a second";
    EXPECT_LT(CountPixels(fadingFrame, risingBar, Lit), 30) << "the bar is not lit at once";
    EXPECT_GT(CountPixels(litFrame, raisedBar, Lit), 900) << "a seat in use has its bar lit";

    // Seated: the guitar's icon at the bar's left end, where a free seat shows nothing.
    const Box controllerIcon{33, 655, 65, 695};
    EXPECT_GT(CountPixels(seatedFrame, controllerIcon, Light), 40) << "the controller's icon";
    EXPECT_LT(CountPixels(idleFrame, controllerIcon, Light), 10) << "no icon without a player";

    // The controller list has each type's icon beside its row; a free seat shows none there.
    for (const Box icon : {Box{40, 612, 62, 634}, Box{40, 640, 62, 662}, Box{40, 668, 62, 690}}) {
        EXPECT_GT(CountPixels(controllersFrame, icon, Light), 30) << "a controller type's icon at y " << icon.top;
        EXPECT_LT(CountPixels(idleFrame, icon, Light), 5) << "no icon on a free seat at y " << icon.top;
    }

    // The highway list shows the picture of the highway under the cursor over the panel, and the one
    // before it beside; nothing of the kind stands there in the controller list.
    const Box selectedPicture{112, 395, 208, 491}, previousPicture{30, 412, 90, 473};
    EXPECT_GT(CountPixels(highwaysFrame, selectedPicture, Neutral), 3000) << "the selected highway's picture";
    EXPECT_GT(CountPixels(highwaysFrame, previousPicture, Neutral), 1500) << "the previous highway's picture";
    EXPECT_LT(CountPixels(controllersFrame, selectedPicture, Neutral), 500) << "no picture in the controller list";

    // The colour profile in use keeps its check mark, white, once the cursor has moved off it.
    const auto mark = [](Rgb c) { return c.r + c.g + c.b > 400; };
    EXPECT_GT(CountPixels(coloursFrame, {258, 642, 278, 662}, mark), 12) << "the check on the profile in use";
    EXPECT_LT(CountPixels(coloursFrame, {258, 586, 278, 606}, mark), 3) << "no check on \"Random\"";
}

}  // namespace
