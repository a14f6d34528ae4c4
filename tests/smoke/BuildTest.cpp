#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/TestEnvironment.h"

namespace fs = std::filesystem;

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

// A test process keeps its files in one folder, and the processes it starts theirs inside it: what a
// test that fails leaves is removed as its process ends, and what a process that dies leaves goes
// with the folder of the test that started it, never stays in the temporary folder itself.
TEST(TestEnvironment, ATestProcessLeavesNothingInTheTemporaryFolderAndADyingOneOnlyInsideItsStartersFolder) {
    const fs::path root = testsupport::ProcessTempRoot();
    EXPECT_EQ(fs::temp_directory_path(), root) << "TMPDIR points into the process's folder";
    const fs::path temporary = root.parent_path();
    struct Case {
        const char* end;
        int status;
        bool leftInRoot;
    };
    for (const Case& c : {Case{"fail", 1, false}, Case{"abort", 128 + SIGABRT, true}}) {
        SCOPED_TRACE(c.end);
        const testsupport::ChildTestRun child =
            testsupport::RunTestInChildProcess("TestEnvironmentChild.EndsItsWay", {std::string("ZANVEL_CHILD_END=") + c.end});
        ASSERT_GT(child.pid, 0);
        EXPECT_EQ(child.status, c.status);
        const std::string folder = "zanvel-test-" + std::to_string(child.pid);
        EXPECT_FALSE(fs::exists(temporary / folder));
        EXPECT_EQ(fs::exists(root / folder / "probe-0" / "made"), c.leftInRoot);
    }
}

// The child side of the test above; it does nothing unless started by it.
TEST(TestEnvironmentChild, EndsItsWay) {
    const char* end = std::getenv("ZANVEL_CHILD_END");
    if (end == nullptr) GTEST_SKIP() << "runs only as a child process of the temporary folder test";
    testsupport::TempDir dir("probe");
    std::ofstream(dir / "made") << "x";
    if (std::string_view(end) == "abort") std::abort();
    FAIL() << "ends as a failed test";
}

// Folders of test processes that no longer run are removed; those of running ones, other names, and
// links are left as they are.
TEST(TestEnvironment, FoldersOfEndedTestProcessesAreRemovedAndTheRestStays) {
    testsupport::TempDir folder("sweep"), target("target");
    std::ofstream(target / "kept") << "x";
    const auto endedProcess = [] {
        const pid_t child = ::fork();
        if (child == 0) ::_exit(0);
        ::waitpid(child, nullptr, 0);
        return "zanvel-test-" + std::to_string(child);
    };
    const std::string ended = endedProcess(), endedLinked = endedProcess();
    const std::string running = "zanvel-test-" + std::to_string(::getpid());
    for (const std::string& name : {ended + "/inner", running, std::string("zanvel-test-"), ended + "x", std::string("other")})
        fs::create_directories(folder / name);
    fs::create_directory_symlink(target.path(), folder / endedLinked);
    testsupport::RemoveFoldersOfEndedTestProcesses(folder.path());
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder.path())) left.push_back(entry.path().filename().string());
    std::vector<std::string> expected{endedLinked, running, "zanvel-test-", ended + "x", "other"};
    std::sort(left.begin(), left.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);
    EXPECT_TRUE(fs::exists(target / "kept"));
}
