// The real game resting in the main menu over a library whose one song is far shorter than a second:
// the menu music plays it again and again, but one start at most each second, not a load a frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/TestEnvironment.h"
#include "tests/support/ZanvelProcess.h"

namespace {

namespace fs = std::filesystem;

int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

// About 20 s of wall time.
TEST(MenuMusicRoad, ASongShorterThanASecondIsStartedAtMostOnceASecond) {
    testsupport::TempDir data("data"), persistent("persistent"), work("menu-music");
    fs::create_directories(data / "Songs");
    fs::copy_file(testsupport::FixturesDir() / "sng" / "demo.sng", data / "Songs" / "demo.sng");
    const testsupport::Environment folders = testsupport::GameFolders(data.path(), persistent.path());
    const testsupport::ZanvelRun first = testsupport::FirstStart(folders);
    ASSERT_EQ(first.exitCode, 0) << first.output;

    // Eight seconds of game time in the main menu, nobody pressing anything.
    constexpr double MenuSeconds = 8;
    const fs::path script = work / "rest.txt";
    std::ofstream(script) << MenuSeconds << " quit\n";
    testsupport::Environment env = folders;
    env.insert(env.end(), {{"ZANVEL_FRAME_DT", "0.02"}, {"ZANVEL_INPUT_SCRIPT", script.string()}});
    const testsupport::ZanvelRun run = testsupport::RunZanvel({}, env, 120);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const int loads = Count(run.output, "Song audio loaded: 0.1 s");
    EXPECT_GE(loads, 2) << "the music plays the song and then plays it again\n" << run.output;
    EXPECT_LE(loads, MenuSeconds + 1) << "one start a second at most\n" << run.output;
}

}  // namespace
