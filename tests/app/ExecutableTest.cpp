#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/PixelProbe.h"
#include "tests/support/PngFile.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ZanvelProcess.h"

namespace {

using Outcome = testsupport::ZanvelRun;

// The real executable with no arguments and the given variables set.
Outcome RunZanvel(const std::vector<std::pair<std::string, std::string>>& env) { return testsupport::RunZanvel({}, env); }

// The README's example: the boot scene is followed by the main menu, and the clock that started with
// the boot scene's load still ends the run. That clock counts real time: a start before has unpacked
// the built-in files, so that a slow machine too reaches the menu well inside the two seconds.
TEST(Executable, HeadlessRunQuitsCleanlyOnceTheFirstSceneHasRunItsTime) {
    testsupport::TempDir data("data"), persistent("persistent");
    testsupport::Environment env = testsupport::GameFolders(data.path(), persistent.path());
    const Outcome first = testsupport::FirstStart(env);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    env.emplace_back("ZANVEL_QUIT_ON_SCENE", "UnpackingScene:2");
    const Outcome run = RunZanvel(env);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_GE(run.seconds, 2.0);
    EXPECT_LT(run.seconds, 2.0 + 20.0) << run.output;
    // The main menu's song scan reports its cache.
    EXPECT_NE(run.output.find("Cache log before"), std::string::npos) << "the boot scene went on to the menu";
}

// Several runs at once on a loaded machine: each ends soon after its quit, never stalling in the
// window's or the driver's teardown.
TEST(Executable, QuittingNeverStallsUnderParallelLoad) {
    constexpr int Runs = 4;
    std::vector<Outcome> outcomes(Runs);
    std::vector<std::thread> threads;
    for (int i = 0; i < Runs; ++i) {
        threads.emplace_back([&outcomes, i] {
            testsupport::TempDir data("data"), persistent("persistent");
            outcomes[static_cast<std::size_t>(i)] =
                RunZanvel({{"ZANVEL_QUIT_ON_SCENE", "Main Menu:1"},
                           {"ZANVEL_FRAME_DT", "0.016"},
                           {"ZANVEL_DATA_DIR", data.path().string()},
                           {"ZANVEL_PERSISTENT_DIR", persistent.path().string()}});
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (const Outcome& run : outcomes) {
        EXPECT_EQ(run.exitCode, 0) << run.output;
        const auto quit = run.output.find("Quit requested");
        ASSERT_NE(quit, std::string::npos) << run.output;
        // What the run took after the quit, from the engine's own report at the end of its teardown.
        const auto ended = run.output.find("Shut down in ");
        ASSERT_NE(ended, std::string::npos) << run.output;
        EXPECT_LT(std::stod(run.output.substr(ended + 13)), 10.0) << run.output;
    }
}

// A frame at a game time written as a PNG of the window's size, several times in one run.
TEST(Executable, ScreenshotsAreWrittenAtTheirGameTimes) {
    testsupport::TempDir dir("shots");
    const std::string first = (dir / "first.png").string(), second = (dir / "second.png").string();
    const Outcome run = RunZanvel({{"ZANVEL_QUIT_ON_SCENE", "Main Menu:1"},
                                   {"ZANVEL_FRAME_DT", "0.05"},
                                   {"ZANVEL_SCREENSHOT", "0:" + first + ",0.5:" + second}});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Screenshot " + first + " written at 0.000000"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Screenshot " + second + " written at 0.500000"), std::string::npos) << run.output;
    for (const std::string& file : {first, second}) {
        const engine::CapturedFrame image = testsupport::ReadPngFile(file);
        EXPECT_GT(image.width, 0) << file;
        ASSERT_GT(image.height, 0) << file;
        EXPECT_EQ(image.at(0, 0)[3], 255) << file;
    }
}

// A screenshot line of the input script below a gate writes the frame after the test has made the
// file, drawn whole even where only captured frames are drawn, and the script's quit after it ends the run.
TEST(Executable, AScriptedScreenshotAfterAGateWritesTheFrameOnceTheFileAppears) {
    testsupport::TempDir dir("scripted-shot");
    const std::filesystem::path gate = dir / "menu-seen", shot = dir / "menu.png";
    { std::ofstream(dir / "input.txt") << "after " << gate.string() << "\n0.5 screenshot " << shot.string() << "\n1 quit\n"; }
    testsupport::ZanvelProcess run({}, {{"ZANVEL_FRAME_DT", "0.02"},
                                        {"ZANVEL_DRAW_CAPTURED_ONLY", "1"},
                                        {"ZANVEL_INPUT_SCRIPT", (dir / "input.txt").string()}});
    const bool menuOpen = run.WaitForOutput("Main menu open", std::chrono::seconds(120));
    const bool writtenEarly = std::filesystem::exists(shot);
    std::ofstream(gate) << "";
    const Outcome ended = run.Wait();
    ASSERT_TRUE(menuOpen) << ended.output;
    EXPECT_FALSE(writtenEarly) << "the screenshot waited for its file";
    EXPECT_EQ(ended.exitCode, 0) << ended.output;
    EXPECT_NE(ended.output.find("Screenshot " + shot.string() + " written at"), std::string::npos) << ended.output;
    const engine::CapturedFrame image = testsupport::ReadPngFile(shot);
    ASSERT_GT(image.width, 0);
    ASSERT_GT(image.height, 0);
    // The main menu is drawn: its light text stands on the dark background.
    EXPECT_GT(testsupport::CountIn(image, {0, 0, 1, 1}, [](testsupport::Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }), 500)
        << "the frame was drawn";
}

TEST(Executable, FixedFrameTimeAndAnInputScriptRunToTheQuit) {
    testsupport::TempDir dir("script");
    { std::ofstream(dir / "input.txt") << "# time player action state\n0.1 0 5 down\n0.2 0 5 up\n"; }
    const Outcome run = RunZanvel({{"ZANVEL_QUIT_ON_SCENE", "UnpackingScene"},
                                   {"ZANVEL_FRAME_DT", "0.016"},
                                   {"ZANVEL_INPUT_SCRIPT", (dir / "input.txt").string()}});
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST(Executable, MalformedTestSettingsStopTheRunWithTheReason) {
    testsupport::TempDir dir("bad-script");
    { std::ofstream(dir / "input.txt") << "0.1 0 5 sideways\n"; }
    struct Case {
        std::pair<std::string, std::string> variable;
        std::string reason;
    };
    for (const Case& c : {Case{{"ZANVEL_FRAME_DT", "fast"}, "ZANVEL_FRAME_DT"},
                          Case{{"ZANVEL_QUIT_ON_SCENE", "UnpackingScene:soon"}, "ZANVEL_QUIT_ON_SCENE"},
                          Case{{"ZANVEL_SCREENSHOT", "soon:shot.png"}, "ZANVEL_SCREENSHOT"},
                          Case{{"ZANVEL_SCREENSHOT", "1:"}, "ZANVEL_SCREENSHOT"},
                          Case{{"ZANVEL_SCREENSHOT", "1:a.png,,2:b.png"}, "ZANVEL_SCREENSHOT"},
                          Case{{"ZANVEL_DRAW_CAPTURED_ONLY", "yes"}, "ZANVEL_DRAW_CAPTURED_ONLY"},
                          Case{{"ZANVEL_FIRST_RUN_POPUP", "no"}, "ZANVEL_FIRST_RUN_POPUP"},
                          Case{{"ZANVEL_INPUT_SCRIPT", (dir / "input.txt").string()}, "line 1"}}) {
        const Outcome run = RunZanvel({{"ZANVEL_QUIT_ON_SCENE", "UnpackingScene"}, c.variable});
        EXPECT_EQ(run.exitCode, 2) << c.variable.first;
        EXPECT_NE(run.output.find(c.reason), std::string::npos) << run.output;
    }
}

}  // namespace
