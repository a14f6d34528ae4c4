// The real executable plays a song from its command line with a bot in the seat and goes on to the
// results, which show the song's source icon from the game's built-in icons: the one its song.ini
// names, else the one named after its charter, else none.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/PixelProbe.h"
#include "tests/support/PngFile.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ZanvelProcess.h"

namespace {

namespace fs = std::filesystem;
using testsupport::Rgb;

bool Orange(Rgb c) { return c.r > 170 && c.g > 80 && c.g < 190 && c.b < 80; }
bool Green(Rgb c) { return c.g > 120 && c.r < 120 && c.b < 130 && c.g > c.r + 40; }

struct Case {
    const char* name;
    const char* ini;          // song.ini lines beside the name
    bool (*badge)(Rgb);       // the icon's colour; null for no icon
};

const Case Cases[] = {
    {"the icon the song names", "icon = encore\ncharter = Community\n", Orange},
    {"the icon of the charter's name", "charter = Community\n", Green},
    {"no icon for an unknown source", "icon = nowhere\ncharter = Someone\n", nullptr},
};

// The middle of the icon's place in the results' top left corner on the 1280 x 720 window.
constexpr testsupport::Box IconPlace{35, 35, 99, 99};

TEST(GameIconsRoad, TheResultsShowTheBuiltInIconOfTheSongsSource) {
    testsupport::TempDir work("game-icons");
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir data("data"), persistent("persistent"), songs("songs");
        const fs::path song = songs / "icons";
        testsupport::WriteCommandLineSong(song, "Icons", 4, 2, c.ini);
        const fs::path script = work / "script.txt", shot = work / (std::string(c.name) + ".png");
        std::ofstream(script) << "16 quit\n";
        const testsupport::ZanvelRun run =
            testsupport::RunSongWithBot(song, {{"ZANVEL_DATA_DIR", data.path().string()},
                                               {"ZANVEL_PERSISTENT_DIR", persistent.path().string()},
                                               {"ZANVEL_INPUT_SCRIPT", script.string()},
                                               {"ZANVEL_SCREENSHOT", "15:" + shot.string()}});
        EXPECT_EQ(run.exitCode, 0) << run.output;
        const engine::CapturedFrame frame = testsupport::ReadPngFile(shot);
        ASSERT_GT(frame.width, 0) << run.output;
        for (bool (*colour)(Rgb) : {Orange, Green}) {
            const int pixels = testsupport::CountPixels(frame, IconPlace, colour);
            if (colour == c.badge) EXPECT_GT(pixels, 1000) << run.output;
            else EXPECT_LT(pixels, 50);
        }
    }
}

}  // namespace
