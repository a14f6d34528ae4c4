// The real executable started with a song on its command line and a bot in the seat, driven by a
// scripted mouse: the score box is dragged from its place right of the highway to the top left
// corner, where it stays when the song is restarted from the pause menu and when the game is started
// again; a right click puts it back at its place beside the highway.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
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
using testsupport::Rgb;

// The score box's digits and frame are light on its dark panel.
bool Light(Rgb c) { return c.r > 150 && c.g > 150 && c.b > 150; }

// The box's default place (right of the highway, below the middle; its left end, beside the rail, is
// left out) and the top left corner it is dragged to, in pixels of the 1280 x 720 window, where a
// canvas unit is 2/3 of a pixel.
constexpr testsupport::Box DefaultPlace{1045, 472, 1236, 566};
constexpr testsupport::Box TopLeft{75, 92, 335, 186};

int LightIn(const engine::CapturedFrame& frame, testsupport::Box box) { return testsupport::CountPixels(frame, box, Light); }

void ExpectBoxAt(const fs::path& shot, bool topLeft, const std::string& output) {
    SCOPED_TRACE(shot.filename().string());
    const engine::CapturedFrame frame = testsupport::ReadPngFile(shot);
    ASSERT_EQ(frame.width, 1280) << output;
    const int atDefault = LightIn(frame, DefaultPlace), atTopLeft = LightIn(frame, TopLeft);
    EXPECT_GT(topLeft ? atTopLeft : atDefault, 250) << "the box where it belongs";
    EXPECT_LT(topLeft ? atDefault : atTopLeft, 40) << "nothing of it left where it was";
}

// One start of the game in these folders with this script, which writes its own frames; `gates` are
// written as the game prints their texts, each the number of times it asks.
testsupport::ZanvelRun RunGame(const fs::path& song, const testsupport::Environment& folders, const std::string& script,
                               const fs::path& scriptFile, const std::vector<testsupport::CountedGate>& gates) {
    std::ofstream(scriptFile) << script;
    testsupport::Environment env = folders;
    env.emplace_back("ZANVEL_INPUT_SCRIPT", scriptFile.string());
    const std::unique_ptr<testsupport::ZanvelProcess> process = testsupport::StartSongWithBot(song, env, 240);
    for (const testsupport::CountedGate& gate : gates) process->WriteWhenPrintedTimes(gate.text, gate.times, gate.file);
    return process->Wait();
}

std::string Shot(double seconds, const fs::path& file) { return std::to_string(seconds) + " screenshot " + file.string() + "\n"; }

TEST(HudDragRoad, ADraggedScoreBoxStaysWhereItWasPutThroughARestartAndTheNextStart) {
    testsupport::TempDir data("data"), persistent("persistent"), songs("songs"), work("hud-drag");
    const fs::path song = songs / "drag";
    testsupport::WriteCommandLineSong(song, "Drag", 30, 50);
    const testsupport::Environment folders = testsupport::GameFolders(data.path(), persistent.path());
    using testsupport::SongStarted;

    // First start: the box is dragged, then the song restarted from the pause menu. The start-up
    // takes its own time: the script waits for the game to say the song plays, and again after the
    // restart.
    const fs::path started = work / "started", restarted = work / "restarted";
    testsupport::RoadScript drag(5.0);
    drag.player = -1;
    std::ostringstream mouse;
    // From the box's middle, 900 pixels left and 380 up in six steps: 1350 canvas units left, 570 up.
    // By the first frame the bot has scored a few notes, whose digits the box shows.
    mouse << "after " << started.string() << "\n" << Shot(4.5, work / "before.png");
    mouse << "5 mouse 1105 519\n5.1 mouse left down\n";
    for (int step = 1; step <= 6; ++step) mouse << 5.1 + 0.1 * step << " mouse " << 1105 - 150 * step << ' ' << 519 - 380 * step / 6 << '\n';
    mouse << "5.9 mouse left up\n" << Shot(6.5, work / "dragged.png");
    drag.Wait(2.0);
    drag.Tap(Start, 1, 0.5);    // pause
    drag.Tap(Down);             // Restart
    drag.Tap(Confirm, 1, 0.5);
    drag.Tap(Confirm, 1, 0.5);  // "Are you sure you want to restart?" Yes
    drag.After(restarted);
    drag.Wait(4.5);
    const fs::path scriptFile = work / "script.txt";
    {
        const testsupport::ZanvelRun run =
            RunGame(song, folders, mouse.str() + drag.Text() + Shot(drag.time, work / "restarted.png") + std::to_string(drag.time + 0.5) + " quit\n",
                    scriptFile, {{SongStarted, 1, started}, {SongStarted, 2, restarted}});
        ASSERT_EQ(run.exitCode, 0) << run.output;
        ExpectBoxAt(work / "before.png", false, run.output);
        ExpectBoxAt(work / "dragged.png", true, run.output);
        ExpectBoxAt(work / "restarted.png", true, run.output);
    }
    std::ifstream settings(data / "settings.ini");
    std::stringstream text;
    text << settings.rdbuf();
    EXPECT_NE(text.str().find("hud_position_x = -13.4"), std::string::npos) << text.str();

    // Next start: the box is where it was put; a right click puts it back beside the highway.
    const fs::path startedAgain = work / "started-again";
    const testsupport::ZanvelRun run =
        RunGame(song, folders,
                "after " + startedAgain.string() + "\n" + Shot(5.5, work / "next-start.png") +
                    "6 mouse 640 360\n6.1 mouse right down\n6.2 mouse right up\n" + Shot(7, work / "reset.png") + "8 quit\n",
                scriptFile, {{SongStarted, 1, startedAgain}});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ExpectBoxAt(work / "next-start.png", true, run.output);
    ExpectBoxAt(work / "reset.png", false, run.output);
}

}  // namespace
