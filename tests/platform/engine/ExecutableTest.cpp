/*
 * Starts the real program as a child process, steers it through environment variables alone and
 * judges it by exit code, output and running time. Input scripts are written to a temporary
 * directory that outlives the run.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/TestEnvironment.h"
#include "tests/support/ZanvelProcess.h"

namespace {

using Outcome = testsupport::ZanvelRun;

// The real executable with no arguments and the given variables set.
Outcome RunZanvel(const std::vector<std::pair<std::string, std::string>>& env) { return testsupport::RunZanvel({}, env); }

TEST(Executable, HeadlessRunQuitsCleanlyOnceTheFirstSceneHasRunItsTime) {
    const Outcome run = RunZanvel({{"ZANVEL_QUIT_ON_SCENE", "Main Menu:2"}});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The 2 after the scene name is the time in seconds to stay, so a shorter run means it quit
    // too early.
    EXPECT_GE(run.seconds, 2.0);
}

TEST(Executable, FixedFrameTimeAndAnInputScriptRunToTheQuit) {
    // The inner block closes the stream, so the script is fully written before the process opens
    // it.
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
    // The second case sets ZANVEL_QUIT_ON_SCENE twice in one run and relies on the later entry
    // winning.
    for (const Case& c : {Case{{"ZANVEL_FRAME_DT", "fast"}, "ZANVEL_FRAME_DT"},
                          Case{{"ZANVEL_QUIT_ON_SCENE", "UnpackingScene:soon"}, "ZANVEL_QUIT_ON_SCENE"},
                          Case{{"ZANVEL_INPUT_SCRIPT", (dir / "input.txt").string()}, "line 1"}}) {
        const Outcome run = RunZanvel({{"ZANVEL_QUIT_ON_SCENE", "UnpackingScene"}, c.variable});
        EXPECT_EQ(run.exitCode, 2) << c.variable.first;
        EXPECT_NE(run.output.find(c.reason), std::string::npos) << run.output;
    }
}

}  // namespace
