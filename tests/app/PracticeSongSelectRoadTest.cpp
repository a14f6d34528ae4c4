// The real executable in song select for practice, driven only by scripted keyboard input: practice
// plays one song, so a long press of green on a song begins no set list there; its release chooses
// the song and player selection opens on it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/RoadScript.h"
#include "tests/support/PngFile.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ZanvelProcess.h"

namespace {

namespace fs = std::filesystem;
using namespace testsupport::Action;
using testsupport::At;
using testsupport::Rgb;

bool Orange(Rgb c) { return c.r > 200 && c.g > 130 && c.g < 200 && c.b < 110; }

TEST(PracticeSongSelectRoad, ALongPressOnASongInPracticeChoosesItInsteadOfBeginningASetList) {
    testsupport::TempDir data("data"), persistent("persistent"), work("practice-select");
    const testsupport::Environment folders = testsupport::GameFolders(data.path(), persistent.path());
    ASSERT_NO_FATAL_FAILURE(testsupport::FirstStartWithTheDemoSong(data.path(), folders));

    testsupport::RoadScript script;
    script.time = 2.0;
    script.Tap(Start, 1, 0.5);       // join seat 0
    script.Tap(Confirm, 1, 1.5);     // Guest
    script.Tap(Down, 2, 0.3);        // Quickplay, Versus, Practice
    script.Tap(Confirm, 1, 2.0);     // Practice: song select, on the song
    script.Hold(Confirm, 0.8, 1.8);  // a long press, then its release
    const fs::path shot = work / "after.png";

    testsupport::Environment env = folders;
    env.emplace_back("ZANVEL_FRAME_DT", "0.02");
    const testsupport::ZanvelRun run =
        testsupport::RunFromTheMainMenu(script.Text(), script.time, {{script.time, shot}}, env, work.path(), 180);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const engine::CapturedFrame frame = testsupport::ReadPngFile(shot);
    ASSERT_EQ(frame.width, 1280) << run.output;
    // Player selection: the song's name over seat 0's panel, which asks for an instrument first.
    int name = 0, header = 0;
    for (int y = 40; y < 95; ++y) {
        for (int x = 480; x < 800; ++x) name += Orange(At(frame, x, y)) ? 1 : 0;
    }
    for (int y = 180; y < 212; ++y) {
        for (int x = 30; x < 290; ++x) header += Orange(At(frame, x, y)) ? 1 : 0;
    }
    EXPECT_GT(name, 200) << "the song's name over the panels";
    EXPECT_GT(header, 150) << "\"Choose Instrument\"";
}

}  // namespace
