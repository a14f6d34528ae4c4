// The real executable started with a song on its command line and a bot in the seat: frames of a
// drum bot playing a real song and of a six-fret bot playing a chart made here are written with
// ZANVEL_SCREENSHOT and probed for the notes on their highways.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/AudioTestSupport.h"
#include "tests/support/PngFile.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ZanvelProcess.h"

namespace {

namespace fs = std::filesystem;
using testsupport::Rgb;

// Frames of the seated bot's highway at these seconds of game time, written into `work`.
std::vector<engine::CapturedFrame> Frames(const fs::path& song, const std::string& part, const std::vector<double>& seconds,
                                          const testsupport::TempDir& work) {
    testsupport::TempDir data("data"), persistent("persistent");
    std::string shots;
    std::vector<fs::path> files;
    for (const double s : seconds) {
        files.push_back(work / (part.substr(0, part.find(',')) + "-" + std::to_string(static_cast<int>(s * 10)) + ".png"));
        shots += (shots.empty() ? "" : ",") + std::to_string(s) + ":" + files.back().string();
    }
    const testsupport::ZanvelRun run = testsupport::RunZanvel(
        {"-s", song.string(), "-p", part},
        {{"ZANVEL_DATA_DIR", data.path().string()},
         {"ZANVEL_PERSISTENT_DIR", persistent.path().string()},
         {"ZANVEL_FRAME_DT", "0.02"},
         {"ZANVEL_QUIT_ON_SCENE", "Gameplay:" + std::to_string(seconds.back() + 5)},
         {"ZANVEL_SCREENSHOT", shots}},
        240);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::vector<engine::CapturedFrame> frames;
    for (const fs::path& file : files) {
        frames.push_back(testsupport::ReadPngFile(file));
        EXPECT_GT(frames.back().width, 0) << file << "\n" << run.output;
    }
    return frames;
}

// The highway's inside at a row of the frame (its edges lie at +-1.3 units, the notes within +-1):
// the surface runs from 0.19 of the frame's height at the far end to 0.94 at the near end, where it
// spans from 0.21 to 0.79 of the width, narrowing to 0.43 to 0.57 at the far end.
struct Span {
    int left, right;
};
Span Inside(const engine::CapturedFrame& frame, int y) {
    const float v = (static_cast<float>(y) / static_cast<float>(frame.height) - 0.19f) / (0.94f - 0.19f);
    const float half = 0.07f + (0.29f - 0.07f) * v;
    const float inner = half * 0.8f;
    return {static_cast<int>((0.5f - inner) * static_cast<float>(frame.width)),
            static_cast<int>((0.5f + inner) * static_cast<float>(frame.width))};
}

// Pixels inside the highway above the strike line (the top 0.22 to 0.68 of the frame) that match.
template <class Match>
int CountNotePixels(const engine::CapturedFrame& frame, Match match) {
    int count = 0;
    for (int y = frame.height * 22 / 100; y < frame.height * 68 / 100; ++y) {
        const Span span = Inside(frame, y);
        for (int x = span.left; x < span.right; ++x) count += match(testsupport::At(frame, x, y)) ? 1 : 0;
    }
    return count;
}

// The longest run of matching pixels along one row above the strike line.
template <class Match>
int LongestRowRun(const engine::CapturedFrame& frame, Match match) {
    int longest = 0;
    for (int y = frame.height * 22 / 100; y < frame.height * 68 / 100; ++y) {
        int run = 0;
        for (int x = 0; x < frame.width; ++x) {
            run = match(testsupport::At(frame, x, y)) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    return longest;
}

// The default pad colours (red, yellow, blue, green) and the orange kick.
bool Red(Rgb c) { return c.r > 150 && c.g < 90 && c.b < 110; }
bool Yellow(Rgb c) { return c.r > 150 && c.g > 130 && c.b < 90; }
bool Blue(Rgb c) { return c.b > 150 && c.r < 90 && c.g < 150; }
bool Green(Rgb c) { return c.g > 150 && c.r < 100 && c.b < 100; }
bool KickOrange(Rgb c) { return c.r > 170 && c.g > 30 && c.g < 120 && c.b < 60; }

// A real pro-drums chart with cymbals, ghosts, accents and kicks, beside a silent stem made here
// (the chart comes without audio).
TEST(BotHighwayFrames, ADrumBotsHighwayShowsPadsInTheirLaneColoursAndKickBars) {
    ZANVEL_NEEDS_SHARED_TESTDATA();
    testsupport::TempDir songs("drum-song"), work("drum-frames");
    const fs::path source = testsupport::TestDataDir() / "real-songs" / "hueyrec-drumchart";
    const fs::path song = songs / "drums";
    fs::create_directories(song);
    for (const char* file : {"notes.chart", "song.ini"}) fs::copy_file(source / file, song / file);
    audiotest::WriteAudio(song / "song.wav", audiotest::Format::Wav, 8000, 1, std::vector<float>(8000 * 30, 0.0f));
    const auto frames = Frames(song, "prodrums,expert", {8.0, 9.0, 10.0}, work);
    std::array<int, 4> padPixels{};
    int kickRun = 0;
    for (const engine::CapturedFrame& frame : frames) {
        if (frame.width == 0) continue;
        padPixels[0] += CountNotePixels(frame, Red);
        padPixels[1] += CountNotePixels(frame, Yellow);
        padPixels[2] += CountNotePixels(frame, Blue);
        padPixels[3] += CountNotePixels(frame, Green);
        kickRun = std::max(kickRun, LongestRowRun(frame, KickOrange));
    }
    EXPECT_GT(padPixels[0], 150) << "red toms (the snare)";
    EXPECT_GT(padPixels[1], 150) << "yellow cymbals";
    EXPECT_GT(kickRun, frames.front().width / 4) << "a kick bar runs across the highway";
}

// A chart of eighth notes at 120 beats a minute cycling through black, white and both rows in every
// column, and open.
void WriteSixFretSong(const fs::path& folder) {
    // Lanes of the chart text: 0 to 2 the white frets, 3, 4 and 8 the black ones, 7 open.
    const std::vector<std::vector<int>> pattern{{3}, {0}, {3, 0}, {4}, {1}, {4, 1}, {8}, {2}, {8, 2}, {7}};
    std::vector<std::string> notes;
    int i = 0;
    for (int tick = 768; tick < 192 * 40; tick += 96, ++i) {
        for (const int lane : pattern[static_cast<std::size_t>(i) % pattern.size()])
            notes.push_back(testsupport::Note(tick, lane));
    }
    testsupport::WriteChartSong(folder, {.name = "Six Rows",
                                         .silence = 24,
                                         .syncTrack = {"0 = B 120000"},
                                         .tracks = {{"ExpertGHLGuitar", notes}}});
}

// Whether a block of w by h matching pixels stands inside the highway above the strike line: a
// gem, never a beat line (a few pixels high) or the surface.
template <class Match>
bool HasBlock(const engine::CapturedFrame& frame, Match match, int w, int h) {
    for (int y = frame.height * 22 / 100; y + h < frame.height * 68 / 100; ++y) {
        const Span span = Inside(frame, y + h);
        for (int x = std::max(span.left, Inside(frame, y).left); x + w < std::min(span.right, Inside(frame, y).right); ++x) {
            bool all = true;
            for (int dy = 0; dy < h && all; ++dy) {
                for (int dx = 0; dx < w && all; ++dx) all = match(testsupport::At(frame, x + dx, y + dy));
            }
            if (all) return true;
        }
    }
    return false;
}

// The default six-fret looks: white-row gems are white, black-row gems dark grey.
bool WhiteGem(Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }
bool GreyGem(Rgb c) { return c.r > 30 && c.r < 120 && std::abs(c.r - c.g) < 10 && std::abs(c.r - c.b) < 14; }

TEST(BotHighwayFrames, ASixFretBotsHighwayShowsWhiteAndBlackRowNotes) {
    testsupport::TempDir songs("six-fret-song"), work("six-fret-frames");
    const fs::path song = songs / "six-rows";
    WriteSixFretSong(song);
    const auto frames = Frames(song, "guitar6fret,expert", {7.0, 9.0}, work);
    for (const engine::CapturedFrame& frame : frames) {
        if (frame.width == 0) continue;
        EXPECT_TRUE(HasBlock(frame, WhiteGem, 12, 6)) << "a white-row note on the highway";
        EXPECT_TRUE(HasBlock(frame, GreyGem, 12, 6)) << "a black-row note on the highway";
    }
}

}  // namespace
