// The real executable started with a song on its command line and driven by scripted keyboard input
// through the pause menu, which stands over the scene blurred: its "Song Settings" entry opens the
// song's own settings, where a changed offset ends up in the song's song.ini; its "Practice" entry
// starts practice, whose section menu previews the section under the cursor with the highway moving
// along. Frames are written with
// ZANVEL_SCREENSHOT and probed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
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
using testsupport::Rgb;

// Forty seconds at 120 beats a minute: a note on every beat and a section every eight beats.
void WriteSong(const fs::path& folder) {
    std::vector<std::string> sections;
    for (int section = 0; section < 10; ++section)
        sections.push_back(std::to_string(768 + section * 8 * 192) + " = E \"section Part " +
                           std::to_string(section + 1) + "\"");
    testsupport::WriteChartSong(
        folder, {.name = "Pause Road",
                 .silence = 45,
                 .tracks = {{"Events", sections}, {"ExpertSingle", testsupport::NotesOnBeats(4, 80)}},
                 .ini = "delay = 0\n"});
}

struct Shot {
    double seconds;
    fs::path file;
};

// Runs the song with the script and the screenshots; the game quits once the last frame is written.
std::string RunSong(const fs::path& song, const testsupport::RoadScript& script, const std::vector<Shot>& shots,
                    const testsupport::TempDir& work) {
    testsupport::TempDir data("data"), persistent("persistent");
    script.Save(work / "input.txt");
    std::string spec;
    for (const Shot& shot : shots) spec += (spec.empty() ? "" : ",") + std::to_string(shot.seconds) + ":" + shot.file.string();
    const testsupport::ZanvelRun run = testsupport::RunZanvel({"-s", song.string(), "-p", "guitar,expert"},
                                                              {{"ZANVEL_DATA_DIR", data.path().string()},
                                                               {"ZANVEL_PERSISTENT_DIR", persistent.path().string()},
                                                               {"ZANVEL_FRAME_DT", "0.02"},
                                                               {"ZANVEL_QUIT_ON_SCENE", "Gameplay"},
                                                               {"ZANVEL_INPUT_SCRIPT", (work / "input.txt").string()},
                                                               {"ZANVEL_SCREENSHOT", spec}},
                                                              180);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return run.output;
}

bool Light(Rgb c) { return c.r > 170 && c.g > 170 && c.b > 170; }
bool Panel(Rgb c) { return c.r < 60 && c.g < 60 && c.b > 25 && c.b < 75 && c.b > c.r; }

TEST(PauseMenuRoad, SongSettingsFromThePauseMenuOverTheBlurredSceneWriteTheChangedSongOffsetIntoTheSongsIni) {
    testsupport::TempDir songs("pause-song"), work("pause-settings");
    const fs::path song = songs / "pause-road";
    WriteSong(song);
    testsupport::RoadScript script;
    script.player = -1;
    script.time = 6.0;
    script.Tap(Start, 1, 0.5);    // pause
    script.Tap(Down, 4);          // Resume, Restart, Practice, Options, Song Settings
    script.Tap(Confirm, 1, 0.5);  // the Song Settings page, on "Song Offset"
    script.Tap(Confirm);          // edit it
    script.Tap(Right, 2);         // +100 twice
    script.Tap(Up, 1, 0.5);       // +1
    const double editing = script.time - 0.2;
    script.Tap(Confirm);          // keep 201 ms
    script.Tap(Back, 1, 0.6);     // leave the page: song.ini is written
    const double backInPause = script.time;
    const Shot playing{5.5, work / "playing.png"}, pageShot{editing, work / "song-settings.png"},
        pauseShot{backInPause, work / "pause-again.png"};
    const std::string output = RunSong(song, script, {playing, pageShot, pauseShot}, work);

    std::ifstream ini(song / "song.ini");
    std::stringstream text;
    text << ini.rdbuf();
    EXPECT_NE(text.str().find("delay = 201"), std::string::npos) << text.str() << "\n" << output;

    // The page stands in the pause screen's place with the edited row's value on its light bar; once
    // left, the pause menu is back with "Song Settings" still selected.
    const engine::CapturedFrame page = testsupport::ReadPngFile(pageShot.file);
    const engine::CapturedFrame pause = testsupport::ReadPngFile(pauseShot.file);
    ASSERT_GT(page.width, 0) << output;
    ASSERT_GT(pause.width, 0) << output;
    int lightRows = 0;
    for (int y = 0; y < page.height; ++y) lightRows += Light(At(page, page.width / 2, y)) ? 1 : 0;
    EXPECT_GT(lightRows, 15) << "the selected row's bar";
    EXPECT_TRUE(Panel(At(page, page.width / 2 - 250, page.height / 2 + 60))) << "the page's panel";
    EXPECT_TRUE(Panel(At(pause, pause.width / 2 - 200, pause.height / 2 + 100))) << "the pause panel again";

    // Behind the pause screen the scene is blurred: the highway's left rail, a sharp line in play,
    // spreads wide across a row below the panel. Its width: the unbroken run of pixels at a third
    // of its brightest or more around the brightest, so the lane lines beside it are not counted.
    const engine::CapturedFrame play = testsupport::ReadPngFile(playing.file);
    ASSERT_GT(play.width, 0) << output;
    const auto railWidth = [](const engine::CapturedFrame& frame) {
        const int y = frame.height * 86 / 100, from = frame.width * 15 / 100, to = frame.width * 33 / 100;
        const auto brightness = [&](int x) {
            const Rgb c = At(frame, x, y);
            return c.r + c.g + c.b;
        };
        int brightest = from;
        for (int x = from; x < to; ++x) brightest = brightness(x) > brightness(brightest) ? x : brightest;
        const int peak = brightness(brightest);
        int left = brightest, right = brightest;
        while (left > from && brightness(left - 1) * 3 >= peak) --left;
        while (right + 1 < to && brightness(right + 1) * 3 >= peak) ++right;
        return right - left + 1;
    };
    EXPECT_GT(2 * railWidth(pause), 3 * railWidth(play)) << railWidth(play) << " -> " << railWidth(pause);
}

