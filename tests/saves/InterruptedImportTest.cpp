// A start whose import of older files, or whose first write of a file, is cut short at any step of
// its saves, by a crash (the process is killed there) or by a disk that fills up there and stays
// full, loses nothing: the user's older data is still whole, and the next start finishes the job.
// Each start runs in a child process of its own, as a new run of the game would, on the folders of
// the case, and first forgets what earlier tests of this process registered.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Song/SongEnvironment.h"
#include "Song/SongLibrary.h"
#include "Song/SongScanSettings.h"
#include "Song/SongScanner.h"
#include "StrikeCore/AtomicFile.h"
#include "StrikeCore/INIParser.h"
#include "StrikeCore/Settings.h"
#include "StrikeCore/TextFile.h"
#include "engine/Paths.h"
#include "gameplay/ProfileStore.h"
#include "shell/UnpackingScene.h"
#include "tests/gameplay/LegacyProfilesFile.h"
#include "tests/support/AudioTestSupport.h"
#include "tests/support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;

enum class Fault { Kill, FullDisk };

struct FaultPlan {
    int step;  // counted over every step of every save of the start
    Fault fault;
};

struct Folders {
    fs::path data, persistent;
};

std::string Text(const fs::path& path) {
    std::error_code error;
    return fs::exists(path, error) ? StrikeCore::TextFile::ReadAllBytes(path) : std::string();
}

void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    StrikeCore::AtomicFile::WriteAllText(path, text);
}

std::string IniValue(const fs::path& path, const std::string& section, const std::string& key) {
    StrikeCore::INIParser ini;
    ini.OpenFromString(Text(path));
    return ini.ReadValue(section, key, "");
}

// Runs one start in a child process on the folders, with the fault planned (or none), and gives how
// many save steps it reached. A killed start ends by SIGKILL; any other end must be a clean exit.
int RunStart(const Folders& folders, const std::function<void()>& start, std::optional<FaultPlan> plan) {
    int pipe[2];
    if (::pipe(pipe) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        ::setenv("ZANVEL_DATA_DIR", folders.data.c_str(), 1);
        ::setenv("ZANVEL_PERSISTENT_DIR", folders.persistent.c_str(), 1);
        static std::atomic<int> steps{0};
        engine::SetAtomicWriteHook([plan](engine::AtomicWriteStep, const fs::path&) {
            const int step = steps++;
            if (!plan || step < plan->step) return true;
            if (plan->fault == Fault::Kill) ::raise(SIGKILL);
            return false;  // full from here on
        });
        start();
        const int reached = steps;
        ::write(pipe[1], &reached, sizeof reached);
        ::_exit(0);
    }
    ::close(pipe[1]);
    int reached = -1;
    if (::read(pipe[0], &reached, sizeof reached) != sizeof reached) reached = -1;
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    const bool exited = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    EXPECT_TRUE(plan && plan->fault == Fault::Kill ? killed : exited) << "the start ended with status " << status;
    return reached;
}

struct Scenario {
    std::string name;
    // Puts the user's older data into fresh folders.
    std::function<void(const Folders&)> plant;
    // What one start of the game does with it.
    std::function<void()> start;
    // Empty when the user's data is whole (right after the interrupted start, and again after the
    // next one); else what is wrong.
    std::function<std::string(const Folders&, bool afterNextStart)> check;
};

// The older binary file of two profiles in the data folder, imported into profiles.ini.
Scenario OlderProfiles() {
    const std::string bin = legacyprofiles::LegacyFile({{"Ann", 12, 0, 1, 2}, {"Bea", 55, 1, 0, 1}});
    return {"OlderProfiles",
            [bin](const Folders& f) { Write(f.data / "profiles.bin", bin); },
            [] {
                StrikeCore::Settings::DeleteFullFileCache(zanvel::ProfileStore::ConfigName);
                zanvel::ProfileStore store(engine::Paths::DataFolder(), engine::Paths::PersistentFolder());
                store.Load();
            },
            [bin](const Folders& f, bool afterNextStart) -> std::string {
                const fs::path ini = f.data / "profiles.ini";
                const bool imported = IniValue(ini, "profile0", "player_name") == "Ann" &&
                                      IniValue(ini, "profile0", "note_speed") == "12" &&
                                      IniValue(ini, "profile1", "player_name") == "Bea" &&
                                      IniValue(ini, "profile1", "note_speed") == "55";
                if (afterNextStart && !imported) return "profiles.ini lacks the two profiles:\n" + Text(ini);
                if (!imported && Text(f.data / "profiles.bin") != bin) return "profiles.bin is gone or changed";
                return "";
            }};
}

