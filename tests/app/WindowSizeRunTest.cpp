// The real game in a window of a virtual X display that has no window manager, so the full screen it
// asks for by default is never granted: the window keeps its 1280 x 720, and the game draws and lays
// out every frame for that size, from the boot screen's first frame on.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/support/PixelProbe.h"
#include "tests/support/PngFile.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ZanvelProcess.h"

namespace {

namespace fs = std::filesystem;
using testsupport::At;
using testsupport::Rgb;

const fs::path XvfbProgram = "/usr/bin/Xvfb";

// A virtual X display of 1920 x 1080 for the test's lifetime.
class VirtualDisplay {
public:
    VirtualDisplay() {
        for (int attempt = 0; attempt < 20 && pid_ <= 0; ++attempt) {
            const int number = 100 + static_cast<int>((::getpid() + attempt * 37) % 800);
            const fs::path socket = "/tmp/.X11-unix/X" + std::to_string(number);
            if (fs::exists(socket)) continue;
            const std::string display = ":" + std::to_string(number);
            const pid_t child = ::fork();
            if (child == 0) {
                ::execl(XvfbProgram.c_str(), "Xvfb", display.c_str(), "-nolisten", "tcp", "-screen", "0", "1920x1080x24",
                        static_cast<char*>(nullptr));
                ::_exit(127);
            }
            for (int wait = 0; wait < 100 && !fs::exists(socket); ++wait) {
                if (::waitpid(child, nullptr, WNOHANG) == child) break;
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            if (fs::exists(socket)) {
                pid_ = child;
                display_ = display;
            } else {
                ::kill(child, SIGKILL);
                ::waitpid(child, nullptr, 0);
            }
        }
    }
    ~VirtualDisplay() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    const std::string& name() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

bool Panel(Rgb c) { return c.r < 60 && c.g < 60 && c.b > 25 && c.b < 75 && c.b > c.r; }
bool Orange(Rgb c) { return c.r > 200 && c.g > 130 && c.g < 200 && c.b < 110; }

TEST(WindowSizeRun, FullScreenRefusedKeepsTheWindowSizeAndEveryFrameIsLaidOutForIt) {
    if (!fs::exists(XvfbProgram)) GTEST_SKIP() << XvfbProgram << " is missing (scripts/setup installs it)";
    const VirtualDisplay display;
    ASSERT_FALSE(display.name().empty()) << "no virtual display could be started";
    testsupport::TempDir data("data"), persistent("persistent"), shots("shots");
    const fs::path boot = shots / "boot.png", menu = shots / "menu.png";
    // A first start, with the settings' default full screen: the boot screen unpacks the built-in files,
    // then the main menu opens.
    const testsupport::ZanvelRun run =
        testsupport::RunZanvel({}, {{"ZANVEL_HEADLESS", "0"},
                                    {"DISPLAY", display.name()},
                                    {"SDL_AUDIODRIVER", "dummy"},
                                    {"ZANVEL_DATA_DIR", data.path().string()},
                                    {"ZANVEL_PERSISTENT_DIR", persistent.path().string()},
                                    {"ZANVEL_QUIT_ON_SCENE", "Main Menu:1"},
                                    {"ZANVEL_FRAME_DT", "0.05"},
                                    {"ZANVEL_SCREENSHOT", "0:" + boot.string() + ",6:" + menu.string()}},
                               90);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const engine::CapturedFrame bootFrame = testsupport::ReadPngFile(boot);
    const engine::CapturedFrame menuFrame = testsupport::ReadPngFile(menu);
    for (const engine::CapturedFrame* frame : {&bootFrame, &menuFrame}) {
        EXPECT_EQ(frame->width, 1280) << "the window's own width, not the display's";
        ASSERT_EQ(frame->height, 720) << "the window's own height, not the display's";
    }
    // The boot screen's message box is centred on the window, its corners inside it.
    for (const auto [x, y] : {std::pair{330, 210}, std::pair{950, 210}, std::pair{330, 510}, std::pair{950, 510}})
        EXPECT_TRUE(Panel(At(bootFrame, x, y))) << "boot panel at " << x << "," << y;
    // The main menu stands at its places for 1280 x 720: its title and list at the top left, and the four
    // profile panels along the bottom edge, the last one inside the right edge.
    int title = 0;
    for (int y = 85; y < 115; ++y) {
        for (int x = 130; x < 240; ++x) title += Orange(At(menuFrame, x, y)) ? 1 : 0;
    }
    EXPECT_GT(title, 200) << "the menu's title";
    EXPECT_TRUE(Panel(At(menuFrame, 330, 300))) << "the menu list";
    for (int x : {160, 480, 800, 1120}) EXPECT_TRUE(Panel(At(menuFrame, x + 120, 690))) << "profile panel at " << x;
}

}  // namespace
