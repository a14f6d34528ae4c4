// The real executable at two window sizes, driven only by scripted keyboard input: a guest on a guitar
// picks a song charted for drums alone, and player selection's confirm page says "No Part" with the
// notice that the song has no part for the controller, both in the middle of the panel. The notice wraps onto a second line inside the
// panel rather than running under the list's scroll bar, whose handle stays inside its track, below
// the notice, at the top of the list. About 15 s a size.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/AudioTestSupport.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/RoadScript.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ZanvelProcess.h"

namespace {

namespace fs = std::filesystem;
using namespace testsupport::Action;
using testsupport::CountIn;
using testsupport::FrameShare;
using testsupport::Rgb;

// The header's title orange, the notice's light red and the scroll handle's orange.
bool TitleOrange(Rgb c) { return c.r > 200 && c.g > 130 && c.g < 200 && c.b < 110; }
bool NoticeRed(Rgb c) { return c.r > 200 && c.g > 80 && c.g < 150 && c.b > 70 && c.b < 140; }
bool HandleOrange(Rgb c) { return c.r > 200 && c.g > 110 && c.g < 200 && c.b < 100; }

// A song with eight seconds of silence and drum notes only.
void WriteDrumSong(const fs::path& folder) {
    fs::create_directories(folder);
    audiotest::WriteAudio(folder / "song.wav", audiotest::Format::Wav, 8000, 1, std::vector<float>(8000 * 8, 0.0f));
    std::ofstream chart(folder / "notes.chart", std::ios::binary);
    chart << "[Song]\n{\n  Resolution = 192\n  MusicStream = \"song.wav\"\n}\n[SyncTrack]\n{\n  0 = B 120000\n}\n[ExpertDrums]\n{\n";
    for (int beat = 4; beat < 12; ++beat) chart << "  " << beat * 192 << " = N " << beat % 4 << " 0\n";
    chart << "}\n";
    std::ofstream(folder / "song.ini", std::ios::binary) << "[song]\nname = Drums Alone\nartist = Zanvel Tests\n";
}

struct WindowSize {
    int width, height;
};

class PlayerSelectionNoticeRoad : public testing::TestWithParam<WindowSize> {};

TEST_P(PlayerSelectionNoticeRoad, TheNoPartNoticeWrapsInsideThePanelAndTheScrollHandleStaysInItsTrack) {
    const WindowSize size = GetParam();
    testsupport::TempDir data("data"), persistent("persistent"), work("player-selection-notice");
    WriteDrumSong(data.path() / "Songs" / "drums-alone");
    testsupport::KeepWindowSize(persistent.path(), size.width, size.height);
    const testsupport::Environment folders = testsupport::GameFolders(data.path(), persistent.path());
    const testsupport::ZanvelRun first = testsupport::FirstStart(folders);
    ASSERT_EQ(first.exitCode, 0) << first.output;

    testsupport::RoadScript script;
    testsupport::JoinAsGuest(script);
    script.Tap(Confirm, 1, 2.0);  // Quickplay
    script.Tap(Confirm, 1, 1.5);  // the one song: its instrument page offers "No Part" alone
    script.Tap(Confirm, 1, 1.0);  // which leads to the confirm page
    const engine::CapturedFrame frame = testsupport::FrameAtTheEnd(script.Text(), script.time, folders, work.path());
    ASSERT_EQ(frame.width, size.width);

    // Seat 0's panel spans 1 % to 24 % of the width, its middle at 12.5 %; "No Part" stands there.
    const int left = CountIn(frame, FrameShare{0.02f, 0.25f, 0.125f, 0.295f}, TitleOrange);
    const int right = CountIn(frame, FrameShare{0.125f, 0.25f, 0.23f, 0.295f}, TitleOrange);
    EXPECT_GT(left + right, 150 * size.height / 720) << "the \"No Part\" header";
    EXPECT_NEAR(left, right, (left + right) / 8) << "\"No Part\" in the middle of the panel";
    // The notice's lines lie between the "No Part"
    // header and the first row, which starts at 36 % of the height; the scroll bar stands at 22 %.
    EXPECT_GT(CountIn(frame, FrameShare{0.03f, 0.300f, 0.21f, 0.322f}, NoticeRed), 40 * size.height / 720) << "the notice's first line";
    EXPECT_GT(CountIn(frame, FrameShare{0.03f, 0.325f, 0.21f, 0.347f}, NoticeRed), 20 * size.height / 720) << "its second line";
    EXPECT_LT(CountIn(frame, FrameShare{0.21f, 0.28f, 0.24f, 0.36f}, NoticeRed), 3) << "no notice under the scroll bar or past it";
    EXPECT_LT(CountIn(frame, FrameShare{0.215f, 0.25f, 0.23f, 0.358f}, HandleOrange), 5) << "no handle above the list";
    EXPECT_GT(CountIn(frame, FrameShare{0.215f, 0.366f, 0.23f, 0.41f}, HandleOrange), 60 * size.height / 720)
        << "the handle at the top of its track";
}

INSTANTIATE_TEST_SUITE_P(Sizes, PlayerSelectionNoticeRoad, testing::Values(WindowSize{1280, 720}, WindowSize{1920, 1080}),
                         [](const testing::TestParamInfo<WindowSize>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
