// Test entry point: every test process runs headless, without the first-run popup, with its own empty
// data and persistent folders, so no test reads or writes a user's files and tests can run in parallel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/Window.h"
#include "tests/support/TestEnvironment.h"

namespace {
class ProcessFolders : public ::testing::Environment {
public:
    void SetUp() override {
        // Folders that test processes which crashed or were killed left behind go first.
        testsupport::RemoveFoldersOfEndedTestProcesses(std::filesystem::temp_directory_path());
        const std::filesystem::path root = testsupport::ProcessTempRoot();
        std::filesystem::create_directories(root / "env-data");
        std::filesystem::create_directories(root / "env-persistent");
        ::setenv("ZANVEL_DATA_DIR", (root / "env-data").c_str(), 1);
        ::setenv("ZANVEL_PERSISTENT_DIR", (root / "env-persistent").c_str(), 1);
        // What this process and those it starts put in the temporary folder goes with the root.
        ::setenv("TMPDIR", root.c_str(), 1);
        ::setenv("ZANVEL_HEADLESS", "1", 1);
        // The main menu's first-run popup would take a test's first press; a test that looks at it
        // starts the game with it on.
        ::setenv("ZANVEL_FIRST_RUN_POPUP", "0", 1);
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(testsupport::ProcessTempRoot(), ignored);
    }
};
}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new ProcessFolders);
    const int result = RUN_ALL_TESTS();
    // The GL driver's threads would still run while the process exits and its leak check stops them.
    engine::Window::ReleaseDriver();
    return result;
}
