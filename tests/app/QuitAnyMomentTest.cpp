// Quitting the real game at moments spread from start-up to the results screen and what follows it
// (the boot scene unpacking, the menus, song select's preview, the song loading, its intro, play,
// the pause menu, the results, a replay, practice and the way back), with a package song and with a
// folder song: every run ends with exit code 0. The road is the keyboard player's through Guest and
// Quickplay; the quit is a line of the input script, so it falls at the same moment of the road on a
// busy machine as on an idle one. Once a song was started, the streamers' current-song file is left
// empty.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/TestEnvironment.h"
#include "tests/support/ZanvelProcess.h"

namespace {

namespace fs = std::filesystem;
using Env = std::vector<std::pair<std::string, std::string>>;

constexpr const char* FrameStep = "0.04";

// Seat 0 joins (Start) on the keyboard, takes Guest, Quickplay, the one song, Lead Guitar, Expert,
// no modifiers and Ready: the song loads at about 9.6 s of game time.
const std::vector<std::pair<double, int>> Road = {{2.0, 16}, {2.5, 0}, {4.0, 0}, {6.0, 0},
                                                  {8.0, 0},  {8.5, 0}, {9.0, 0}, {9.5, 0}};

void WriteFolderSong(const fs::path& folder) {
    testsupport::WriteChartSong(folder, {.name = "Quit Road",
                                         .silence = 6,
                                         .namesItsAudio = false,
                                         .tracks = {{"ExpertSingle", testsupport::NotesOnBeats(2, 12)}},
                                         .ini = "charter = Zanvel Tests\n"});
}

// A data and a persistent folder whose built-in files are unpacked and whose one song is scanned.
struct Prepared {
    std::unique_ptr<testsupport::TempDir> data = std::make_unique<testsupport::TempDir>("data");
    std::unique_ptr<testsupport::TempDir> persistent = std::make_unique<testsupport::TempDir>("persistent");
};

Prepared Prepare(bool package) {
    Prepared prepared;
    const fs::path songs = prepared.data->path() / "Songs";
    fs::create_directories(songs);
    // The song that plays is written for streamers while it plays, and the file is emptied after it.
    std::ofstream(prepared.data->path() / "settings.ini") << "[streamer]\nsong_export = 1\n";
    if (package) {
        fs::copy_file(testsupport::FixturesDir() / "sng" / "demo.sng", songs / "demo.sng");
    } else {
        WriteFolderSong(songs / "Quit Road");
    }
    const testsupport::ZanvelRun run = testsupport::FirstStart(testsupport::GameFolders(prepared.data->path(), prepared.persistent->path()));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return prepared;
}

struct Moment {
    const char* name;
    bool package;
    bool fresh;  // a first start, before the built-in files are unpacked
    double quitAt;  // seconds of game time
    std::vector<std::pair<double, int>> extraPresses;  // besides the road
    int songLoads;  // "Loading Song" lines the run must have printed; -1: not checked
};

int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

TEST(QuitAnyMoment, TwentyMomentsFromStartUpToTheResultsAndAfterAllEndWithExitCodeZero) {
    // Results of the package song show from about 13 s, of the folder song from about 18.5 s; on the
    // results screen Yellow replays, Blue practises and Green goes back to the menus.
    const std::vector<Moment> moments = {
        {"boot, first frame", true, true, 0.0, {}, 0},
        {"boot, unpacking", false, true, 0.3, {}, 0},
        {"main menu", true, false, 1.0, {}, 0},
        {"main menu, seat joined", false, false, 3.0, {}, 0},
        {"song select", false, false, 5.0, {}, 0},
        {"song select, package preview", true, false, 7.0, {}, 0},
        {"player selection", true, false, 8.7, {}, 0},
        {"package song loading", true, false, 9.7, {}, -1},
        {"folder song loading", false, false, 9.7, {}, -1},
        {"package song intro", true, false, 10.3, {}, 1},
        {"package song playing", true, false, 11.5, {}, 1},
        {"folder song playing", false, false, 13.0, {}, 1},
        {"folder song paused", false, false, 14.5, {{13.0, 16}}, 1},
        {"package song results", true, false, 15.0, {}, 1},
        {"folder song results", false, false, 21.0, {}, 1},
        {"package song replayed", true, false, 19.0, {{16.0, 2}}, 2},
        {"package song practised", true, false, 19.0, {{16.0, 3}}, 2},
        {"after the package song, back in the menus", true, false, 19.0, {{16.0, 0}}, 1},
        {"folder song replayed", false, false, 25.0, {{22.0, 2}}, 2},
        {"folder song practised", false, false, 25.0, {{22.0, 3}}, 2},
    };
    const Prepared package = Prepare(true), folder = Prepare(false);
    ASSERT_FALSE(HasFailure());
    testsupport::TempDir work("quit");

    // Five games at a time.
    constexpr size_t Together = 5;
    for (size_t first = 0; first < moments.size(); first += Together) {
        std::vector<std::unique_ptr<testsupport::TempDir>> folders;
        std::vector<std::unique_ptr<testsupport::ZanvelProcess>> games;
        const size_t last = std::min(moments.size(), first + Together);
        for (size_t i = first; i < last; ++i) {
            const Moment& moment = moments[i];
            const testsupport::TempDir* data = folders.emplace_back(std::make_unique<testsupport::TempDir>("data")).get();
            const testsupport::TempDir* persistent = folders.emplace_back(std::make_unique<testsupport::TempDir>("persistent")).get();
            const Prepared& from = moment.package ? package : folder;
            if (moment.fresh) {
                fs::copy(from.data->path() / "Songs", data->path() / "Songs", fs::copy_options::recursive);
            } else {
                fs::copy(from.data->path(), data->path(), fs::copy_options::recursive);
                fs::copy(from.persistent->path(), persistent->path(), fs::copy_options::recursive);
            }
            const fs::path script = work / ("moment-" + std::to_string(i) + ".txt");
            std::ofstream out(script);
            for (const auto& presses : {Road, moment.extraPresses}) {
                for (const auto& [time, action] : presses) {
                    out << time << " 0 " << action << " down\n" << time + 0.1 << " 0 " << action << " up\n";
                }
            }
            out << moment.quitAt << " quit\n";
            out.close();
            games.push_back(std::make_unique<testsupport::ZanvelProcess>(
                std::vector<std::string>{}, Env{{"ZANVEL_DATA_DIR", data->path().string()},
                                                {"ZANVEL_PERSISTENT_DIR", persistent->path().string()},
                                                {"ZANVEL_FRAME_DT", FrameStep},
                                                {"ZANVEL_INPUT_SCRIPT", script.string()}},
                180));
        }
        for (size_t i = first; i < last; ++i) {
            const Moment& moment = moments[i];
            const testsupport::ZanvelRun run = games[i - first]->Wait();
            EXPECT_EQ(run.exitCode, 0) << moment.name << "\n" << run.output;
            if (moment.songLoads >= 0) {
                EXPECT_EQ(Count(run.output, "Loading Song: "), moment.songLoads) << moment.name << "\n" << run.output;
            }
            const fs::path currentSong = folders[2 * (i - first)]->path() / "currentsong.txt";
            if (moment.songLoads > 0) {
                EXPECT_TRUE(fs::exists(currentSong)) << moment.name;
                EXPECT_EQ(fs::exists(currentSong) ? fs::file_size(currentSong) : 0u, 0u) << moment.name << ": no song plays any more";
            }
        }
    }
}

}  // namespace
