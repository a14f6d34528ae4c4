// The real game resting in the main menu over a library whose one song is far shorter than a second:
// the menu music plays it again and again, but one start at most each second, not a load a frame.
#include <gtest/gtest.h>

#include <filesystem>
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
    const testsupport::Environment folders = testsupport::GameFolders(data.path(), persistent.path());
    ASSERT_NO_FATAL_FAILURE(testsupport::FirstStartWithTheDemoSong(data.path(), folders));

    // About eight seconds of game time in the main menu, nobody pressing anything.
    constexpr double MenuSeconds = 8;
    testsupport::Environment env = folders;
    env.emplace_back("ZANVEL_FRAME_DT", "0.02");
    const testsupport::ZanvelRun run = testsupport::RunFromTheMainMenu("", MenuSeconds - 0.1, {}, env, work.path());
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const int loads = Count(run.output, "Song audio loaded: 0.1 s");
    EXPECT_GE(loads, 2) << "the music plays the song and then plays it again\n" << run.output;
    EXPECT_LE(loads, MenuSeconds + 1) << "one start a second at most\n" << run.output;
}

}  // namespace
