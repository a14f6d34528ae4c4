// The real executable through player selection, driven only by scripted keyboard input: a guest picks
// the fixture song's Lead Guitar on Expert, turns Drunk Mode on and gets ready. Frames of each page are
// probed for what the page shows besides its rows: its header, the parts' ratings, the modifier ticks,
// the modifier labels under the confirm page (Drunk Mode's on red, with the notice that the score
// will not be saved), and the fade into gameplay.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/RoadScript.h"
#include "tests/support/PngFile.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ZanvelProcess.h"

namespace {

namespace fs = std::filesystem;
using namespace testsupport::Action;
using testsupport::At;
using testsupport::Box;
using testsupport::CountPixels;
using testsupport::Rgb;

// The skin's title orange, the modifier tick's green, the red plate of a score-disabling modifier and
// the notice's light red; a difficulty pie's tier colours are bright and saturated.
bool TitleOrange(Rgb c) { return c.r > 200 && c.g > 130 && c.g < 200 && c.b < 110; }
bool TickGreen(Rgb c) { return c.g > 150 && c.r < 120 && c.b < 130; }
bool PlateRed(Rgb c) { return c.r > 120 && c.r < 190 && c.g < 30 && c.b < 30; }
bool NoticeRed(Rgb c) { return c.r > 200 && c.g > 80 && c.g < 150 && c.b > 70 && c.b < 140; }
bool PieColour(Rgb c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 90; }
int Brightness(Rgb c) { return c.r + c.g + c.b; }
// The "Ready" header's green and the lit title bar of a profile panel in use.
bool ReadyGreen(Rgb c) { return c.g > 180 && c.r < 140 && c.b < 150; }
bool TitleBarBlue(Rgb c) { return c.b > 110 && c.b > c.r + 60 && c.g < 110; }

// Runs the script from the main menu with those frames asked for, quitting once gameplay has started,
// and reads them.
std::vector<engine::CapturedFrame> RunToGameplay(const testsupport::Environment& folders, const testsupport::RoadScript& script,
                                                 const testsupport::Screenshots& shots, const fs::path& work) {
    testsupport::Environment env = folders;
    env.insert(env.end(), {{"ZANVEL_FRAME_DT", "0.02"}, {"ZANVEL_QUIT_ON_SCENE", "Gameplay"}});
    const testsupport::ZanvelRun run = testsupport::RunFromTheMainMenu(script.Text(), std::nullopt, shots, env, work, 180);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::vector<engine::CapturedFrame> frames;
    for (const auto& [time, file] : shots) {
        frames.push_back(testsupport::ReadPngFile(file));
        EXPECT_EQ(frames.back().width, 1280) << file << "\n" << run.output;
    }
    return frames;
}

TEST(PlayerSelectionRoad, EachPageShowsItsHeaderRatingsTicksAndModifierLabelsAndReadyFadesIntoGameplay) {
    testsupport::TempDir data("data"), persistent("persistent"), work("player-selection");
    const testsupport::Environment folders = testsupport::GameFolders(data.path(), persistent.path());
    ASSERT_NO_FATAL_FAILURE(testsupport::FirstStartWithTheDemoSong(data.path(), folders));

    // Presses at odd hundredths land on one 0.02 s frame whatever the rounding of the summed steps.
    testsupport::RoadScript script(2.01);
    script.Tap(Start, 1, 0.5);     // join seat 0
    script.Tap(Confirm, 1, 1.5);   // Guest
    script.Tap(Confirm, 1, 2.0);   // Quickplay
    script.Tap(Confirm, 1, 1.0);   // the song: player selection, on the instrument page
    const double instrumentPage = script.time - 0.3;
    script.Tap(Confirm, 1, 0.6);   // Lead Guitar: the difficulty page
    const double difficultyPage = script.time - 0.3;
    script.Tap(Confirm, 1, 0.6);   // Expert: the modifiers page, "No Modifiers" ticked
    script.Tap(Down, 3);           // Ready, No Modifiers, Precision Mode, Drunk Mode
    script.Tap(Confirm, 1, 0.6);   // Drunk Mode on
    const double modifiersPage = script.time - 0.3;
    script.Tap(Up, 3);
    script.Tap(Confirm, 1, 0.6);   // Ready: the confirm page
    const double confirmPage = script.time - 0.3;
    const double ready = script.time;
    script.Tap(Confirm, 1, 0.0);   // Ready: gameplay starts through the fade

    testsupport::Screenshots shots{{instrumentPage, work / "instrument.png"},
                                                   {difficultyPage, work / "difficulty.png"},
                                                   {modifiersPage, work / "modifiers.png"},
                                                   {confirmPage, work / "confirm.png"}};
    // The press lands on the frame 0.01 s after it, where the fade starts; a frame written for N seconds
    // is the first at least 0.02 s past N. The fade darkens by 0.02 / 0.25 of the way each frame, so six
    // frames on it is 0.48 of the way to black.
    constexpr int FadeFrames = 6;
    shots.emplace_back(ready + 0.02 * FadeFrames - 0.01, work / "fading.png");
    const std::vector<engine::CapturedFrame> frames = RunToGameplay(folders, script, shots, work.path());
    if (HasFailure()) return;
    const engine::CapturedFrame &instrument = frames[0], &difficulty = frames[1], &modifiers = frames[2], &confirm = frames[3];

    // Seat 0's panel spans x 13 to 307 of the 1280 x 720 frame; its header lines lie between the
    // player's name and the first row, the rows from y 260 on.
    const Box header{30, 180, 290, 212};
    EXPECT_GT(CountPixels(instrument, header, TitleOrange), 150) << "\"Choose Instrument\"";
    EXPECT_GT(CountPixels(instrument, {30, 262, 70, 294}, PieColour), 40) << "Lead Guitar's rating";
    EXPECT_GT(CountPixels(difficulty, header, TitleOrange), 150) << "\"Choose Difficulty\"";
    EXPECT_GT(CountPixels(modifiers, header, TitleOrange), 150) << "\"Choose Modifiers\"";
    EXPECT_GT(CountPixels(modifiers, {225, 380, 290, 420}, TickGreen), 40) << "Drunk Mode's tick";
    EXPECT_LT(CountPixels(modifiers, {225, 298, 290, 338}, TickGreen), 10) << "\"No Modifiers\" lost its tick";

    // The confirm page: the difficulty with its rating, the notice, and the red Drunk Mode label.
    EXPECT_GT(CountPixels(confirm, header, TitleOrange), 80) << "\"Expert\"";
    EXPECT_GT(CountPixels(confirm, {30, 180, 70, 212}, PieColour), 40) << "the part's rating beside it";
    EXPECT_GT(CountPixels(confirm, {30, 212, 290, 236}, NoticeRed), 30) << "the score-disabled notice";
    EXPECT_GT(CountPixels(confirm, {20, 455, 300, 520}, PlateRed), 300) << "Drunk Mode's red label";

    // Half way through the fade the panel has about half its brightness.
    const int before = Brightness(At(confirm, 150, 420)), during = Brightness(At(frames[4], 150, 420));
    EXPECT_GT(during, before * 4 / 10) << before << " -> " << during;
    EXPECT_LT(during, before * 65 / 100) << before << " -> " << during;
}

// A second player presses Start on the player selection screen while the first is choosing: his seat's
// profile panel rises with the profiles, and the first player's "Ready" does not start the song while
// that seat has none. Once he takes "Guest" his own selection panel appears on its instrument page, and
// only his "Ready" starts gameplay. About 25 s.
TEST(PlayerSelectionRoad, ASeatJoinedWithoutAProfileHoldsGameplayUntilItChoosesOneAndGetsReady) {
    testsupport::TempDir data("data"), persistent("persistent"), work("player-selection-join");
    const testsupport::Environment folders = testsupport::GameFolders(data.path(), persistent.path());
    ASSERT_NO_FATAL_FAILURE(testsupport::FirstStartWithTheDemoSong(data.path(), folders));

    testsupport::RoadScript script;
    script.time = 2.0;
    script.Tap(Start, 1, 0.5);     // player 1 joins seat 0
    script.Tap(Confirm, 1, 1.5);   // Guest
    script.Tap(Confirm, 1, 2.0);   // Quickplay
    script.Tap(Confirm, 1, 1.0);   // the song: player selection
    script.Tap(Confirm, 3, 0.6);   // Lead Guitar, Expert, modifiers: the confirm page
    script.player = 1;
    script.Tap(Start, 1, 0.8);     // player 2 joins seat 1: its panel offers the profiles
    script.player = 0;
    script.Tap(Confirm, 1, 1.5);   // seat 0 is ready
    const double waiting = script.time - 0.2;
    script.player = 1;
    script.Tap(Confirm, 1, 1.5);   // Guest: seat 1's selection panel, on its instrument page
    const double joined = script.time - 0.2;
    script.Tap(Confirm, 3, 0.6);   // Lead Guitar, Expert, modifiers: the confirm page
    const double beforeReady = script.time - 0.2;
    script.Tap(Confirm, 1, 0.0);   // seat 1 is ready: gameplay starts

    const testsupport::Screenshots shots{
        {waiting, work / "waiting.png"}, {joined, work / "joined.png"}, {beforeReady, work / "before-ready.png"}};
    const std::vector<engine::CapturedFrame> frames = RunToGameplay(folders, script, shots, work.path());
    if (HasFailure()) return;
    const engine::CapturedFrame &waitingFrame = frames[0], &joinedFrame = frames[1], &beforeReadyFrame = frames[2];

    // Seat 0's selection panel spans x 15 to 305 of the 1280 x 720 frame, seat 1's x 335 to 625; seat
    // 1's profile panel stands at the bottom of its column, its title bar over the list when it is up.
    const Box readyHeader{60, 290, 260, 345}, secondHeader{350, 180, 610, 212}, secondProfileTitle{350, 525, 610, 565};
    EXPECT_GT(CountPixels(waitingFrame, readyHeader, ReadyGreen), 400) << "seat 0 is ready";
    EXPECT_GT(CountPixels(waitingFrame, secondProfileTitle, TitleBarBlue), 3000) << "seat 1's panel offers the profiles";
    EXPECT_GT(CountPixels(waitingFrame, {355, 586, 605, 606}, [](Rgb c) { return Brightness(c) > 600; }), 2000)
        << "\"Guest\" is under seat 1's cursor";
    EXPECT_LT(CountPixels(waitingFrame, secondHeader, TitleOrange), 20) << "seat 1 has no selection panel yet";

    // With a profile seat 1 gets its own panel on the instrument page; its profile panel is down.
    EXPECT_GT(CountPixels(joinedFrame, secondHeader, TitleOrange), 150) << "\"Choose Instrument\" for seat 1";
    EXPECT_LT(CountPixels(joinedFrame, secondProfileTitle, TitleBarBlue), 300) << "seat 1's profile list is closed";
    EXPECT_GT(CountPixels(joinedFrame, readyHeader, ReadyGreen), 400) << "seat 0 is still ready, still waiting";
    // Seat 1 on its confirm page: still the selection screen, until its own "Ready" starts the song
    // (the run ends in the gameplay scene).
    EXPECT_GT(CountPixels(beforeReadyFrame, secondHeader, TitleOrange), 80) << "\"Expert\" for seat 1";
    EXPECT_GT(CountPixels(beforeReadyFrame, readyHeader, ReadyGreen), 400) << "seat 0 waits on";
}

}  // namespace
