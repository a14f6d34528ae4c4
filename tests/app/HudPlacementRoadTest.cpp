// Where the real executable puts the solo read-out and the lyrics. A bot started from the command
// line plays a solo, once with a profile of the default highway length and once with a longer
// highway: over the longer one the read-out stands beside the highway's far part, smaller. Two keyboard players go
// through the menus into a versus game of a song with lyrics, once as guests and once with the first
// player's profile showing the accuracy read-out: the lyrics then stand lower, clear of the read-out.
//
// The solo runs take about 12 s of game time each, the versus runs about 20 s each.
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
using testsupport::Rgb;
using Area = testsupport::FrameShare;
using testsupport::CountIn;

// Green notes every half second from 2 s to 20 s; the solo runs from the first note to 18 s. Every
// two seconds from 1 s a lyric phrase of one long line.
void WriteSong(const fs::path& folder) {
    std::vector<std::string> events, notes;
    for (int tick = 384; tick < 192 * 40; tick += 768) {
        events.push_back(std::to_string(tick) + " = E \"phrase_start\"");
        int at = tick;
        for (const char* word : {"Every", "word", "of", "this", "line", "is", "sung", "out", "loud"})
            events.push_back(std::to_string(at += 48) + " = E \"lyric " + word + "\"");
        events.push_back(std::to_string(tick + 700) + " = E \"phrase_end\"");
    }
    for (int tick = 768; tick <= 192 * 40; tick += 192) {
        if (tick == 768) notes.push_back("768 = E solo");
        notes.push_back(testsupport::Note(tick, 0));
        if (tick == 192 * 36) notes.push_back(std::to_string(tick) + " = E soloend");
    }
    testsupport::WriteChartSong(
        folder,
        {.name = "Placements", .silence = 24, .tracks = {{"Events", events}, {"ExpertSingle", notes}}});
}

// A moment after the game loaded the song, in the game time of the run, when a phrase is sung.
constexpr double LyricsShownAfterLoading = 6.7;

// The solo read-out's yellow words.
bool SoloText(Rgb c) { return c.r > 200 && c.g > 170 && c.b < 170 && c.b < c.r - 50; }
// Lyric words, white before they are sung and orange after.
bool Light(Rgb c) { return c.r + c.g + c.b > 300; }

TEST(HudPlacementRoad, OverALongerHighwayTheSoloReadoutStandsBesideItsFarPart) {
    testsupport::TempDir songs("songs"), work("solo-move");
    WriteSong(songs / "placements");
    const auto frame = [&](bool longHighway) {
        testsupport::TempDir data("data"), persistent("persistent");
        std::ofstream(data / "profiles.ini") << "[profile0]\nplayer_name = Soloist\nhighway_length = " << (longHighway ? 200 : 100) << "\n";
        const fs::path shot = work / (longHighway ? "long.png" : "default.png");
        testsupport::Environment env = testsupport::GameFolders(data.path(), persistent.path());
        env.emplace_back("ZANVEL_FRAME_DT", "0.02");
        // Well into the solo, whatever the start-up took.
        const testsupport::ZanvelRun run = testsupport::RunFromTheSongLoad(
            {"-s", (songs / "placements").string(), "-p", "guitar,expert", "--profile", "Soloist"}, {{8.0, shot}}, env, work.path());
        EXPECT_EQ(run.exitCode, 0) << run.output;
        engine::CapturedFrame captured = testsupport::ReadPngFile(shot);
        EXPECT_GT(captured.width, 0) << run.output;
        return captured;
    };
    const engine::CapturedFrame normal = frame(false), longer = frame(true);
    ASSERT_GT(normal.width, 0);
    ASSERT_GT(longer.width, 0);
    constexpr Area Usual{0.35f, 0.19f, 0.65f, 0.28f}, Moved{0.12f, 0.19f, 0.30f, 0.28f};
    EXPECT_GT(CountIn(normal, Usual, SoloText), 100) << "the solo's percentage over the far end of the highway";
    EXPECT_LT(CountIn(normal, Moved, SoloText), 10);
    EXPECT_GT(CountIn(longer, Moved, SoloText), 60) << "over a longer highway it stands left of the far part";
    EXPECT_LT(CountIn(longer, Usual, SoloText), 10);
}

TEST(HudPlacementRoad, InVersusWithTheAccuracyReadoutTheLyricsStandBelowIt) {
    testsupport::TempDir data("data"), persistent("persistent"), work("versus-lyrics");
    WriteSong(data / "Songs" / "placements");
    const testsupport::Environment folders = testsupport::GameFolders(data.path(), persistent.path());
    const testsupport::ZanvelRun first = testsupport::FirstStart(folders);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const auto frame = [&](bool accuracy) {
        if (accuracy) std::ofstream(data / "profiles.ini") << "[profile0]\nplayer_name = Reader\nshow_accuracy_display = 1\n";
        const std::string name = accuracy ? "accuracy" : "guests";
        const fs::path shot = work / (name + ".png"), loaded = work / (name + "-loaded"), runFolder = work / name;
        fs::create_directories(runFolder);
        // The frame is taken a set time after the game loaded the song, while a phrase is sung.
        testsupport::RoadScript script;
        testsupport::SeatPlayersAndStart(script, 2, 1);
        script.After(loaded);
        script.Wait(LyricsShownAfterLoading);
        script.Screenshot(shot);
        testsupport::Environment env = folders;
        env.emplace_back("ZANVEL_FRAME_DT", "0.02");
        const testsupport::ZanvelRun run = testsupport::RunFromTheMainMenu(script.Text(), script.time, {}, env, runFolder, 240,
                                                                           {{"Loading Song: Zanvel Tests - Placements", loaded}});
        EXPECT_EQ(run.exitCode, 0) << run.output;
        engine::CapturedFrame captured = testsupport::ReadPngFile(shot);
        EXPECT_GT(captured.width, 0) << run.output;
        return captured;
    };
    const engine::CapturedFrame guests = frame(false), reader = frame(true);
    ASSERT_GT(guests.width, 0);
    ASSERT_GT(reader.width, 0);
    // Between the two columns: the lyrics' usual middle line at the top, and the place it moves to.
    constexpr Area UsualLine{0.56f, 0.10f, 0.595f, 0.145f}, LowerLine{0.505f, 0.22f, 0.575f, 0.28f};
    // The first player's read-out at the top of the left column.
    constexpr Area Readout{0.15f, 0.09f, 0.35f, 0.15f};
    EXPECT_GT(CountIn(guests, UsualLine, Light), 40) << "the lyrics at the top";
    EXPECT_LT(CountIn(guests, LowerLine, Light), 10);
    EXPECT_GT(CountIn(reader, Readout, Light), 100) << "the accuracy read-out";
    EXPECT_GT(CountIn(reader, LowerLine, Light), 40) << "the lyrics below it";
    EXPECT_LT(CountIn(reader, UsualLine, Light), 10);
}

}  // namespace
