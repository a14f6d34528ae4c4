// The real executable driven from outside through the Video settings page: the full-screen mode is
// stepped on the row's plain selected bar (confirm binds it without the editing bar) and the next
// confirm ends the edit, while other rows show the editing bar as they are edited.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/PixelProbe.h"
#include "tests/support/PngFile.h"
#include "tests/support/RoadScript.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ZanvelProcess.h"

namespace {

namespace fs = std::filesystem;
using namespace testsupport::Action;

// The editing bar's warm body and orange rim; the plain selected bar is a cool near-white.
bool Warm(testsupport::Rgb c) { return c.r > 200 && c.r - c.b > 30; }
bool LightBar(testsupport::Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200 && c.r - c.b <= 30; }
bool DarkText(testsupport::Rgb c) { return c.r < 90 && c.g < 90 && c.b < 110; }

// On the 1280 x 720 frame: the bars of the Video page's rows "Fullscreen" (the fourth) and "Vsync"
// (the fifth) between their label and their value, and where "Windowed Fullscreen" starts on the
// "Fullscreen" row, left of the shorter "Disabled".
constexpr testsupport::Box FullscreenBar{700, 309, 930, 339}, VsyncBar{700, 362, 1040, 392},
    LongValueStart{900, 309, 1010, 339};

// About 8 s of wall time.
TEST(VideoSettingsRun, TheFullscreenRowIsSteppedOnItsPlainBarAndOtherRowsShowTheEditingBar) {
    testsupport::TempDir data("data"), persistent("persistent"), work("video-page");
    const fs::path selectedShot = work / "selected.png", steppedShot = work / "stepped.png", vsyncShot = work / "vsync.png";
    testsupport::RoadScript script(0.3);  // from the frame the main menu takes presses
    // Each frame is taken a moment after the press before it, well before the next.
    const auto shoot = [&script](const fs::path& file) {
        script.Wait(0.2);
        script.Screenshot(file);
        script.Wait(0.6);
    };
    testsupport::OpenSettingsPage(script, 2);  // the Video page, its first row selected
    script.Wait(0.4);
    script.Tap(Down, 3);          // to Fullscreen
    shoot(selectedShot);
    script.Tap(Confirm, 1, 0.4);  // edit it
    script.Tap(Down);             // Disabled
    shoot(steppedShot);
    script.Tap(Up, 1, 0.4);       // back to Windowed Fullscreen, so that ending the edit keeps the window
    script.Tap(Confirm, 1, 0.4);  // done: up and down move the cursor again
    script.Tap(Down, 1, 0.4);     // to Vsync
    script.Tap(Confirm);          // edit it
    shoot(vsyncShot);
    script.Tap(Confirm);
    testsupport::Environment env = testsupport::GameFolders(data.path(), persistent.path());
    env.emplace_back("ZANVEL_FRAME_DT", "0.05");
    const testsupport::ZanvelRun run = testsupport::RunFromTheMainMenu(script.Text(), script.time, {}, env, work.path());
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const engine::CapturedFrame selectedFrame = testsupport::ReadPngFile(selectedShot);
    const engine::CapturedFrame steppedFrame = testsupport::ReadPngFile(steppedShot);
    const engine::CapturedFrame vsyncFrame = testsupport::ReadPngFile(vsyncShot);
    for (const engine::CapturedFrame* frame : {&selectedFrame, &steppedFrame, &vsyncFrame}) ASSERT_GT(frame->width, 0) << run.output;

    using testsupport::CountPixels;
    EXPECT_GT(CountPixels(selectedFrame, FullscreenBar, LightBar), 5000) << "Fullscreen is the selected row";
    EXPECT_GT(CountPixels(selectedFrame, LongValueStart, DarkText), 100) << "it shows \"Windowed Fullscreen\", the first start's mode";
    EXPECT_GT(CountPixels(steppedFrame, FullscreenBar, LightBar), 5000) << "stepped on the plain bar";
    EXPECT_LT(CountPixels(steppedFrame, FullscreenBar, Warm), 50) << "without the editing bar";
    EXPECT_LT(CountPixels(steppedFrame, LongValueStart, DarkText), 5) << "down stepped it to the shorter \"Disabled\"";
    EXPECT_GT(CountPixels(vsyncFrame, VsyncBar, Warm), 5000) << "the next row, reached once the edit ended, shows the editing bar";
    EXPECT_LT(CountPixels(vsyncFrame, FullscreenBar, LightBar), 50) << "the cursor left Fullscreen";
}

}  // namespace
