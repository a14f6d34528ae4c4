// The real game makes its window with the multisampling saved in settings.ini ("MSAA Level"), and the
// start-up log names what it asked for and what the window got: the headless window gives at least the
// 2 or 4 samples asked, none when none are asked, and where the driver cannot give 8 the game starts
// without multisampling.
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
    int asked;
    int leastGot;  // -1: whatever the driver gives
};

const Case Cases[] = {
    {"no settings file: the default", nullptr, 2, 2},
    {"off", "[video]\nmsaa = 0\n", 0, 0},
    {"four", "[video]\nmsaa = 4\n", 4, 4},
    {"eight", "[video]\nvsync = 0\nmsaa = 8\n", 8, -1},
};

// The samples the window got, from its start-up line; -1 when the line is missing or not asked for.
int SamplesGot(const std::string& output, int asked) {
    const std::string lead = "Window multisampling: ";
    const size_t at = output.find(lead);
    if (at == std::string::npos) return -1;
    const size_t end = output.find('\n', at);
    const std::string line = output.substr(at + lead.size(), end - at - lead.size());
    if (line.find(" samples (" + std::to_string(asked) + " asked)") == std::string::npos) return -1;
    return std::stoi(line);
}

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
        const int got = SamplesGot(run.output, c.asked);
        ASSERT_GE(got, 0) << run.output;
        if (c.leastGot == 0) EXPECT_EQ(got, 0);
        else if (c.leastGot > 0) EXPECT_GE(got, c.leastGot);
    }
}

// Dark text on the selected row's light bar, left of where "2x" ends.
bool DarkText(testsupport::Rgb c) { return c.r < 90 && c.g < 90 && c.b < 110; }
constexpr testsupport::Box SuffixPlace{960, 416, 1120, 442};

// The window keeps its multisampling until the next start, and the Video page says so beside a
// changed value: the MSAA Level row shows "2x" as the window was made, "4x (after restart)" once
// raised. About 15 s of wall time.
TEST(MultisamplingRun, AChangedMsaaLevelSaysItTakesEffectAfterARestart) {
    testsupport::TempDir data("data"), persistent("persistent"), work("msaa-page");
    using namespace testsupport::Action;
    testsupport::RoadScript script;
    script.Tap(Start, 1, 0.4);    // seat 0 joins
    script.Tap(Confirm, 1, 0.5);  // as Guest
    script.Tap(Down, 5);          // to Settings
    script.Tap(Confirm, 1, 0.5);  // the settings screen
    script.Tap(Down, 2);          // to Video
    script.Tap(Confirm, 1, 0.5);  // into the Video page
    script.Tap(Down, 5);          // to MSAA Level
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
