// The real executable plays a song from its command line with a bot in the seat and goes on to the
// results, which show the song's source icon from the game's built-in icons: the one its song.ini
// names, else the one named after its charter, else none.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/PixelProbe.h"
#include "tests/support/PngFile.h"
#include "tests/support/RoadScript.h"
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
        // The first start unpacks and scans in its own time: the frame is taken a while after the
        // game says the results are up.
        const std::string name = std::to_string(&c - Cases);  // the script's file names have no spaces
        const fs::path script = work / "script.txt", shot = work / (name + ".png"), results = work / (name + "-results");
        testsupport::RoadScript after;
        after.After(results);
        after.At(3.0).Screenshot(shot);
        after.Wait(0.1);
        after.Quit();
        after.Save(script);
        const std::unique_ptr<testsupport::ZanvelProcess> process =
            testsupport::StartSongWithBot(song, {{"ZANVEL_DATA_DIR", data.path().string()},
                                                 {"ZANVEL_PERSISTENT_DIR", persistent.path().string()},
                                                 {"ZANVEL_INPUT_SCRIPT", script.string()}});
        process->WriteWhenPrinted(testsupport::SceneLoaded("EndOfSong"), results);
        const testsupport::ZanvelRun run = process->Wait();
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
