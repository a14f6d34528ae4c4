// The real executable playing a song from the command line with a bot: the light lines along both
// edges of the highway surface, whose mesh fades its own far vertices, are probed row by row in a
// frame of the song. About 15 s.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "tests/support/PixelProbe.h"
#include "tests/support/PngFile.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ZanvelProcess.h"

namespace {

namespace fs = std::filesystem;
using testsupport::At;
using testsupport::Rgb;

// How blue the bluest pixel near the line's place in row y is: the line's tint is bluer than the
// grey rails and the surface beside it. In a 1280 x 720 frame the left line runs from (401, 400)
// up towards the vanishing point by 0.52 pixels a row; the right one is its mirror image.
int Tint(const engine::CapturedFrame& frame, int y, bool right) {
    int x = static_cast<int>(401 + (400 - y) * 0.52f);
    if (right) x = frame.width - 1 - x;
    int bluest = -255;
    for (int dx = -10; dx < 10; ++dx) {
        const Rgb c = At(frame, x + dx, y);
        bluest = std::max(bluest, c.b - c.r);
    }
    return bluest;
}

TEST(RailEdgeRoad, TheLightLinesAlongTheSurfaceEdgesFadeOutTowardsTheirFarEnd) {
    testsupport::TempDir data("data"), persistent("persistent"), work("rail-edge");
    // One note, two seconds in: four seconds later nothing moves over the lines.
    testsupport::WriteCommandLineSong(work / "song", "Rail Edges", 12, 1);
    const fs::path shot = work / "song.png";
    // Counted from the frame in which the song loaded, whatever the start-up took.
    const testsupport::ZanvelRun run = testsupport::RunSongWithBotFromItsLoad(
        work / "song", {{6.0, shot}}, testsupport::GameFolders(data.path(), persistent.path()), work.path());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const engine::CapturedFrame frame = testsupport::ReadPngFile(shot);
    ASSERT_EQ(frame.width, 1280) << run.output;
    ASSERT_EQ(frame.height, 720);

    for (const bool right : {false, true}) {
        SCOPED_TRACE(right ? "right edge" : "left edge");
        // Near the player the line is at its full tint; past its far end only the rail is left.
        int full = 255, beyond = -255;
        for (int y : {300, 350, 400}) full = std::min(full, Tint(frame, y, right));
        for (int y : {180, 190}) beyond = std::max(beyond, Tint(frame, y, right));
        EXPECT_GE(full - beyond, 10) << "a tinted line near the player";
        // Towards its far end each row is fainter than the one nearer the player, and in between.
        int nearer = full;
        for (int y : {226, 220, 213}) {
            const int tint = Tint(frame, y, right);
            EXPECT_LT(tint, full) << "row " << y << " fades";
            EXPECT_GT(tint, beyond + 2) << "row " << y << " still shows the line";
            EXPECT_LE(tint, nearer) << "row " << y << " is no brighter than the row nearer the player";
            nearer = tint;
        }
    }
}

}  // namespace
