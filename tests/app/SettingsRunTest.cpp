// The real executable driven from outside into the settings screen: a player joins, opens Settings from
// the main menu, raises the highway placement on the General page and lowers the master volume on the
// Audio page, and leaves. The data folder's settings.ini then holds the two new values and every other
// setting as it was. On the Video page, choosing the graphics API asks to start again, and the answer
// saves the settings and ends the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "tests/support/PixelProbe.h"
#include "tests/support/PngFile.h"
#include "tests/support/RoadScript.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/ZanvelProcess.h"

namespace {

namespace fs = std::filesystem;

// "section/key" to value, both trimmed.
std::map<std::string, std::string> ReadSettings(const fs::path& file) {
    std::ifstream in(file);
    std::map<std::string, std::string> values;
    std::string line, section;
    auto trim = [](std::string s) {
        const auto first = s.find_first_not_of(" \t\r");
        const auto last = s.find_last_not_of(" \t\r");
        return first == std::string::npos ? std::string() : s.substr(first, last - first + 1);
    };
    while (std::getline(in, line)) {
        line = trim(line);
        if (line.size() > 1 && line.front() == '[' && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
        } else if (const auto equals = line.find('='); equals != std::string::npos && equals > 0) {
            values[section + "/" + trim(line.substr(0, equals))] = trim(line.substr(equals + 1));
        }
    }
    return values;
}

using namespace testsupport::Action;

TEST(SettingsRun, HighwayPlacementAndVolumeChangedInTheSettingsScreenAreSavedAndNothingElseChanges) {
    testsupport::TempDir data("data"), persistent("persistent"), dir("script");
    const std::vector<std::pair<std::string, std::string>> folders{{"ZANVEL_DATA_DIR", data.path().string()},
                                                                   {"ZANVEL_PERSISTENT_DIR", persistent.path().string()}};
    // A first start writes every setting at its default.
    auto env = folders;
    env.insert(env.end(), {{"ZANVEL_QUIT_ON_SCENE", "Main Menu:2"}, {"ZANVEL_FRAME_DT", "0.05"}});
    const testsupport::ZanvelRun first = testsupport::RunZanvel({}, env, 90);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const auto before = ReadSettings(data / "settings.ini");
    ASSERT_EQ(before.at("streamer/highway_placement"), "0");
    ASSERT_EQ(before.at("volume/master_volume"), "50");

    testsupport::RoadScript script(0.5);  // from the moment the main menu takes presses
    script.Tap(Start, 1, 0.4);     // seat 0 joins
    script.Tap(Confirm, 1, 0.5);   // as Guest
    script.Tap(Down, 5);           // to Settings
    script.Tap(Confirm, 1, 0.4);   // the settings screen, General previewed
    script.Tap(Confirm, 1, 0.4);   // into the General page
    script.Tap(Down, 13);          // to Highway Placement, past the action rows and over the Streamer header
    script.Tap(Confirm);
    script.Tap(Up);
    script.Tap(Confirm);
    script.Tap(Back, 1, 0.4);      // back to the list
    script.Tap(Down);              // Audio
    script.Tap(Confirm, 1, 0.4);
    script.Tap(Confirm);           // Master Volume
    script.Tap(Down);
    script.Tap(Confirm);
    script.Tap(Back, 1, 0.4);
    script.Tap(Back);              // leaving the screen saves; the game waits for the write as it quits
    script.Wait(1.0);

    env = folders;
    env.emplace_back("ZANVEL_FRAME_DT", "0.05");
    const testsupport::ZanvelRun run = testsupport::RunFromTheMainMenu(script.Text(), script.time, {}, env, dir.path(), 150);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    auto after = ReadSettings(data / "settings.ini");
    EXPECT_EQ(after["streamer/highway_placement"], "1") << run.output;
    EXPECT_EQ(after["volume/master_volume"], "45") << run.output;
    after["streamer/highway_placement"] = before.at("streamer/highway_placement");
    after["volume/master_volume"] = before.at("volume/master_volume");
    EXPECT_EQ(after, before) << "nothing else changed";
}

// Dark text on a selected row's light bar, the bar itself, and the gold of a dialog's title.
bool DarkText(testsupport::Rgb c) { return c.r < 90 && c.g < 90 && c.b < 110; }
bool LightBar(testsupport::Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }
bool Gold(testsupport::Rgb c) { return c.r > 200 && c.g > 120 && c.g < 210 && c.b < 110; }

// On the 1280 x 720 frame: the Video page's first row (its label, its value right-aligned at the
// end), and the dialog's panel with its title line and its one option under it.
constexpr testsupport::Box FirstRowLabel{540, 148, 700, 178}, FirstRowValue{1070, 148, 1165, 178},
    FirstRowBeforeValue{900, 148, 1068, 178};
constexpr testsupport::Box DialogTitle{370, 255, 910, 295}, PastDialogTitle{912, 255, 1280, 295},
    DialogOption{386, 314, 894, 344};

// A player picks the graphics API on the Video page's first row, where it shows the one the game
// draws with, and answers the dialog that follows: the settings are saved (the interface kept and a
// change made before it) and the game ends by itself. About 6 s of wall time.
TEST(SettingsRun, TheVideoPagesGraphicsApiRowShowsOpenGlAndItsAnswerSavesTheSettingsAndQuits) {
    testsupport::TempDir data("data"), persistent("persistent"), work("graphics-api");
    testsupport::RoadScript script(0.5);  // from the moment the main menu takes presses
    testsupport::OpenSettingsPage(script, 2);  // the Video page, its first row selected
    const double row = script.time + 0.2;
    script.Wait(0.4);
    script.Tap(Down, 4);          // to Vsync, switched on: only leaving the settings screen saves it
    script.Tap(Confirm);
    script.Tap(Up);
    script.Tap(Confirm);
    script.Tap(Up, 4);            // back to the first row
    script.Tap(Confirm);          // edit the graphics API: the one interface the game has
    script.Tap(Up);
    script.Tap(Confirm, 1, 0.5);  // done
    const double dialog = script.time;
    script.Wait(0.3);
    script.Tap(Confirm);          // "Okay"; the script asks for no quit of its own
    const fs::path rowShot = work / "row.png", dialogShot = work / "dialog.png";
    testsupport::Environment env = testsupport::GameFolders(data.path(), persistent.path());
    env.emplace_back("ZANVEL_FRAME_DT", "0.05");
    const testsupport::ZanvelRun run =
        testsupport::RunFromTheMainMenu(script.Text(), std::nullopt, {{row, rowShot}, {dialog, dialogShot}}, env, work.path(), 120);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const engine::CapturedFrame rowFrame = testsupport::ReadPngFile(rowShot);
    const engine::CapturedFrame dialogFrame = testsupport::ReadPngFile(dialogShot);
    ASSERT_GT(rowFrame.width, 0) << run.output;
    ASSERT_GT(dialogFrame.width, 0) << run.output;

    using testsupport::CountPixels;
    EXPECT_GT(CountPixels(rowFrame, FirstRowLabel, LightBar), 2000) << "the first row is the selected one";
    EXPECT_GT(CountPixels(rowFrame, FirstRowLabel, DarkText), 150) << "its label";
    EXPECT_GT(CountPixels(rowFrame, FirstRowValue, DarkText), 100) << "its value";
    EXPECT_LT(CountPixels(rowFrame, FirstRowBeforeValue, DarkText), 5) << "a value as short as \"OpenGL\"";
    EXPECT_GT(CountPixels(dialogFrame, DialogTitle, Gold), 300) << "the dialog's title";
    EXPECT_EQ(CountPixels(dialogFrame, PastDialogTitle, Gold), 0) << "within its panel";
    EXPECT_GT(CountPixels(dialogFrame, DialogOption, DarkText), 60) << "\"Okay\" on the selected option";
    const auto settings = ReadSettings(data / "settings.ini");
    EXPECT_EQ(settings.count("video/graphicsapi") ? settings.at("video/graphicsapi") : "", "0");
    EXPECT_EQ(settings.count("video/vsync") ? settings.at("video/vsync") : "", "1") << "the settings were saved on the way out";
}

}  // namespace
