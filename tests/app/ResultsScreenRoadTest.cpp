// The real executable to the results of a song played by two seats, driven only by scripted input: the
// first player turns his guest profile into a bot, the second joins as a guest and plays nothing. The
// results frames are probed for the pictures the screen is made of: the bot's full-combo mark and gold
// stars, the idle player's seven empty star places and no mark, the blinking page arrows, and the
// button tips along the bottom edge as the glyphs of their buttons.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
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
using testsupport::Box;
using testsupport::CountPixels;
using testsupport::Rgb;

bool Gold(Rgb c) { return c.r > 200 && c.g > 150 && c.b < 100; }
bool Grey(Rgb c) { return c.r > 70 && c.r < 200 && std::abs(c.r - c.b) < 30 && std::abs(c.r - c.g) < 30; }
// Lighter than the panel: a page arrow, bright or in the dim phase of its blinking.
bool Lit(Rgb c) { return c.r + c.g + c.b > 180; }

// Six seconds of silence with a few notes.
void WriteSong(const fs::path& folder) {
    testsupport::WriteChartSong(folder, {.name = "Results Road",
                                         .silence = 6,
                                         .namesItsAudio = false,
                                         .tracks = {{"ExpertSingle", testsupport::NotesOnBeats(4, 10)}}});
}

TEST(ResultsScreenRoad, StarsFullComboMarkPageArrowsAndButtonTipsArePictures) {
    testsupport::TempDir data("data"), persistent("persistent"), work("results-screen");
    WriteSong(data / "Songs" / "results");
    const testsupport::Environment folders = testsupport::GameFolders(data.path(), persistent.path());
    const testsupport::ZanvelRun first = testsupport::FirstStart(folders);
    ASSERT_EQ(first.exitCode, 0) << first.output;

    testsupport::RoadScript script(0.5);
    script.Tap(Start, 1, 0.5);     // player 1 joins seat 0
    script.Tap(Confirm, 1, 1.5);   // Guest
    script.Tap(Start, 1, 1.2);     // the profile's options
    script.Tap(Down, 10, 0.15);    // "Bot"
    script.Tap(Confirm, 1, 0.4);   // on
    script.Tap(Back, 1, 1.5);      // the options close
    script.player = 1;
    script.Tap(Start, 1, 1.5);     // player 2 joins seat 1
    script.Tap(Confirm, 1, 1.5);   // Guest
    script.player = 0;
    script.Tap(Confirm, 1, 2.0);   // Quickplay
    script.Tap(Confirm, 1, 1.0);   // the song: player selection
    script.Tap(Confirm, 4, 0.6);   // Lead Guitar, Expert, modifiers, Ready
    script.player = 1;
    script.Tap(Confirm, 4, 0.6);   // the same for seat 1: the song plays
    // Once the results are up and have settled, seat 0 pages down once to show both arrows.
    const fs::path resultsOpen = work / "results-open", firstShot = work / "first-page.png", secondShot = work / "second-page.png";
    script.After(resultsOpen);
    script.Wait(8.0);
    script.Screenshot(firstShot);
    script.player = 0;
    script.Wait(0.5);
    script.Tap(Down, 1, 1.0);
    script.Screenshot(secondShot);
    script.Wait(0.4);

    testsupport::Environment env = folders;
    env.emplace_back("ZANVEL_FRAME_DT", "0.02");
    const testsupport::ZanvelRun run = testsupport::RunFromTheMainMenu(script.Text(), script.time, {}, env, work.path(), 240,
                                                                       {{"Results screen open: Results Road", resultsOpen}});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Loading Song: Zanvel Tests - Results Road"), std::string::npos) << run.output;
    const engine::CapturedFrame results = testsupport::ReadPngFile(firstShot);
    const engine::CapturedFrame paged = testsupport::ReadPngFile(secondShot);
    ASSERT_EQ(results.width, 1280) << run.output;
    ASSERT_EQ(paged.width, 1280) << run.output;

    // The two panels stand side by side in the 1280 x 720 frame, seat 0's from x 335 to 625 and seat
    // 1's from x 655 to 945 (seat 1's probes are seat 0's moved by 320).
    const auto seat = [](Box box, int index) { return Box{box.left + 320 * index, box.top, box.right + 320 * index, box.bottom}; };
    const Box badge{515, 248, 613, 268}, stars{514, 222, 618, 238}, downArrow{465, 570, 495, 588}, upArrow{468, 293, 492, 306};
    EXPECT_GT(CountPixels(results, seat(badge, 0), Gold), 600) << "the bot's full-combo mark";
    EXPECT_LT(CountPixels(results, seat(badge, 1), Gold), 30) << "no mark for the player who hit nothing";
    EXPECT_GT(CountPixels(results, seat(stars, 0), Gold), 40) << "the bot's gold stars";
    EXPECT_LT(CountPixels(results, seat(stars, 1), Gold), 5) << "no gold star at 0 stars";
    EXPECT_GT(CountPixels(results, seat(stars, 1), Grey), 60) << "the seven empty star places at 0 stars";
    for (int index : {0, 1}) {
        EXPECT_GT(CountPixels(results, seat(downArrow, index), Lit), 40) << "seat " << index << "'s down arrow";
        EXPECT_LT(CountPixels(results, seat(upArrow, index), Lit), 5) << "no up arrow on seat " << index << "'s first page";
    }
    EXPECT_GT(CountPixels(paged, upArrow, Lit), 25) << "seat 0's up arrow on its second page";
    EXPECT_LT(CountPixels(paged, seat(upArrow, 1), Lit), 5) << "seat 1 is still on its first page";

    // The tips along the bottom: each action by its button's glyph (two seats: no practice, no blue).
    struct Tip {
        const char* name;
        Box glyph;
        bool (*colour)(Rgb);
    };
    const Tip tips[] = {{"Continue", {258, 682, 282, 704}, [](Rgb c) { return c.g > 150 && c.r < 120 && c.b < 120; }},
                        {"Replay", {458, 682, 482, 704}, [](Rgb c) { return c.r > 170 && c.g > 150 && c.b < 90; }},
                        {"Random Song", {658, 682, 682, 704}, [](Rgb c) { return c.r > 170 && c.g > 70 && c.g < 150 && c.b < 80; }},
                        // A key cap with the button's word on it.
                        {"Save Screenshot", {843, 685, 897, 701}, [](Rgb c) { return c.r + c.g + c.b > 450; }}};
    for (const Tip& tip : tips) {
        EXPECT_GT(CountPixels(results, tip.glyph, tip.colour), tip.glyph.right - tip.glyph.left > 30 ? 40 : 150) << tip.name << "'s glyph";
    }
    EXPECT_LT(CountPixels(results, {200, 680, 1100, 706}, [](Rgb c) { return c.b > 180 && c.r < 120; }), 20) << "no practice tip";
}

}  // namespace
