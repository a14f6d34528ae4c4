// The real executable driven only by scripted keyboard input: a guest opens the profile's controller
// list, where each controller type has an instrument's icon beside it. The six-fret guitar shows a
// guitar (its neck running up to the right, nothing in the top left corner) and the five-lane kit a
// drum (two sticks over the shell, nothing between their ends), where plain white blocks stood
// before. About 10 s.
#include <gtest/gtest.h>


#include "tests/support/PixelProbe.h"
#include "tests/support/RoadScript.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ZanvelProcess.h"

namespace {

using namespace testsupport::Action;
using testsupport::Box;
using testsupport::CountPixels;
using testsupport::Rgb;

bool Light(Rgb c) { return c.r > 170 && c.g > 170 && c.b > 170; }

TEST(ControllerIconsRoad, TheSixFretGuitarShowsAGuitarAndTheFiveLaneKitADrum) {
    testsupport::TempDir data("data"), persistent("persistent"), work("controller-icons");
    const testsupport::Environment folders = testsupport::GameFolders(data.path(), persistent.path());
    ASSERT_NO_FATAL_FAILURE(testsupport::FirstStartWithTheDemoSong(data.path(), folders));

    testsupport::RoadScript script;
    testsupport::JoinAsGuest(script);
    script.Tap(Start, 1, 1.2);    // the profile's options
    script.Tap(Confirm, 1, 0.8);  // "Controller": the four types with their icons
    const engine::CapturedFrame frame = testsupport::FrameAtTheEnd(script.Text(), script.time, folders, work.path());
    ASSERT_EQ(frame.height, 720);

    // The icons stand at x 38 to 62 of seat 0's panel, the rows' second at y 612 and fourth at y 668.
    struct Icon {
        const char* type;
        Box empty, drawn;
    };
    for (const Icon& icon : {Icon{"6 Fret Guitar", {38, 612, 50, 622}, {52, 612, 60, 624}},
                             Icon{"5 Lane Drums", {48, 668, 53, 677}, {44, 680, 58, 690}}}) {
        EXPECT_LT(CountPixels(frame, icon.empty, Light), 3) << icon.type << ": no block where the instrument leaves a gap";
        EXPECT_GT(CountPixels(frame, icon.drawn, Light), 20) << icon.type << ": the instrument drawn";
    }
}

}  // namespace
