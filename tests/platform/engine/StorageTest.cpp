/*
 * Checks the engine's storage against the real file system: how folders are chosen from the
 * environment, whole-file saves, stored preferences, asset lookup and a few system facts. Tests
 * that touch files work in temporary folders. Where the engine picks the folder itself, they steer
 * it through ScopedEnv or OverrideAssetsFolder; both change state shared by the whole process, so
 * it has to be put back before the next test runs.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/Paths.h"
#include "engine/Platform.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "tests/support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;
using engine::Paths;

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    // Only the pointer to the name is kept, so the name must outlive this object, as a string
    // literal does. A null value unsets the variable.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied into a string before the variable changes, because the pointer from getenv may no
        // longer be valid after setenv or unsetenv.
        if (const char* old = std::getenv(name)) old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

private:
    const char* name_;
    // Empty when the variable was not set at all, so the destructor unsets it again instead of
    // leaving an empty value behind.
    std::optional<std::string> old_;
};

TEST(Paths, EnvironmentOverridesThenXdgThenHome) {
    struct Case {
        const char* override;
        const char* xdg;
        fs::path expected;
    };
    testsupport::TempDir home("home");
    const ScopedEnv homeEnv("HOME", home.path().c_str());
    // The override wins over a valid XDG folder and is used as it stands, while the XDG folder
    // gets a subfolder added. A relative XDG path counts as not set, so the third case ends under
    // the home folder like the fourth.
    for (const Case& c : {Case{"/tmp/zanvel-data-override", "/xdg", "/tmp/zanvel-data-override"},
                          Case{nullptr, "/xdg", "/xdg/Zanvel"},
                          Case{nullptr, "relative/xdg", home.path() / ".local/share/Zanvel"},
                          Case{nullptr, nullptr, home.path() / ".local/share/Zanvel"}}) {
        // Made anew in each round and undone at its end, so no case sees the values of the one
        // before.
        const ScopedEnv data("ZANVEL_DATA_DIR", c.override);
        const ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(Paths::DataFolder(), c.expected);
    }
    // Both are cleared so that a value set on the machine running the test cannot hide the
    // fallback to the home folder.
    const ScopedEnv persistent("ZANVEL_PERSISTENT_DIR", nullptr);
    const ScopedEnv cache("XDG_CACHE_HOME", nullptr);
    EXPECT_EQ(Paths::PersistentFolder(), home.path() / ".cache/Zanvel");
    EXPECT_TRUE(fs::is_directory(home.path() / ".cache/Zanvel"));  // made on first use
}

TEST(Paths, AtomicWriteReplacesWholeAndLeavesNoTemporaries) {
    testsupport::TempDir dir("atomic");
    const fs::path file = dir / "settings.ini";
    engine::WriteFileAtomically(file, "first");
    engine::WriteFileAtomically(file, "second, longer");
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text, "second, longer");
    // One entry means that only the target is left after two saves.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
    EXPECT_THROW(engine::WriteFileAtomically(dir / "missing-folder/x", "x"), fs::filesystem_error);
}

// What a killed save leaves behind goes with the next save of that file, or with RemoveStaleTemporaryFiles
// at the start; a temporary file that a live save holds, and files the writer did not make, stay.
TEST(Paths, StaleTemporaryFilesGoButLiveOnesAndOtherFilesStay) {
    testsupport::TempDir dir("stale");
    // The temporary stream is closed at the end of its statement, so the file is complete on disk
    // when its path is returned.
    auto make = [&](const std::string& name) {
        std::ofstream(dir / name) << "x";
        return dir / name;
    };
    const fs::path staleOfSettings = make(".settings.ini.zanvel-save-aB3dE9");
    const fs::path staleOfProfiles = make(".profiles.ini.zanvel-save-Zz0099");
    const fs::path live = make(".settings.ini.zanvel-save-L1veL1");
    // A flock lock belongs to the open file description, so another open of the same file meets it
    // even within this process. That lets one descriptor here stand in for a save still running
    // elsewhere.
    const int liveFd = ::open(live.c_str(), O_RDONLY);
    ASSERT_EQ(::flock(liveFd, LOCK_EX), 0);  // as the writer holds it until its rename
    // Each name misses the pattern in one way: no marker, no leading dot, five characters at the
    // end instead of six, and a dot among those six.
    const std::vector<fs::path> others{make(".settings.ini.aB3dE9"), make("settings.ini.zanvel-save-aB3dE9"),
                                       make(".settings.ini.zanvel-save-aB3dE"), make(".settings.ini.zanvel-save-a.3dE9")};
    // This name and the link's fit the pattern in full, so only their kind, a folder and a
    // symbolic link, keeps them from being removed.
    fs::create_directory(dir / ".settings.ini.zanvel-save-D1rect");
    fs::create_symlink(staleOfProfiles, dir / ".settings.ini.zanvel-save-L1nked");

    engine::WriteFileAtomically(dir / "settings.ini", "saved");
    EXPECT_FALSE(fs::exists(staleOfSettings));
    EXPECT_TRUE(fs::exists(staleOfProfiles));  // another target's: its own save or the start removes it
    EXPECT_TRUE(fs::exists(live));
    for (const fs::path& other : others) EXPECT_TRUE(fs::exists(other)) << other;
    EXPECT_TRUE(fs::is_directory(dir / ".settings.ini.zanvel-save-D1rect"));
    EXPECT_TRUE(fs::is_symlink(dir / ".settings.ini.zanvel-save-L1nked"));

    // Counts the profiles file alone: the stale settings file went with the save above, the live
    // one is still locked, and the folder and the link are passed over.
    EXPECT_EQ(engine::RemoveStaleTemporaryFiles(dir.path()), 1u);
    EXPECT_FALSE(fs::exists(staleOfProfiles));
    EXPECT_TRUE(fs::exists(live));
    ::close(liveFd);  // the save that held it is gone
    // Closing the descriptor released the lock, so the same file now counts as stale.
    EXPECT_EQ(engine::RemoveStaleTemporaryFiles(dir.path()), 1u);
    EXPECT_FALSE(fs::exists(live));
}

// Several threads save the same file at once: each one's cleanup sees the others' temporary files
// locked, so none loses its file to another, and every save lands whole.
TEST(Paths, ConcurrentSavesOfOneFileDoNotRemoveEachOthersTemporaryFiles) {
    testsupport::TempDir dir("concurrent");
    const fs::path file = dir / "scores.bin";
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // The thread number is captured by value, since the loop changes it while the threads run.
        threads.emplace_back([&, t] {
            for (int i = 0; i < 50; ++i) {
                // Caught inside the thread, because an exception that leaves a thread's function
                // ends the whole process.
                try {
                    // Each thread writes 20000 copies of its own letter, 'a' for thread 0 up to
                    // 'd' for thread 3, so a file mixed from two saves would show more than one
                    // letter.
                    engine::WriteFileAtomically(file, std::string(20000, static_cast<char>('a' + t)));
                } catch (const std::exception&) {
                    ++failures;
                }
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(failures, 0);
    std::ifstream in(file);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    // Stops the test here on a wrong size, since the next check reads the first character.
    ASSERT_EQ(text.size(), 20000u);
    // Finds nothing when all characters equal the first. Which thread saved last does not matter.
    EXPECT_EQ(text.find_first_not_of(text[0]), std::string::npos);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(PlayerPrefs, ValuesPersistByTypeAndSurviveAReload) {
    testsupport::TempDir persistent("prefs");
    {
        const ScopedEnv env("ZANVEL_PERSISTENT_DIR", persistent.path().c_str());
        engine::PlayerPrefs::SetInt("analytics-opt-out", 1);
        engine::PlayerPrefs::SetFloat("volume", 0.25f);
        engine::PlayerPrefs::SetString("news-date", "2024-03-05");
        // A value read as another type gives the caller's default, not a converted number.
        EXPECT_EQ(engine::PlayerPrefs::GetString("analytics-opt-out", "none"), "none");  // stored as int
        EXPECT_EQ(engine::PlayerPrefs::GetInt("missing", 7), 7);
    }
    testsupport::TempDir other("prefs-other");
    {
        const ScopedEnv env("ZANVEL_PERSISTENT_DIR", other.path().c_str());
        EXPECT_FALSE(engine::PlayerPrefs::HasKey("news-date"));  // another folder, another store
    }
    // Back to the first folder after the store was switched away: the values must still be there,
    // each under its own type.
    const ScopedEnv env("ZANVEL_PERSISTENT_DIR", persistent.path().c_str());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("analytics-opt-out"), 1);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("volume"), 0.25f);
    EXPECT_EQ(engine::PlayerPrefs::GetString("news-date"), "2024-03-05");
    engine::PlayerPrefs::DeleteKey("volume");
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("volume"));
}

TEST(PlayerPrefs, AnUnreadableFileIsSetAsideNotOverwritten) {
    testsupport::TempDir persistent("prefs-bad");
    { std::ofstream(persistent / "prefs.json") << "{not json"; }
    const ScopedEnv env("ZANVEL_PERSISTENT_DIR", persistent.path().c_str());
    // The first read meets the broken text and falls back to the default instead of failing.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("x", 3), 3);
    engine::PlayerPrefs::SetInt("x", 4);
    // The old text must be found unchanged under the new name even after SetInt has stored a
    // value.
    std::ifstream kept(persistent / "prefs.json.bad");
    std::string text((std::istreambuf_iterator<char>(kept)), {});
    EXPECT_EQ(text, "{not json");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("x"), 4);
}

TEST(Resources, NamesWithoutExtensionAndNothingOutsideTheFolder) {
    testsupport::TempDir assets("assets");
    fs::create_directories(assets / "Languages");
    { std::ofstream(assets / "Languages/en.yaml") << "\xEF\xBB\xBFhello: Hello"; }
    { std::ofstream(assets / "Languages/de.yaml") << "hello: Hallo"; }
    { std::ofstream(assets / "version.txt") << "1.0"; }
    { std::ofstream(assets.path().parent_path() / "secret.txt") << "no"; }
    // Holds for the whole process, so it is cleared at the end of the test.
    Paths::OverrideAssetsFolder(assets.path());
    EXPECT_EQ(engine::Resources::LoadText("Languages/en"), "hello: Hello");  // byte-order mark dropped
    EXPECT_EQ(engine::Resources::LoadText("version.txt"), "1.0");
    // Found without its extension; the three bytes are the text 1.0.
    EXPECT_EQ(engine::Resources::LoadBytes("version")->size(), 3u);
    // Sorted by name, not by creation, as en was written before de. The results keep the folder
    // but drop the extension, so they can be passed back to LoadText.
    EXPECT_EQ(engine::Resources::List("Languages"), (std::vector<std::string>{"Languages/de", "Languages/en"}));
    // The file secret.txt really exists beside the assets folder, so the two names that climb out
    // with dots would find it if they were followed. Languages/fr stays inside and is simply
    // absent.
    for (const char* name : {"../secret", "/etc/passwd", "", "Languages/fr", "Languages/../../secret"}) {
        EXPECT_FALSE(engine::Resources::Exists(name)) << name;
    }
    Paths::OverrideAssetsFolder({});
}

TEST(SystemInfo, FactsForTheSessionHeader) {
    EXPECT_FALSE(engine::Platform::IsMobile());
    EXPECT_TRUE(engine::Platform::HasStorageAccess());
    EXPECT_GE(engine::SystemInfo::processorCount(), 1);
    EXPECT_GT(engine::SystemInfo::systemMemorySize(), 0);
    EXPECT_NE(engine::SystemInfo::operatingSystem().find("Linux"), std::string::npos);
    const std::string id = engine::SystemInfo::deviceUniqueIdentifier();
    // Only the length and a repeated call are checked, so the test does not depend on one
    // machine's identifier.
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(engine::SystemInfo::deviceUniqueIdentifier(), id);  // stable
    EXPECT_EQ(engine::SystemInfo::graphicsDeviceType(), "Null");  // no window here
}

}  // namespace
