// The real executable driven through the menus by two and by four keyboard players who sit down as
// guests with the health meter on: a frame before the first note shows, in every player's view, the
// health meter, the combo ring and the full-combo badge on the left of the highway and the star-power
// bar on its right, each clear of the view's edges, and the shared combo box standing apart from the
// score box under it.
//
// Each run takes about 20 s of game time (a few seconds more on a loaded machine).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "highway/HighwayTuning.h"
#include "highway/HudTuning.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/PngFile.h"
#include "tests/support/RoadScript.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ZanvelProcess.h"

namespace {

namespace fs = std::filesystem;
using testsupport::Rgb;

// Notes on every lane from 8 s on at 120 beats a minute, so nothing has passed the strike line in
// the first seconds of the song.
void WriteSong(const fs::path& folder) {
    std::vector<std::string> notes;
    for (int tick = 192 * 16; tick <= 192 * 48; tick += 96)
        notes.push_back(testsupport::Note(tick, (tick / 96) % 5));
    testsupport::WriteChartSong(folder,
                                {.name = "Split Views", .silence = 30, .tracks = {{"ExpertSingle", notes}}});
}

bool Lit(Rgb c) { return c.r + c.g + c.b > 120; }
bool Bright(Rgb c) { return c.r + c.g + c.b > 240; }

class SplitScreenHudRoad : public ::testing::TestWithParam<int> {};

TEST_P(SplitScreenHudRoad, EveryPlayersMetersStandInsideTheirOwnViewAndTheComboBoxClearOfTheScoreBox) {
    const int players = GetParam();
    testsupport::TempDir data("data"), persistent("persistent"), work("split-hud");
    WriteSong(data / "Songs" / "split-views");
    const testsupport::Environment folders = testsupport::GameFolders(data.path(), persistent.path());
    const testsupport::ZanvelRun first = testsupport::FirstStart(folders);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    // No-fail off shows the health meter.
    std::ofstream(data / "settings.ini", std::ios::app) << "\n[game]\nno_fail = 0\n";

    // The frame is taken a set time after the game has loaded the song, before its first note.
    testsupport::RoadScript script;
    testsupport::SeatPlayersAndStart(script, players);
    const fs::path loaded = work / "song-loaded", shot = work / "views.png";
    script.After(loaded);
    script.Wait(4.5);
    script.Screenshot(shot);
    testsupport::Environment env = folders;
    env.emplace_back("ZANVEL_FRAME_DT", "0.02");
    const testsupport::ZanvelRun run = testsupport::RunFromTheMainMenu(script.Text(), script.time, {}, env, work.path(), 240,
                                                                       {{"Loading Song: Zanvel Tests - Split Views", loaded}});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const engine::CapturedFrame frame = testsupport::ReadPngFile(shot);
    ASSERT_GT(frame.width, 0) << run.output;

    // The views stand on the bottom edge; their meters lie between 16 % and 55 % of a view's height
    // from its top, where the highway is still far from the view's sides.
    const float viewHeight = zanvel::HighwayTuning::SplitViewScale(players);
    const float top = 1.0f - viewHeight, meterTop = top + 0.16f * viewHeight, meterBottom = top + 0.55f * viewHeight;
    const float width = 1.0f / static_cast<float>(players);
    for (int view = 0; view < players; ++view) {
        SCOPED_TRACE("view " + std::to_string(view + 1) + " of " + std::to_string(players));
        const float left = width * static_cast<float>(view), right = left + width;
        const float edge = 0.03f * width, side = 0.26f * width;
        using Area = testsupport::FrameShare;
        EXPECT_LT(testsupport::CountIn(frame, Area{left, meterTop, left + edge, meterBottom}, Lit), 10)
            << "nothing reaches over the view's left edge";
        EXPECT_LT(testsupport::CountIn(frame, Area{right - edge, meterTop, right, meterBottom}, Lit), 10)
            << "nothing reaches over the view's right edge";
        const int leftSide = testsupport::CountIn(frame, Area{left + edge, meterTop, left + side, meterBottom}, Lit);
        const int rightSide = testsupport::CountIn(frame, Area{right - side, meterTop, right - edge, meterBottom}, Bright);
        const int pixelsPerView = static_cast<int>(frame.width * width * frame.height * viewHeight);
        EXPECT_GT(leftSide, pixelsPerView / 150) << "the health meter, the combo ring and the badge beside the highway";
        EXPECT_GT(rightSide, pixelsPerView / 600) << "the star-power bar beside the highway";
    }

    // The combo box stands over the score box with a dark gap between them (canvas units of the
    // 1920 x 1080 HUD, y up from the middle of the screen).
    namespace hud = zanvel::HudTuning;
    const float scale = players == 2 ? hud::twoPlayerBoxScale : 1.0f;
    const glm::vec2 centre = players == 2 ? hud::twoPlayerBoxCentre : hud::fourPlayerBoxCentre;
    const float comboBottom = centre.y + (hud::comboHolderBase - hud::comboHolderSize.y / 2) * scale;
    const float panelTop = centre.y + hud::scorePanelSize.y / 2 * scale;
    ASSERT_GT(comboBottom, panelTop + 4.0f);
    const auto share = [](float canvasY) { return 0.5f - canvasY / 1080.0f; };
    const float halfWidth = hud::comboHolderSize.x / 2 * scale / 1920.0f * 0.8f;
    const testsupport::FrameShare gap{0.5f - halfWidth, share(comboBottom - 1.0f), 0.5f + halfWidth, share(panelTop + 1.0f)};
    EXPECT_LT(testsupport::CountIn(frame, gap, Lit), 5) << "the combo box does not overlap the score box";
    const testsupport::FrameShare comboBox{0.5f - halfWidth, share(comboBottom + hud::comboHolderSize.y * scale), 0.5f + halfWidth,
                                           share(comboBottom)};
    EXPECT_GT(testsupport::CountIn(frame, comboBox, Lit), 100) << "the combo box above it";
}

// Four bots from the command line through a long break (green notes at 2 and 2.5 s, the next at
// 15 s, so each player's countdown shows from 2.7 s): every player's countdown, its cyan bar, stands
// in the upper part of its own view, and none of it above the views where the shared score and combo
// boxes stand. About 8 s of game time.
TEST(SplitScreenHudRoad, FourPlayersBreakCountdownsStandInsideTheirOwnViewsClearOfTheSharedScoreBox) {
    testsupport::TempDir data("data"), persistent("persistent"), work("split-countdown");
    const fs::path song = data / "Songs" / "long-break";
    testsupport::WriteChartSong(
        song, {.name = "Long Break",
               .silence = 20,
               .tracks = {{"ExpertSingle", {"768 = N 0 0", "960 = N 0 0", "5760 = N 0 0"}}}});
    const fs::path shot = work / "countdowns.png";
    testsupport::Environment env = testsupport::GameFolders(data.path(), persistent.path());
    env.insert(env.end(), {{"ZANVEL_FRAME_DT", "0.02"}, {"ZANVEL_DRAW_CAPTURED_ONLY", "1"}});
    std::vector<std::string> arguments{"-s", song.string()};
    for (int i = 0; i < 4; ++i) arguments.insert(arguments.end(), {"-p", "guitar,expert"});
    // Well into the break, whatever the start-up took.
    const testsupport::ZanvelRun run = testsupport::RunFromTheSongLoad(arguments, {{5.0, shot}}, env, work.path(), 240);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const engine::CapturedFrame frame = testsupport::ReadPngFile(shot);
    ASSERT_GT(frame.width, 0) << run.output;

    const auto cyan = [](Rgb c) { return c.r < 150 && c.g > 170 && c.b > 220; };
    const float viewTop = 1.0f - zanvel::HighwayTuning::SplitViewScale(4);
    EXPECT_LT(testsupport::CountIn(frame, testsupport::FrameShare{0, 0, 1, viewTop}, cyan), 5)
        << "no countdown above the views, where the shared boxes stand";
    for (int view = 0; view < 4; ++view) {
        SCOPED_TRACE("view " + std::to_string(view + 1));
        const float left = 0.25f * static_cast<float>(view);
        EXPECT_GT(testsupport::CountIn(frame, testsupport::FrameShare{left, viewTop, left + 0.25f, viewTop + 0.25f}, cyan), 60)
            << "the countdown's bar in the upper part of the view";
    }
}

INSTANTIATE_TEST_SUITE_P(Players, SplitScreenHudRoad, ::testing::Values(2, 4),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "Players"; });

}  // namespace