// Frames run at fixed 0.02 s steps from 0.02 s on; a frame written for N seconds is the first whose
// time, less the first frame's, has reached N. Presses at an odd hundredth and frames at an odd
// hundredth less one step land on one frame whatever the rounding of the summed steps.
TEST(PauseMenuRoad, ThePauseScreenFadesInAndOutAndTheSongDetailsShowOnlyWhilePaused) {
    testsupport::RoadScript script(6.01);
    script.player = -1;
    const double paused = script.time;  // the press lands on the frame at 6.02 s
    script.Tap(Start, 1, 1.0);
    const double resumed = script.time;
    script.Tap(Start, 1, 1.0);
    // Three frames after each press the fade is under way; a second after, it has ended.
    testsupport::TempDir work("pause-fade");
    const Shot playing{5.5, work / "playing.png"}, fadingIn{paused + 0.04, work / "fading-in.png"},
        shown{paused + 0.8, work / "paused.png"}, fadingOut{resumed + 0.04, work / "fading-out.png"},
        gone{resumed + 0.8, work / "resumed.png"};
    testsupport::TempDir songs("pause-fade-song");
    WriteSong(songs / "pause-road");
    const std::string output = RunSong(songs / "pause-road", script, {playing, fadingIn, shown, fadingOut, gone}, work);
    std::vector<engine::CapturedFrame> frames;
    for (const Shot& shot : {playing, fadingIn, shown, fadingOut, gone}) {
        frames.push_back(testsupport::ReadPngFile(shot.file));
        ASSERT_EQ(frames.back().width, 1280) << shot.file << "\n" << output;
    }
    const engine::CapturedFrame &play = frames[0], &in = frames[1], &pause = frames[2], &out = frames[3], &after = frames[4];

    // The selected row's light bar, found down the panel's right half (clear of the row's text) on the
    // shown pause screen.
    std::vector<int> bar;
    for (int y = 0; y < pause.height; ++y) {
        if (Light(At(pause, pause.width / 2 + 60, y))) bar.push_back(y);
    }
    ASSERT_GT(bar.size(), 15u) << "the selected row's bar\n" << output;
    const auto barBrightness = [&bar](const engine::CapturedFrame& frame) {
        long sum = 0;
        for (int y : bar) {
            const Rgb c = At(frame, frame.width / 2 + 60, y);
            sum += c.r + c.g + c.b;
        }
        return static_cast<int>(sum / static_cast<long>(bar.size()));
    };
    const int dark = barBrightness(play), light = barBrightness(pause);
    ASSERT_GT(light - dark, 300) << dark << " -> " << light;
    // Part of the way in and part of the way out: a quarter to three quarters of the way.
    for (const auto& [frame, name] : {std::pair{&in, "fading in"}, std::pair{&out, "fading out"}}) {
        const int mid = barBrightness(*frame);
        EXPECT_GT(mid, dark + (light - dark) / 4) << name << ": " << dark << " < " << mid << " < " << light;
        EXPECT_LT(mid, dark + (light - dark) * 3 / 4) << name << ": " << dark << " < " << mid << " < " << light;
    }
    EXPECT_LT(barBrightness(after), dark + (light - dark) / 10) << "the pause screen has gone";

    // The song's name, in white on its panel at the top middle, is gone in play once its first three
    // seconds have passed, stands over the blurred scene while paused and goes again on resuming.
    const testsupport::Box details{440, 84, 840, 156};
    const auto name = [&details](const engine::CapturedFrame& frame) { return testsupport::CountPixels(frame, details, Light); };
    EXPECT_LT(name(play), 20) << "no song details in play";
    EXPECT_GT(name(pause), 150) << "the song details while paused";
    EXPECT_LT(name(after), 20) << "no song details after resuming";
}

TEST(PauseMenuRoad, PracticeSectionPreviewMovesTheHighwayWithTheAudio) {
    testsupport::TempDir songs("practice-song"), work("practice-preview");
    const fs::path song = songs / "practice-road";
    WriteSong(song);
    testsupport::RoadScript script;
    script.player = -1;
    script.time = 6.0;
    script.Tap(Start, 1, 0.5);    // pause
    script.Tap(Down, 2);          // Practice
    script.Tap(Confirm, 1, 0.5);  // "Are you sure you want to practice?"
    script.Tap(Confirm, 1, 0.5);  // Yes: the song starts again in practice, its section menu open
    script.time += 6.0;
    script.Tap(Down, 1, 3.0);     // the second section, previewed a second later
    const Shot first{script.time, work / "preview-1.png"}, second{script.time + 0.3, work / "preview-2.png"};
    const std::string output = RunSong(song, script, {first, second}, work);

    const engine::CapturedFrame a = testsupport::ReadPngFile(first.file);
    const engine::CapturedFrame b = testsupport::ReadPngFile(second.file);
    ASSERT_GT(a.width, 0) << output;
    ASSERT_GT(b.width, 0) << output;
    // The highway's middle, right of the section list and above the strike line: its notes and beat
    // lines scroll while the preview plays.
    const int changed = testsupport::ChangedPixels(a, b, {a.width * 44 / 100, a.height / 5, a.width * 56 / 100, a.height * 2 / 3});
    EXPECT_GT(changed, 500) << "the highway moved between two frames 0.3 s apart\n" << output;
}

}  // namespace
