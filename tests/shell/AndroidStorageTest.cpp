/*
 * Checks the unpacking of bundled files into the persistent folder and the version record that
 * tells whether that copy is current. Package lays out a small assets tree on disk and redirects
 * the engine's asset lookups to it; its Unpack runs the copy as an engine routine under a test
 * driver. The tests then read the persistent folder back from disk and ask IsUnpackCurrent.
 * TargetPath is tested by itself, as it needs no files.
 */
#include "shell/AndroidStorage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/GameObject.h"
#include "engine/Paths.h"
#include "engine/TestDriver.h"
#include "tests/shell/EngineLogRecorder.h"
#include "tests/shell/FileTextForTest.h"
#include "tests/shell/GameFoldersForTest.h"

namespace zanvel {
namespace {

namespace fs = std::filesystem;

// An empty component that exists so there is something to start the unpack routine on.
class RoutineHost : public engine::Component {};

// A package of built-in files with version "2.0" and the given list.
struct Package {
    GameFoldersForTest folders;
    testsupport::TempDir assets{"assets"};
    explicit Package(const std::string& list) {
        WriteText(assets / "version.txt", "2.0");
        WriteText(assets / "streamingAssets" / "streamingAssets.yml", list);
        WriteText(assets / "streamingAssets" / "a" / "one.txt", "one");
        // Comes after the construction of folders, which has already pointed the assets at the
        // source tree; this call replaces that setting, and the destructor of folders clears it.
        engine::Paths::OverrideAssetsFolder(assets.path());
    }
    fs::path Unpacked() const { return folders.persistent / "streamingAssets"; }
    void Unpack() {
        engine::TestDriver driver;
        auto* host = engine::GameObject::Create("host")->AddComponent<RoutineHost>();
        bool done = false;
        // The flag is passed as a parameter and not captured: the lambda object is gone after this
        // statement, while the coroutine frame keeps its parameters, here a reference to a local
        // that outlives the stepping.
        host->StartRoutine([](bool& finished) -> engine::Routine {
            co_await AndroidStorage::UnpackBundledFiles();
            finished = true;
        }(done));
        ASSERT_TRUE(driver.StepUntil([&] { return done; }, 100));
    }
};

TEST(AndroidStorage, VersionFileMustMatchTheBuildVersionExactly) {
    Package package("FilePaths: []\n");
    EXPECT_FALSE(AndroidStorage::IsUnpackCurrent());
    // The comparison trims nothing, so one trailing newline after "2.0" already makes the unpack
    // out of date.
    for (const auto& [recorded, current] : {std::pair{"2.0", true}, {"2.0\n", false}, {"1.9", false}, {"", false}}) {
        WriteText(package.Unpacked() / "saVersion", recorded);
        EXPECT_EQ(AndroidStorage::IsUnpackCurrent(), current) << '"' << recorded << '"';
    }
}

TEST(AndroidStorage, UnpackReplacesTheFolderAndRecordsTheVersion) {
    Package package("FilePaths:\n  - RelativePath: a/one.txt\n    FileName: one\n    Extension: .txt\n");
    WriteText(package.Unpacked() / "stale.txt", "old");
    package.Unpack();
    EXPECT_EQ(ReadText(package.Unpacked() / "a" / "one.txt"), "one");
    EXPECT_FALSE(fs::exists(package.Unpacked() / "stale.txt"));
    EXPECT_TRUE(AndroidStorage::IsUnpackCurrent());
}

// The game state sends a start whose unpack is not current back to the boot scene, so an unpack that
// left its version out would send the game round that loop for ever.
TEST(AndroidStorage, UnreadableEntriesAreSkippedAndTheVersionIsStillRecorded) {
    // Each list puts one bad entry before a good one: a file that does not exist, a path that
    // climbs out, and an absolute path.
    for (const char* list : {"FilePaths:\n  - RelativePath: a/missing.txt\n  - RelativePath: a/one.txt\n",
                             "FilePaths:\n  - RelativePath: ../outside.txt\n  - RelativePath: a/one.txt\n",
                             "FilePaths:\n  - RelativePath: /etc/passwd\n  - RelativePath: a/one.txt\n"}) {
        SCOPED_TRACE(list);
        Package package(list);
        // "../outside.txt" seen from the streamingAssets folder names this file, so the source
        // does exist and the entry has to be turned down for its path.
        WriteText(package.assets / "outside.txt", "secret");
        EngineLogRecorder log;
        package.Unpack();
        EXPECT_EQ(ReadText(package.Unpacked() / "a" / "one.txt"), "one") << "the other entries are copied";
        EXPECT_FALSE(fs::exists(package.folders.persistent / "outside.txt"));
        EXPECT_TRUE(AndroidStorage::IsUnpackCurrent());
        const auto messages = log.messages();
        EXPECT_EQ(std::count_if(messages.begin(), messages.end(),
                                [](const auto& m) { return m.first == engine::LogType::Warning; }),
                  1);
    }
    // The brace is never closed, so the list as a whole fails to parse, which gives one error
    // instead of a warning per entry.
    Package broken("FilePaths: {broken\n");
    EngineLogRecorder log;
    broken.Unpack();
    EXPECT_TRUE(AndroidStorage::IsUnpackCurrent());
    EXPECT_EQ(log.Errors().size(), 1u) << "the list that cannot be read is named";
}

TEST(AndroidStorage, TargetPathStaysInsideTheFolder) {
    const fs::path folder = "/base";
    EXPECT_EQ(AndroidStorage::TargetPath(folder, "x/y.txt"), fs::path("/base/x/y.txt"));
    // The last path starts inside the folder, but its second ".." climbs above it: x/.. is the
    // folder itself, and one more step leaves it.
    for (const char* bad : {"", "/abs.txt", "../up.txt", "x/../../up.txt"})
        EXPECT_FALSE(AndroidStorage::TargetPath(folder, bad)) << bad;
}

}  // namespace
}  // namespace zanvel
