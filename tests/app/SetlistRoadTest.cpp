// The real executable through a set list of two songs, driven only by scripted keyboard input: a long
// press on their group in song select puts both on a set list, and a second long press plays them. After the first song a score screenshot is saved from the results, whose notice shows its
// picture, and the results screen asks whether the players change; "Yes" puts the
// seat's player selection in place of its results, and "Ready" there leads on to the second song.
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
using testsupport::CountPixels;
using testsupport::Rgb;

// Six seconds of silence with a few notes; each song has its own count, so their checksums differ.
void WriteSong(const fs::path& folder, const std::string& name, int notes) {
    testsupport::WriteChartSong(folder,
                                {.name = name,
                                 .silence = 6,
                                 .namesItsAudio = false,
                                 .tracks = {{"ExpertSingle", testsupport::NotesOnBeats(4, 4 + notes)}}});
}

bool Light(Rgb c) { return c.r > 170 && c.g > 170 && c.b > 170; }

int CountLight(const engine::CapturedFrame& frame, int left, int top, int right, int bottom) {
    return CountPixels(frame, {left, top, right, bottom}, Light);
}

TEST(SetlistRoad, YesToThePlayerChangeOpensPlayerSelectionOnTheResultsAndReadyPlaysTheNextSong) {
    testsupport::TempDir data("data"), persistent("persistent"), work("setlist-road");
    WriteSong(data / "Songs" / "one", "Set One", 5);
    WriteSong(data / "Songs" / "two", "Set Two", 6);
    const testsupport::Environment folders = testsupport::GameFolders(data.path(), persistent.path());
    const testsupport::ZanvelRun first = testsupport::FirstStart(folders);
    ASSERT_EQ(first.exitCode, 0) << first.output;

    testsupport::RoadScript script(0.5);
    script.Tap(Start, 1, 0.5);       // join seat 0
    script.Tap(Confirm, 1, 1.5);     // Guest
    script.Tap(Confirm, 1, 2.0);     // Quickplay: song select, on "Set One"
    script.Tap(Up, 1, 0.5);          // the group header over both songs
    script.Hold(Confirm, 0.8, 1.3);  // a long press begins a set list with every song of the group
    script.Hold(Confirm, 0.8, 1.8);  // a long press plays the set list: player selection
    script.Tap(Confirm, 1, 0.5);     // Lead Guitar
    script.Tap(Confirm, 1, 0.5);     // Expert
    script.Tap(Confirm, 1, 0.5);     // modifiers: on to the confirm page
    script.Tap(Confirm, 1, 0.5);     // Ready: the first song plays to its end (no-fail is on)
    // The results screen waits for the seat; the presses come once it is up and has settled. Select
    // saves a score screenshot, whose notice shows the picture saved.
    const fs::path resultsOpen = work / "results-open";
    const fs::path noticeShot = work / "notice.png", questionShot = work / "question.png", selectionShot = work / "selection.png";
    script.After(resultsOpen);
    script.Wait(8.0);
    script.Tap(StarPower, 1, 0.9);
    script.Screenshot(noticeShot);
    script.Wait(1.1);
    script.Tap(Confirm, 1, 0.5);     // "playerchange": Yes or No
    script.Screenshot(questionShot);
    script.Wait(0.3);
    script.Tap(Confirm, 1, 0.7);     // Yes: the seat's player selection, on its confirm page
    script.Screenshot(selectionShot);
    script.Wait(0.3);
    script.Tap(Confirm, 1, 0.5);     // Ready
    // The game quits once it loads the second song.
    const fs::path secondLoaded = work / "second-song-loaded";
    script.After(secondLoaded);

    testsupport::Environment env = folders;
    env.emplace_back("ZANVEL_FRAME_DT", "0.02");
    const testsupport::ZanvelRun run = testsupport::RunFromTheMainMenu(
        script.Text(), script.time, {}, env, work.path(), 240,
        {{"Results screen open: Set One", resultsOpen}, {"Loading Song: Zanvel Tests - Set Two", secondLoaded}});
    EXPECT_NE(run.output.find("Loading Song: Zanvel Tests - Set One"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Loading Song: Zanvel Tests - Set Two"), std::string::npos) << run.output;

    const engine::CapturedFrame noticed = testsupport::ReadPngFile(noticeShot);
    ASSERT_GT(noticed.width, 0) << run.output;
    // The notice in the bottom right corner: its orange title over the picture of the results, whose
    // panels, texts and stars make a picture of many shades, unlike the plain panel around it.
    EXPECT_GT(CountPixels(noticed, {1000, 490, 1240, 516}, [](Rgb c) { return c.r > 200 && c.g > 130 && c.g < 200 && c.b < 110; }), 100)
        << "\"Screenshot Saved\"";
    EXPECT_GT(CountPixels(noticed, {985, 530, 1230, 660}, [](Rgb c) { return c.r + c.g + c.b > 240; }), 150) << "the picture";
    const engine::CapturedFrame asked = testsupport::ReadPngFile(questionShot);
    const engine::CapturedFrame choosing = testsupport::ReadPngFile(selectionShot);
    ASSERT_GT(asked.width, 0) << run.output;
    ASSERT_GT(choosing.width, 0) << run.output;
    // One seat: its results panel stands in the middle of the 1280 x 720 frame. The question's "Yes"
    // bar is selected over the results; after "Yes" the panel is the player selection on its confirm
    // page with "Ready" selected, and the question is gone with the results.
    EXPECT_GT(CountLight(asked, 540, 418, 740, 444), 1500) << "the question's selected answer";
    EXPECT_GT(CountLight(choosing, 540, 325, 720, 350), 1500) << "the player selection's selected row";
    EXPECT_LT(CountLight(choosing, 540, 418, 740, 444), 300) << "the question is gone";
}

}  // namespace
