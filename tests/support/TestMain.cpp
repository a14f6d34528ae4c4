// Test entry point: every test process runs headless, without the first-run popup, with its own empty
// data and persistent folders, so no test reads or writes a user's files and tests can run in parallel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "engine/Window.h"

namespace {
class ProcessFolders : public ::testing::Environment {
public:
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() / ("zanvel-env-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "data");
        std::filesystem::create_directories(root_ / "persistent");
        ::setenv("ZANVEL_DATA_DIR", (root_ / "data").c_str(), 1);
        ::setenv("ZANVEL_PERSISTENT_DIR", (root_ / "persistent").c_str(), 1);
        ::setenv("ZANVEL_HEADLESS", "1", 1);
        // The main menu's first-run popup would take a test's first press; a test that looks at it
        // starts the game with it on.
        ::setenv("ZANVEL_FIRST_RUN_POPUP", "0", 1);
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
        std::filesystem::remove_all(std::filesystem::temp_directory_path() /
                                        ("zanvel-test-" + std::to_string(::getpid())),
                                    ignored);
    }

private:
    std::filesystem::path root_;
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
