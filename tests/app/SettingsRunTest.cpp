// The real executable driven from outside into the settings screen: a player joins, opens Settings from
// the main menu, raises the highway placement on the General page and lowers the master volume on the
// Audio page, and leaves. The data folder's settings.ini then holds the two new values and every other
// setting as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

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

    testsupport::RoadScript script;  // the main menu is up well before its first tap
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
    script.Tap(Back);              // leaving the screen saves
    script.Save(dir / "input.txt");

    env = folders;
    env.insert(env.end(), {{"ZANVEL_QUIT_ON_SCENE", "Main Menu:25"},
                           {"ZANVEL_FRAME_DT", "0.05"},
                           {"ZANVEL_INPUT_SCRIPT", (dir / "input.txt").string()}});
    const testsupport::ZanvelRun run = testsupport::RunZanvel({}, env, 150);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    auto after = ReadSettings(data / "settings.ini");
    EXPECT_EQ(after["streamer/highway_placement"], "1") << run.output;
    EXPECT_EQ(after["volume/master_volume"], "45") << run.output;
    after["streamer/highway_placement"] = before.at("streamer/highway_placement");
    after["volume/master_volume"] = before.at("volume/master_volume");
    EXPECT_EQ(after, before) << "nothing else changed";
}

}  // namespace
