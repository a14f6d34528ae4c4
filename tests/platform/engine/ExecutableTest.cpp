#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "tests/support/TestEnvironment.h"

namespace {

struct Outcome {
    int exitCode = -1;
    std::string output;
    double seconds = 0;
};

// Runs the real executable with no display, the given variables set, and its output captured.
Outcome RunZanvel(const std::vector<std::pair<std::string, std::string>>& env) {
    int pipeFds[2];
    EXPECT_EQ(::pipe2(pipeFds, O_CLOEXEC), 0);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(pipeFds[1], 1);
        ::dup2(pipeFds[1], 2);
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        ::setenv("ZANVEL_HEADLESS", "1", 1);
        for (const auto& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
        const std::string program = testsupport::ZanvelExecutable().string();
        ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    Outcome outcome;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0) outcome.output.append(buffer, static_cast<size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return outcome;
}

TEST(Executable, HeadlessRunQuitsCleanlyOnceTheFirstSceneHasRunItsTime) {
    const Outcome run = RunZanvel({{"ZANVEL_QUIT_ON_SCENE", "Main Menu:2"}});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_GE(run.seconds, 2.0);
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
                          Case{{"ZANVEL_INPUT_SCRIPT", (dir / "input.txt").string()}, "line 1"}}) {
        const Outcome run = RunZanvel({{"ZANVEL_QUIT_ON_SCENE", "UnpackingScene"}, c.variable});
        EXPECT_EQ(run.exitCode, 2) << c.variable.first;
        EXPECT_NE(run.output.find(c.reason), std::string::npos) << run.output;
    }
}

}  // namespace
