// The real game over a library whose songs have charts but no audio: the menu music tries each song
// once and then waits instead of loading them again and again, and a song chosen to play that has no
// audio brings the player back to the main menu with the game's own message box saying why.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/PixelProbe.h"
#include "tests/support/PngFile.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ZanvelProcess.h"

namespace {

namespace fs = std::filesystem;
using testsupport::At;
using testsupport::CountPixels;
using testsupport::Rgb;

constexpr int Songs = 3;

// Each song has its own number of notes, so no chart is another's duplicate.
void WriteSongWithoutAudio(const fs::path& folder, const std::string& name, int notes) {
    // The length song.ini gives lets the scan list the song without looking for its audio.
    testsupport::WriteChartSong(folder,
                                {.name = name,
                                 .namesItsAudio = false,
                                 .tracks = {{"ExpertSingle", testsupport::NotesOnBeats(4, 4 + notes)}},
                                 .ini = "charter = Zanvel Tests\nsong_length = 5000\n"});
}

int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

bool Panel(Rgb c) { return c.r < 60 && c.g < 60 && c.b > 25 && c.b < 75 && c.b > c.r; }
bool Orange(Rgb c) { return c.r > 200 && c.g > 130 && c.g < 200 && c.b < 110; }
bool Light(Rgb c) { return c.r > 170 && c.g > 170 && c.b > 170; }

TEST(SongsWithoutAudioRun, MenuMusicTriesEachSongOnceAndAChosenSongSaysWhyItCannotPlay) {
    testsupport::TempDir data("data"), persistent("persistent"), work("silent");
    for (int i = 0; i < Songs; ++i) {
        WriteSongWithoutAudio(data / "Songs" / ("Silent " + std::to_string(i)), "Silent " + std::to_string(i), i + 2);
    }
    const std::vector<std::pair<std::string, std::string>> folders{{"ZANVEL_DATA_DIR", data.path().string()},
                                                                   {"ZANVEL_PERSISTENT_DIR", persistent.path().string()}};
    const testsupport::ZanvelRun first = testsupport::FirstStart(testsupport::GameFolders(data.path(), persistent.path()));
    ASSERT_EQ(first.exitCode, 0) << first.output;

    // The keyboard road into Quickplay with the first song: seat 0 joins, Guest, Quickplay, the song,
    // Lead Guitar, Expert, no modifiers, Ready; the menus run 30 s of game time before and after it.
    const fs::path script = work / "road.txt";
    {
        std::ofstream out(script);
        const std::pair<double, int> presses[] = {{12.0, 16}, {12.5, 0}, {14.0, 0}, {16.0, 0},
                                                  {18.0, 0},  {18.5, 0}, {19.0, 0}, {19.5, 0}};
        for (const auto& [time, action] : presses) out << time << " 0 " << action << " down\n" << time + 0.1 << " 0 " << action << " up\n";
        out << "32 quit\n";
    }
    const fs::path menu = work / "menu.png", noticeFrame = work / "notice.png";
    std::vector<std::pair<std::string, std::string>> env = folders;
    env.insert(env.end(), {{"ZANVEL_FRAME_DT", "0.04"},
                           {"ZANVEL_INPUT_SCRIPT", script.string()},
                           {"ZANVEL_SCREENSHOT", "10:" + menu.string() + ",30:" + noticeFrame.string()}});
    const testsupport::ZanvelRun run = testsupport::RunZanvel({}, env, 240);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    // The menu music loads each song once within its first seconds; the song select's preview and the
    // song's own load follow; back in the menu, with no song left that has audio, nothing is loaded.
    const std::string loaded = "Song audio loaded: 0 s, stems: none";
    const size_t firstFrame = run.output.find("menu.png written"), notice = run.output.find("Song load failure shown: ");
    ASSERT_NE(firstFrame, std::string::npos) << run.output;
    ASSERT_NE(notice, std::string::npos) << run.output;
    EXPECT_EQ(Count(run.output.substr(0, firstFrame), loaded), Songs) << run.output;
    EXPECT_EQ(Count(run.output, loaded), Songs + 2) << run.output;
    EXPECT_EQ(Count(run.output.substr(notice), loaded), 0) << run.output;
    EXPECT_NE(run.output.find("Loading Song: Zanvel Tests - Silent"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Song load failure shown: The song has no audio that can be played."), std::string::npos)
        << run.output;

    // Before the song the menu shows no dialog; back from it, the dialog stands in the middle of the
    // window, its title in orange and under it, above the answer, the reason in light text.
    const engine::CapturedFrame before = testsupport::ReadPngFile(menu);
    const engine::CapturedFrame after = testsupport::ReadPngFile(noticeFrame);
    EXPECT_FALSE(Panel(At(before, 640, 380))) << "no dialog before the song";
    EXPECT_TRUE(Panel(At(after, 640, 380))) << "the dialog's panel";
    EXPECT_GT(CountPixels(after, {384, 160, 700, 192}, Orange), 400) << "the dialog's title";
    EXPECT_GT(CountPixels(after, {390, 232, 890, 272}, Light), 800) << "the reason";
}

}  // namespace
