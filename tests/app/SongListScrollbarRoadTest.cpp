// The real executable driven only by scripted keyboard input: song select over a library longer than
// its fourteen rows shows a scroll bar in the list panel's right margin, its handle at the top while
// the list starts at its first row and at the bottom once the cursor has gone down to the last song.
// About 15 s.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/PixelProbe.h"
#include "tests/support/PngFile.h"
#include "tests/support/RoadScript.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ZanvelProcess.h"

namespace {

using namespace testsupport::Action;
using testsupport::Box;
using testsupport::CountPixels;
using testsupport::Rgb;

bool HandleOrange(Rgb c) { return c.r > 200 && c.g > 110 && c.g < 200 && c.b < 100; }

TEST(SongListScrollbarRoad, TheHandleStandsAtTheTopOfTheListAndAtTheBottomAtItsLastSong) {
    testsupport::TempDir data("data"), persistent("persistent"), work("song-list-scrollbar");
    // Twelve songs under twelve initials: with their group headers, 24 rows.
    const std::string initials = "ABCDEFGHIJKL";
    for (std::size_t i = 0; i < initials.size(); ++i) {
        const std::string name = initials.substr(i, 1) + " Song";
        testsupport::WriteCommandLineSong(data.path() / "Songs" / name, name, 4, 2 + static_cast<int>(i));
    }
    const testsupport::Environment folders = testsupport::GameFolders(data.path(), persistent.path());
    const testsupport::ZanvelRun first = testsupport::FirstStart(folders);
    ASSERT_EQ(first.exitCode, 0) << first.output;

    testsupport::RoadScript script;
    testsupport::JoinAsGuest(script);
    script.Tap(Confirm, 1, 2.0);  // Quickplay: song select, the list from its first row
    const double top = script.time;
    script.Tap(Down, 30, 0.15);   // past the last song, where the cursor stops
    script.Wait(1.0);
    const std::filesystem::path topShot = work.path() / "top.png", endShot = work.path() / "end.png";
    testsupport::Environment env = folders;
    env.emplace_back("ZANVEL_FRAME_DT", "0.02");
    const testsupport::ZanvelRun run =
        testsupport::RunFromTheMainMenu(script.Text(), script.time, {{top, topShot}, {script.time, endShot}}, env, work.path());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const engine::CapturedFrame atTop = testsupport::ReadPngFile(topShot), atEnd = testsupport::ReadPngFile(endShot);
    ASSERT_EQ(atTop.height, 720) << run.output;
    ASSERT_EQ(atEnd.height, 720) << run.output;

    // The bar stands at x 714 to 726 of the 1280 x 720 frame, its track from y 93 to 663; the handle
    // covers 80 pixels of it.
    const Box upper{714, 93, 727, 173}, lower{714, 583, 727, 663};
    EXPECT_GT(CountPixels(atTop, upper, HandleOrange), 150) << "the handle at the top";
    EXPECT_LT(CountPixels(atTop, lower, HandleOrange), 5) << "nothing at the bottom yet";
    EXPECT_LT(CountPixels(atEnd, upper, HandleOrange), 5) << "the handle gone from the top";
    EXPECT_GT(CountPixels(atEnd, lower, HandleOrange), 150) << "the handle at the bottom by the last song";
}

}  // namespace
