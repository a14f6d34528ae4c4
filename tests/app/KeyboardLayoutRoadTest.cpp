// The real executable driven through the menus by a keyboard player on a drum-kit profile who
// strikes the red pad with its key on the drum layout of the keyboard (H), every two frames, through
// a song whose red notes all lie in one drum roll: the score box counts the hits, so the keyboard
// took the kit's keys when the profile took the seat. About 25 s of game time.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/PixelProbe.h"
#include "tests/support/PngFile.h"
#include "tests/support/RoadScript.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ZanvelProcess.h"

namespace {

namespace fs = std::filesystem;

// Red sixteenths from 2 s to 14 s at 120 beats a minute inside one roll.
void WriteSong(const fs::path& folder) {
    std::vector<std::string> pads{testsupport::Phrase(768, 65, 192 * 24)};
    for (int tick = 768; tick <= 192 * 28; tick += 48) pads.push_back(testsupport::Note(tick, 1));
    testsupport::WriteChartSong(folder,
                                {.name = "Keyed Kit", .silence = 16, .tracks = {{"ExpertDrums", pads}}});
}

// How wide the digits of the score in the score box right of the highway are, in pixels.
int ScoreWidth(const engine::CapturedFrame& frame) {
    const testsupport::PixelBox box = testsupport::FrameShare{0.81f, 0.665f, 0.96f, 0.715f}.In(frame);
    int left = box.x1 + 1, right = box.x0 - 1;
    for (int y = box.y0; y <= box.y1; ++y)
        for (int x = box.x0; x <= box.x1; ++x) {
            const testsupport::Rgb c = testsupport::At(frame, x, y);
            if (c.r < 200 || c.g < 200 || c.b < 200) continue;
            left = std::min(left, x);
            right = std::max(right, x);
        }
    return right >= left ? right - left + 1 : 0;
}

TEST(KeyboardLayoutRoad, ADrumKitProfileOnTheKeyboardHitsItsNotesWithTheKitsKeys) {
    testsupport::TempDir data("data"), persistent("persistent"), work("keyboard-layout");
    WriteSong(data / "Songs" / "keyed-kit");
    std::ofstream(data / "profiles.ini") << "[profile0]\nplayer_name = Drummer\ncontroller_type = 2\n";
    const testsupport::Environment folders = testsupport::GameFolders(data.path(), persistent.path());
    const testsupport::ZanvelRun first = testsupport::FirstStart(folders);
    ASSERT_EQ(first.exitCode, 0) << first.output;

    testsupport::RoadScript script;
    testsupport::SeatPlayersAndStart(script, 1);  // the drum-kit profile, the song, Drums, Expert
    const double ready = script.time;
    std::string strikes;
    for (double time = ready + 0.5; time < ready + 16.0; time += 0.04)
        strikes += std::to_string(time) + " 0 key H down\n" + std::to_string(time + 0.02) + " 0 key H up\n";
    std::ofstream(work / "script.txt") << script.Text() << strikes;
    const fs::path shot = work / "score.png";
    testsupport::Environment env = folders;
    env.insert(env.end(), {{"ZANVEL_FRAME_DT", "0.02"},
                           {"ZANVEL_DRAW_CAPTURED_ONLY", "1"},
                           {"ZANVEL_INPUT_SCRIPT", (work / "script.txt").string()},
                           {"ZANVEL_QUIT_ON_SCENE", "Gameplay"},
                           {"ZANVEL_SCREENSHOT", testsupport::ScreenshotSpec({{ready + 12.0, shot}})}});
    const testsupport::ZanvelRun run = testsupport::RunZanvel({}, env, 240);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const engine::CapturedFrame frame = testsupport::ReadPngFile(shot);
    ASSERT_EQ(frame.width, 1280) << run.output;
    EXPECT_GT(ScoreWidth(frame), 50) << "a score of thousands, not 0";
}

}  // namespace
