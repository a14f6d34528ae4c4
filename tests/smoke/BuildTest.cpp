#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/TestEnvironment.h"

// The shared real songs sit beside the repository; the readers' tests depend on them.
TEST(TestEnvironment, SharedTestDataIsReachable) {
    ZANVEL_NEEDS_SHARED_TESTDATA();
    EXPECT_TRUE(std::filesystem::is_directory(testsupport::TestDataDir() / "real-songs"));
}

TEST(TestEnvironment, TempDirIsFreshAndRemoved) {
    std::filesystem::path kept;
    {
        testsupport::TempDir dir("probe");
        kept = dir.path();
        EXPECT_TRUE(std::filesystem::is_empty(kept));
    }
    EXPECT_FALSE(std::filesystem::exists(kept));
}
