// The real executable in song select with a title and an artist far too long for their rows, driven
// by scripted keyboard input: the rows' text stops at the edge of its frame, and on the cursor row the
// title's marquee slides the text inside that frame, never out past its left edge.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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

const std::string LongTitle = "Aa Wandering Ballad Of The Longest Road That Ever Ran Across Seven Wide Valleys And Home";
const std::string LongArtist = "The Endless Procession Of Marching Drummers And Whistling Pipers From Far Away";

// The 1280 x 720 frame: the list's rows hold their title and artist lines in frames from x 103 to
// 590; the cursor row (dark text on a light bar) lies over rows 141 to 168, the next row (light text
// on a dark bar) over rows 180 to 211, and the bars run from x 62 to 712.
constexpr int FrameLeft = 103, FrameRight = 590;
constexpr testsupport::PixelBox CursorRow{FrameLeft, 141, FrameRight, 168}, NextRow{FrameLeft, 180, FrameRight, 211};
testsupport::PixelBox RightOf(testsupport::PixelBox row) { return {FrameRight + 4, row.y0, 700, row.y1}; }
testsupport::PixelBox LeftOf(testsupport::PixelBox row) { return {68, row.y0, FrameLeft - 2, row.y1}; }

bool Ink(Rgb c) { return c.r < 110 && c.g < 110 && c.b < 130; }
bool Light(Rgb c) { return c.r > 150 && c.g > 150 && c.b > 150; }

TEST(SongSelectMarqueeRoad, LongTitlesStayInsideTheirRowsAndTheMarqueeScrollsInsideItsFrame) {
    testsupport::TempDir data("data"), persistent("persistent"), work("marquee-road");
    // Sorted by title: the long title first, where the cursor starts, and the long artist under it.
    testsupport::WriteCommandLineSong(data.path() / "Songs" / "long-title", LongTitle, 4, 4);
    testsupport::WriteCommandLineSong(data.path() / "Songs" / "long-artist", "Ab Short Song", 4, 5, "", LongArtist);
    const testsupport::Environment folders = testsupport::GameFolders(data.path(), persistent.path());
    const testsupport::ZanvelRun first = testsupport::FirstStart(folders);
    ASSERT_EQ(first.exitCode, 0) << first.output;

    testsupport::RoadScript script;
    testsupport::JoinAsGuest(script);
    script.Tap(Confirm, 1, 1.5);  // Quickplay: song select, the cursor on the first song
    const double arrived = script.time;
    testsupport::Environment env = folders;
    env.emplace_back("ZANVEL_FRAME_DT", "0.02");
    // The marquee waits 1.5 s, then slides 60 units a second: five seconds move the title by about
    // 200 pixels, well short of its end.
    const testsupport::ZanvelRun run = testsupport::RunFromTheMainMenu(
        script.Text(), arrived + 6.0, {{arrived + 0.5, work / "early.png"}, {arrived + 5.5, work / "later.png"}}, env,
        work.path(), 180);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const engine::CapturedFrame early = testsupport::ReadPngFile(work / "early.png");
    const engine::CapturedFrame later = testsupport::ReadPngFile(work / "later.png");
    ASSERT_EQ(early.width, 1280) << run.output;
    ASSERT_EQ(later.width, 1280) << run.output;

    using testsupport::Count;
    for (const engine::CapturedFrame* frame : {&early, &later}) {
        const char* name = frame == &early ? "early" : "later";
        EXPECT_GT(Count(*frame, CursorRow, Ink), 1000) << name << ": the long title in its frame";
        EXPECT_EQ(Count(*frame, RightOf(CursorRow), Ink), 0) << name << ": nothing of the title right of its frame";
        EXPECT_EQ(Count(*frame, LeftOf(CursorRow), Ink), 0) << name << ": nothing of the title left of its frame";
        EXPECT_GT(Count(*frame, NextRow, Light), 1000) << name << ": the next row's title and long artist";
        EXPECT_EQ(Count(*frame, RightOf(NextRow), Light), 0) << name << ": nothing of the long artist right of its frame";
    }
    int changed = 0;
    for (int y = CursorRow.y0; y <= CursorRow.y1; ++y) {
        for (int x = CursorRow.x0; x <= CursorRow.x1; ++x) changed += Ink(At(early, x, y)) != Ink(At(later, x, y)) ? 1 : 0;
    }
    EXPECT_GT(changed, 1000) << "the marquee shows another part of the title";
}

}  // namespace
