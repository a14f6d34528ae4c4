/*
 * Drives a SongPathsManager through replaced hooks, so that no real settings are touched. The
 * tests fill the stored path list, call Open to build the rows, then add or delete folders. Each
 * change comes back through the hooks into the fixture's fields, where the tests compare the
 * stored list, the number of saves and the folders handed to the scan.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "Song/SongPathsManager.h"
#include "tests/support/TestEnvironment.h"

using namespace zanvel;

namespace {

// Puts each row into one string, with " [x]" marking a removable one, so a single comparison
// covers order, text and removability.
std::vector<std::string> Texts(const SongPathsManager& manager) {
    std::vector<std::string> texts;
    for (const auto& row : manager.Rows) texts.push_back(row.text + (row.removable ? " [x]" : ""));
    return texts;
}

}  // namespace

// Stands in for the settings: readPaths and writePaths work on the same paths vector, so a test
// sets the stored list before Open and sees every edit in it afterwards.
class SongPathsManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        manager.hooks.defaultFolder = [] { return std::string("/data/Songs"); };
        manager.hooks.readPaths = [this] { return paths; };
        manager.hooks.writePaths = [this](std::vector<std::string> written) { paths = std::move(written); };
        manager.hooks.saveSettings = [this] { ++saves; };
        manager.hooks.folderListChanged = [this](const std::vector<std::string>& folders) { scanFolders = folders; };
        // The angle brackets show in a row's text that the word came through translation, as in
        // "<Default>".
        manager.hooks.translate = [](std::string_view key) { return "<" + std::string(key) + ">"; };
        manager.hooks.caseSensitive = [this] { return caseSensitive; };
    }

    SongPathsManager manager;
    std::vector<std::string> paths;
    std::vector<std::string> scanFolders;
    int saves = 0;
    bool caseSensitive = true;
    // Relative entries are shown resolved against the working directory, so expected rows are
    // built from it.
    const std::string cwd = std::filesystem::current_path().string();
};

TEST_F(SongPathsManagerTest, TheDefaultFolderAloneGivesOneFixedRow) {
    paths = {""};
    manager.Open();
    EXPECT_TRUE(manager.panelShown);
    EXPECT_EQ(Texts(manager), (std::vector<std::string>{"<Default> (/data/Songs)"}));
    // The default folder's row is fixed: asking to delete it must not even cause a save.
    manager.DeleteFolder(manager.Rows[0]);
    EXPECT_EQ(saves, 0);
}

// Rows show normalised folders; removing one takes out exactly its own setting entry, even when
// the stored text differs from what the row shows, and leaves invalid entries alone.
TEST_F(SongPathsManagerTest, RemovingARowRemovesItsOwnSettingEntry) {
    // The explicit length 8 keeps the text after the embedded null character; without it the
    // string would end at "bad". The first and third entries are spellings of one folder and share
    // a row, and the empty entry stands for the default folder.
    paths = {"/music/a/", "", "/music/a", std::string("bad\0char", 8), "\\music\\b", "rel/c", "/music/d"};
    manager.Open();
    EXPECT_EQ(Texts(manager), (std::vector<std::string>{"<Default> (/data/Songs)", "/music/a [x]", "/music/b [x]",
                                                        cwd + "/rel/c [x]", "/music/d [x]"}));
    // Rows[2] shows "/music/b" but is stored with backslashes as the fifth entry. Row and entry
    // indexes differ because the repeated and the invalid entry have no rows of their own.
    manager.DeleteFolder(manager.Rows[2]);
    EXPECT_EQ(paths, (std::vector<std::string>{"/music/a/", "", "/music/a", std::string("bad\0char", 8), "rel/c", "/music/d"}));
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(scanFolders, (std::vector<std::string>{"/data/Songs", "/music/a", cwd + "/rel/c", "/music/d"}));

    // The first configured folder goes, then the one that became first (its repeated entry).
    manager.DeleteFolder(manager.Rows[1]);
    EXPECT_EQ(Texts(manager), (std::vector<std::string>{"<Default> (/data/Songs)", "/music/a [x]", cwd + "/rel/c [x]",
                                                        "/music/d [x]"}));
    manager.DeleteFolder(manager.Rows[1]);
    EXPECT_EQ(Texts(manager), (std::vector<std::string>{"<Default> (/data/Songs)", cwd + "/rel/c [x]", "/music/d [x]"}));
    // Both entries for "/music/a" are gone by now, so Rows[1] is the relative folder. Its entry
    // "rel/c" has to be found although the row shows the absolute path.
    manager.DeleteFolder(manager.Rows[1]);
    EXPECT_EQ(paths, (std::vector<std::string>{"", std::string("bad\0char", 8), "/music/d"}));
}

// Lower-casing makes the two stored spellings equal, so they collapse into one row; the default
// folder's text is lowered as well.
TEST_F(SongPathsManagerTest, AFileSystemThatIgnoresCaseListsFoldersInLowerCase) {
    caseSensitive = false;
    paths = {"/Music/A", "/music/a"};
    manager.Open();
    EXPECT_EQ(Texts(manager), (std::vector<std::string>{"<Default> (/data/songs)", "/music/a [x]"}));
}

TEST_F(SongPathsManagerTest, TheEditorIsOpenWhileEnabledAndShown) {
    EXPECT_FALSE(SongPathsManager::IsEditorOpen());
    SongPathsManager::Instance = &manager;
    SongPathsManager::OpenEditor();
    EXPECT_TRUE(manager.panelShown);
    manager.Close();
    EXPECT_FALSE(SongPathsManager::IsEditorOpen());
    // Instance is static while the manager belongs to this test's fixture, so the pointer must be
    // cleared before the fixture is destroyed.
    SongPathsManager::Instance = nullptr;
}

// A typed folder is only ever a path: it is added when it names an existing folder not yet listed,
// written as the scan will read it; anything else is refused with the reason and changes nothing.
TEST_F(SongPathsManagerTest, ATypedFolderIsAddedOnlyWhenItIsAnExistingFolderNotYetListed) {
    testsupport::TempDir dir("typed-folders");
    std::filesystem::create_directories(dir / "a b");
    std::filesystem::create_directories(dir / "listed");
    std::ofstream(dir / "file.txt") << "not a folder";
    // getenv gives null for an unset variable, and a std::string must not be built from null.
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    // One typed text and its outcome: refused holds the key of the reason, or nullopt when the
    // folder is accepted; added is compared only in the accepted case.
    struct Case {
        std::string typed;
        std::optional<std::string> refused;
        std::string added;
    };
    const std::string root = dir.path().string();
    // The order matters, since the cases share one list. The accepted case loses its outer blanks,
    // the "." and the trailing slash but keeps the blank inside "a b"; the last case then
    // normalises to that same folder and is refused as listed.
    const Case cases[] = {
        {"", "songPathEmpty", ""},
        {"   ", "songPathEmpty", ""},
        {"relative/folder", "songPathNotAbsolute", ""},
        {root + "/missing", "songPathMissing", ""},
        {root + "/file.txt", "songPathMissing", ""},
        {root + "/listed", "songPathListed", ""},
        {root + "/listed/", "songPathListed", ""},
        {"/data/Songs", "songPathMissing", ""},  // the default folder of the fixture does not exist
        {"  " + root + "/a b/./  ", std::nullopt, root + "/a b"},
        {root + "/a b/../a b", "songPathListed", ""},
    };
    paths = {"", root + "/listed"};
    for (const Case& c : cases) {
        // Taken anew for each case, because an accepted folder stays in the list for the cases
        // after it.
        const std::vector<std::string> before = paths;
        const int savesBefore = saves;
        EXPECT_EQ(manager.AddFolder(c.typed), c.refused) << c.typed;
        if (c.refused) {
            EXPECT_EQ(paths, before) << c.typed;
            EXPECT_EQ(saves, savesBefore) << c.typed;
        } else {
            EXPECT_EQ(paths.back(), c.added) << c.typed;
            EXPECT_EQ(saves, savesBefore + 1) << c.typed;
            EXPECT_EQ(scanFolders.back(), c.added) << "the scan's folders, at once";
            EXPECT_EQ(manager.Rows.back().text, c.added) << "a row for it";
        }
    }
    // Runs only where HOME names a real directory, since a typed "~/" stands for that folder and
    // must exist to be accepted.
    if (!home.empty() && std::filesystem::is_directory(home)) {
        EXPECT_EQ(manager.AddFolder("~/"), std::nullopt) << "the home folder";
        EXPECT_EQ(std::filesystem::path(paths.back()), std::filesystem::path(home).lexically_normal());
    }
}
