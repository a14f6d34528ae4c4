// The real executable driven through the menus into practice by a keyboard player, once on guitar
// and once with a drum-kit profile, who picks the song's first tenth as the practice range (its
// notes from 2 s to 3 s after the lead-in, so a pass takes about five seconds): frames every second
// show the beat lines across the highway while the range comes down, in the first pass and again
// after it looped, and on drums the stripe of the drum roll in the red lane with them.
//
// Each run takes about 35 s of game time.
#include <gtest/gtest.h>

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
using namespace testsupport::Action;
using testsupport::At;
using testsupport::Rgb;

// Sixteenth notes from 2 s to 26 s at 120 beats a minute: green on guitar, red on drums, where a
// drum roll spans them all.
void WriteSong(const fs::path& folder) {
    testsupport::ChartSong song{.name = "Practice Lines", .silence = 28};
    for (const auto& [track, pad] : {std::pair{"ExpertSingle", 0}, std::pair{"ExpertDrums", 1}}) {
        std::vector<std::string> notes;
        for (int tick = 768; tick <= 192 * 52; tick += 48) {
            if (tick == 768 && pad == 1) notes.push_back(testsupport::Phrase(768, 65, 192 * 48));
            notes.push_back(testsupport::Note(tick, pad));
        }
        song.tracks.push_back({track, notes});
    }
    testsupport::WriteChartSong(folder, song);
}

// Rows of the highway's middle, between its far end and the frets, where a beat line runs across
// the three middle lanes: most of the row's pixels there are bright grey or white.
int BeatLineRows(const engine::CapturedFrame& frame) {
    int rows = 0;
    const int left = frame.width * 45 / 100, right = frame.width * 55 / 100;
    for (int y = frame.height * 20 / 100; y < frame.height * 66 / 100; ++y) {
        int bright = 0;
        for (int x = left; x < right; ++x) {
            const Rgb c = At(frame, x, y);
            bright += c.r > 120 && std::abs(c.r - c.g) < 40 && std::abs(c.r - c.b) < 40 ? 1 : 0;
        }
        rows += bright * 10 > (right - left) * 6 ? 1 : 0;
    }
    return rows;
}

bool RollRed(Rgb c) { return c.r > c.g + 50 && c.r > c.b + 50; }

struct PracticeCase {
    const char* name;
    const char* profile;  // profiles.ini
    int selectionPages;   // pages of player selection before the song loads
    bool drums;
};

void PrintTo(const PracticeCase& c, std::ostream* out) { *out << c.name; }

class PracticeHighwayRoad : public ::testing::TestWithParam<PracticeCase> {};

TEST_P(PracticeHighwayRoad, BeatLinesAndRollStripesShowInTheFirstPassAndAfterTheRangeLoops) {
    const PracticeCase& c = GetParam();
    testsupport::TempDir data("data"), persistent("persistent"), work("practice-highway");
    WriteSong(data / "Songs" / "practice-lines");
    std::ofstream(data / "profiles.ini") << c.profile;
    const testsupport::Environment folders = testsupport::GameFolders(data.path(), persistent.path());
    const testsupport::ZanvelRun first = testsupport::FirstStart(folders);
    ASSERT_EQ(first.exitCode, 0) << first.output;

    testsupport::RoadScript script(0.5);
    script.Tap(Start, 1, 0.8);
    script.Tap(Confirm, 1, 1.2);  // the profile
    script.Tap(Down, 2, 0.3);     // Quickplay, Versus, Practice
    script.Tap(Confirm, 1, 2.0);  // Practice: song select, on the song
    script.Tap(Confirm, 1, 2.0);  // the song: player selection
    script.Tap(Confirm, c.selectionPages, 0.5);
    // The song loads and the section menu opens; the presses on it come once the game has the song.
    const fs::path loaded = work / "song-loaded";
    script.After(loaded);
    script.Wait(2.0);
    script.Tap(Confirm, 2, 1.0);  // the first section as start and as end
    std::vector<fs::path> files;
    script.Wait(3.0);
    for (int i = 0; i < 12; ++i) {
        files.push_back(work / (std::string(c.name) + std::to_string(i) + ".png"));
        script.Screenshot(files.back());
        script.Wait(1.0);
    }
    testsupport::Environment env = folders;
    env.emplace_back("ZANVEL_FRAME_DT", "0.02");
    const testsupport::ZanvelRun run = testsupport::RunFromTheMainMenu(script.Text(), script.time, {}, env, work.path(), 300,
                                                                       {{"Loading Song: Zanvel Tests - Practice Lines", loaded}});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // What the first pass (frames 0 to 2) and the passes after it (frames 6 on) show.
    struct Seen {
        int lines = 0, stripes = 0;
    } firstPass, looped;
    for (size_t i = 0; i < files.size(); ++i) {
        const engine::CapturedFrame frame = testsupport::ReadPngFile(files[i]);
        ASSERT_GT(frame.width, 0) << files[i] << "\n" << run.output;
        if (i >= 3 && i < 6) continue;
        Seen& seen = i < 3 ? firstPass : looped;
        seen.lines += BeatLineRows(frame) >= 2 ? 1 : 0;
        // The red lane, left of the middle, over the highway's middle part.
        seen.stripes += testsupport::CountIn(frame, testsupport::FrameShare{0.40f, 0.30f, 0.46f, 0.60f}, RollRed) > 800 ? 1 : 0;
    }
    EXPECT_GT(firstPass.lines, 0) << "beat lines across the highway in the first pass";
    EXPECT_GT(looped.lines, 0) << "and again once the range looped";
    if (c.drums) {
        EXPECT_GT(firstPass.stripes, 0) << "the roll's stripe in the first pass";
        EXPECT_GT(looped.stripes, 0) << "and again once the range looped";
    } else {
        EXPECT_EQ(firstPass.stripes + looped.stripes, 0) << "no stripe on the guitar's highway";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Instruments, PracticeHighwayRoad,
    ::testing::Values(PracticeCase{"guitar", "", 4, false},
                      PracticeCase{"drums", "[profile0]\nplayer_name = Drummer\ncontroller_type = 2\n", 4, true}),
    [](const ::testing::TestParamInfo<PracticeCase>& info) { return std::string(info.param.name); });

}  // namespace
