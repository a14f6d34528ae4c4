// The real executable driven through the menus by a keyboard guitarist who strums with no fret held,
// in one game through a long break and in another through a short one: the results of the first
// count no overstrum for the strums made while the break's countdown shows, those of the second
// count every strum of the short break, which shows no countdown.
//
// The two games run side by side, about 40 s of game time each, their scripts starting once the main
// menu takes presses and their strums once the song plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/PixelProbe.h"
#include "tests/support/PngFile.h"
#include "tests/support/RoadScript.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ZanvelProcess.h"

namespace {

namespace fs = std::filesystem;
using testsupport::At;

// Green notes at 2 and 2.5 s, a break of 12.5 s to the notes at 15 and 15.5 s (its countdown shows
// from 2.7 s until 2 s are left, at 13 s), a break of 8 s to the last notes at 23.5 and 24 s.
void WriteSong(const fs::path& folder) {
    std::vector<std::string> notes;
    for (const int tick : {768, 960, 5760, 5952, 9024, 9216}) notes.push_back(testsupport::Note(tick, 0));
    testsupport::WriteChartSong(folder,
                                {.name = "Long Breaks", .silence = 25, .tracks = {{"ExpertSingle", notes}}});
}

// How wide the overstrum count at the end of its row in the results panel is, in pixels: one digit
// or two.
int OverstrumCountWidth(const engine::CapturedFrame& frame) {
    const testsupport::PixelBox cell = testsupport::FrameShare{0.54f, 0.68f, 0.61f, 0.715f}.In(frame);
    int left = cell.x1 + 1, right = cell.x0 - 1;
    for (int y = cell.y0; y <= cell.y1; ++y)
        for (int x = cell.x0; x <= cell.x1; ++x) {
            const testsupport::Rgb c = At(frame, x, y);
            if (c.r + c.g + c.b <= 450) continue;
            left = std::min(left, x);
            right = std::max(right, x);
        }
    return right >= left ? right - left + 1 : 0;
}

TEST(CountdownStrumRoad, StrumsDuringTheBreakCountdownAreNoOverstrumsButStrumsOutsideItAre) {
    testsupport::TempDir work("countdown-strums");
    // The song plays a second before its start, so strums 7 to 9 s after that fall inside the long
    // break's countdown and strums 17.5 to 19.7 s after it inside the short break.
    struct Game {
        const char* name;
        double from;
        int strums;
        testsupport::TempDir data{"data"}, persistent{"persistent"};
        std::unique_ptr<testsupport::ZanvelProcess> process;
        fs::path shot;
    };
    std::vector<Game> games(2);
    games[0].name = "countdown", games[0].from = 7.0, games[0].strums = 10;
    games[1].name = "short-break", games[1].from = 17.5, games[1].strums = 12;
    for (Game& game : games) {
        WriteSong(game.data / "Songs" / "long-breaks");
        const testsupport::Environment folders = testsupport::GameFolders(game.data.path(), game.persistent.path());
        const testsupport::ZanvelRun first = testsupport::FirstStart(folders);
        ASSERT_EQ(first.exitCode, 0) << first.output;
        testsupport::RoadScript script;
        testsupport::SeatPlayersAndStart(script, 1);
        const fs::path gameWork = work / game.name, started = gameWork / "song-started", results = gameWork / "results";
        fs::create_directories(gameWork);
        script.After(started);
        script.time = game.from;
        script.Tap(testsupport::Action::Up, game.strums, 0.2);  // the strum bar's down stroke
        // The frame is taken once the game says the results are up.
        script.After(results);
        game.shot = work / (std::string(game.name) + ".png");
        testsupport::Environment env = folders;
        env.emplace_back("ZANVEL_FRAME_DT", "0.02");
        game.process = testsupport::StartFromTheMainMenu(script.Text(), 3.0, {{3.0, game.shot}}, env, gameWork, 300,
                                                         {{testsupport::SongStarted, started},
                                                          {testsupport::SceneLoaded("EndOfSong"), results}});
    }
    std::vector<int> widths;
    for (Game& game : games) {
        const testsupport::ZanvelRun run = game.process->Wait();
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const engine::CapturedFrame results = testsupport::ReadPngFile(game.shot);
        ASSERT_GT(results.width, 0) << run.output;
        widths.push_back(OverstrumCountWidth(results));
    }
    EXPECT_GT(widths[0], 0) << "the results show a count";
    EXPECT_GT(widths[1], widths[0] * 3 / 2) << "a one-digit count after the 10 strums while the countdown showed, "
                                                "a two-digit one after the 12 strums of the short break";
}

}  // namespace
