// The real game makes its window with the multisampling saved in settings.ini ("MSAA Level"): the
// start-up log names what the window was made to ask for and what it got. The headless window draws
// in software without multisampling and says so.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/PixelProbe.h"
#include "tests/support/PngFile.h"
#include "tests/support/RoadScript.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ZanvelProcess.h"

namespace {

namespace fs = std::filesystem;

struct Case {
    const char* name;
    const char* settings;  // settings.ini; none: no file
    const char* logged;
};

const Case Cases[] = {
    {"no settings file: the default", nullptr,
     "Window multisampling: 0 samples (2 asked; the headless window draws without it)"},
    {"off", "[video]\nmsaa = 0\n", "Window multisampling: 0 samples (0 asked)"},
    {"four", "[video]\nmsaa = 4\n", "Window multisampling: 0 samples (4 asked; the headless window draws without it)"},
    {"eight, among other keys", "[video]\nvsync = 0\nmsaa = 8\n",
     "Window multisampling: 0 samples (8 asked; the headless window draws without it)"},
};

// A few seconds of wall time for the four starts.
TEST(MultisamplingRun, TheWindowIsMadeWithTheSavedMultisampling) {
    testsupport::TempDir work("msaa");
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir data("data"), persistent("persistent");
        if (c.settings) std::ofstream(data / "settings.ini") << c.settings;
        const fs::path script = work / "quit.txt";
        std::ofstream(script) << "0.5 quit\n";
        testsupport::Environment env = testsupport::GameFolders(data.path(), persistent.path());
        env.emplace_back("ZANVEL_INPUT_SCRIPT", script.string());
        const testsupport::ZanvelRun run = testsupport::RunZanvel({}, env, 60);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find(c.logged), std::string::npos) << run.output;
    }
}

// Dark text on the selected row's light bar, left of where "2x" ends.
bool DarkText(testsupport::Rgb c) { return c.r < 90 && c.g < 90 && c.b < 110; }
constexpr testsupport::Box SuffixPlace{960, 469, 1120, 495};

// The window keeps its multisampling until the next start, and the Video page says so beside a
// changed value: the MSAA Level row shows "2x" as the window was made, "4x (after restart)" once
// raised. About 15 s of wall time.
TEST(MultisamplingRun, AChangedMsaaLevelSaysItTakesEffectAfterARestart) {
    testsupport::TempDir data("data"), persistent("persistent"), work("msaa-page");
    using namespace testsupport::Action;
    testsupport::RoadScript script;
    testsupport::OpenSettingsPage(script, 2);  // Video
    script.Tap(Down, 6);          // to MSAA Level
    const double before = script.time + 0.2;
    script.Wait(0.4);
    script.Tap(Confirm, 1, 0.5);  // edit it
    script.Tap(Up, 1, 0.5);       // one step up: 4x
    script.Tap(Confirm, 1, 1.0);  // done
    const double after = script.time;
    script.Wait(0.5);
    script.Quit();
    const fs::path scriptFile = work / "road.txt", beforeShot = work / "before.png", afterShot = work / "after.png";
    script.Save(scriptFile);
    testsupport::Environment env = testsupport::GameFolders(data.path(), persistent.path());
    env.insert(env.end(), {{"ZANVEL_FRAME_DT", "0.05"},
                           {"ZANVEL_INPUT_SCRIPT", scriptFile.string()},
                           {"ZANVEL_SCREENSHOT", testsupport::ScreenshotSpec({{before, beforeShot}, {after, afterShot}})}});
    const testsupport::ZanvelRun run = testsupport::RunZanvel({}, env, 120);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const engine::CapturedFrame unchanged = testsupport::ReadPngFile(beforeShot);
    const engine::CapturedFrame changed = testsupport::ReadPngFile(afterShot);
    ASSERT_GT(unchanged.width, 0) << run.output;
    ASSERT_GT(changed.width, 0) << run.output;
    EXPECT_LT(testsupport::CountPixels(unchanged, SuffixPlace, DarkText), 10) << "the value as the window has it";
    EXPECT_GT(testsupport::CountPixels(changed, SuffixPlace, DarkText), 150) << "the note beside the new value";
}

}  // namespace