// The per-user settings.ini copied into the empty data folder at start.
Scenario OlderSettings() {
    const std::string older = "[video]\nframerate = 144\nvsync = 1\n";
    return {"OlderSettings",
            [older](const Folders& f) { Write(f.persistent / "settings.ini", older); },
            [] {
                StrikeCore::Settings::DeleteFullFileCache("settings");
                zanvel::UnpackingScene::PreUnityInit();
            },
            [older](const Folders& f, bool afterNextStart) -> std::string {
                if (Text(f.persistent / "settings.ini") != older) return "the older settings.ini changed";
                const fs::path copy = f.data / "settings.ini";
                const bool copied = IniValue(copy, "video", "framerate") == "144" && IniValue(copy, "video", "vsync") == "1";
                if (afterNextStart && !copied) return "settings.ini lacks the user's frame rate and vsync:\n" + Text(copy);
                // A copy that is there holds the user's values, never the defaults.
                if (!Text(copy).empty() && !copied) return "settings.ini holds other values:\n" + Text(copy);
                return "";
            }};
}

// A song folder with notes.chart alone, whose header gives a 500 ms offset; the first scan writes
// its song.ini. A start trusts the cache and scans all folders when the cache holds no song.
Scenario ChartOnlySong() {
    const std::string chart =
        "[Song]\n{\n  Name = \"Offset Song\"\n  Artist = \"Someone\"\n  Offset = 0.5\n  Resolution = 192\n}\n"
        "[SyncTrack]\n{\n  0 = B 120000\n}\n[ExpertSingle]\n{\n  192 = N 0 0\n  384 = N 1 0\n}\n";
    return {"ChartOnlySong",
            [chart](const Folders& f) {
                Write(f.data / "Songs" / "offset" / "notes.chart", chart);
                audiotest::WriteAudio(f.data / "Songs" / "offset" / "song.wav", audiotest::Format::Wav, 8000, 1,
                                      std::vector<float>(8000, 0.0f));
            },
            [] {
                zanvel::SongLibrary::Clear();
                zanvel::SongEnvironment::Current().songFolders = {(engine::Paths::DataFolder() / "Songs").string()};
                std::atomic<bool> running{true};
                zanvel::SongScanner cached(zanvel::SongScanSettings::Defaults(), running);
                cached.RunCacheOnlyScan();
                if (!zanvel::SongLibrary::Songs.empty()) return;
                zanvel::SongScanner full(zanvel::SongScanSettings::Defaults(), running);
                full.RunFullScan();
            },
            [chart](const Folders& f, bool afterNextStart) -> std::string {
                const fs::path folder = f.data / "Songs" / "offset";
                if (Text(folder / "notes.chart") != chart) return "notes.chart changed";
                const std::string ini = Text(folder / "song.ini");
                const bool written = IniValue(folder / "song.ini", "song", "delay") == "500" &&
                                     IniValue(folder / "song.ini", "song", "name") == "Offset Song";
                if (afterNextStart && !written) return "song.ini lacks the chart's offset:\n" + ini;
                if (IniValue(folder / "song.ini", "song", "name") == "Offset Song" && !written)
                    return "song.ini was written without the offset:\n" + ini;
                return "";
            }};
}

class InterruptedImport : public ::testing::TestWithParam<Scenario> {};

TEST_P(InterruptedImport, KeepsTheUsersDataWholeAndTheNextStartFinishesIt) {
    const Scenario& scenario = GetParam();
    int steps = 0;
    {
        testsupport::TempDir data("data"), persistent("persistent");
        const Folders folders{data.path(), persistent.path()};
        scenario.plant(folders);
        steps = RunStart(folders, scenario.start, std::nullopt);
        ASSERT_GT(steps, 0) << "the start saved nothing";
        EXPECT_EQ(scenario.check(folders, true), "") << "even without a fault";
    }
    for (const Fault fault : {Fault::Kill, Fault::FullDisk}) {
        for (int step = 0; step < steps; ++step) {
            SCOPED_TRACE(std::string(fault == Fault::Kill ? "killed" : "disk full") + " at save step " +
                         std::to_string(step) + " of " + std::to_string(steps));
            testsupport::TempDir data("data"), persistent("persistent");
            const Folders folders{data.path(), persistent.path()};
            scenario.plant(folders);
            RunStart(folders, scenario.start, FaultPlan{step, fault});
            EXPECT_EQ(scenario.check(folders, false), "") << "after the interrupted start";
            RunStart(folders, scenario.start, std::nullopt);
            EXPECT_EQ(scenario.check(folders, true), "") << "after the next start";
            // A third start (the profile import deletes profiles.bin then) keeps it all.
            RunStart(folders, scenario.start, std::nullopt);
            EXPECT_EQ(scenario.check(folders, true), "") << "after one more start";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(FirstStart, InterruptedImport,
                         ::testing::Values(OlderProfiles(), OlderSettings(), ChartOnlySong()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
