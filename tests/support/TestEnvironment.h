#pragma once
// What every test process can rely on: headless engine, fresh data and persistent folders, and the
// paths of the shared real songs and of our own fixtures.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

// ../shared/testdata (the real song files made by others; read-only).
std::filesystem::path TestDataDir();
// Why the shared test data cannot be used (the folder is missing); empty when it is there.
std::string MissingSharedTestDataReason();
// ZANVEL_REQUIRE_SHARED_TESTDATA=1 (CI): missing shared data is a failure, not a skip.
bool SharedTestDataRequired();
// tests/fixtures (small files made here).
std::filesystem::path FixturesDir();
// The zanvel executable of this build, for tests that run the real program.
std::filesystem::path ZanvelExecutable();

// Whether this machine has the IPv6 loopback address (a socket binds to ::1).
bool HasIpv6Loopback();

// The folder this test process keeps its files in: "zanvel-test-<pid>" in the temporary folder, made
// fresh on first use. The test entry point removes it when the tests end and points TMPDIR at it, so
// that what the tests, the games they start and the test processes they start put in the temporary
// folder goes with it, also what such a process that died left behind.
std::filesystem::path ProcessTempRoot();
// Removes the folders of test processes that no longer run (a crashed or killed one leaves its folder)
// from `folder`; those of running processes stay.
void RemoveFoldersOfEndedTestProcesses(const std::filesystem::path& folder);

// A run of this test program started by one of its tests.
struct ChildTestRun {
    int pid = -1;
    // Its exit status, 128 + the signal that ended it, or -1 when it could not start or did not end in
    // time (it is then killed).
    int status = -1;
};
// Runs this test program again for the test `test` (a gtest filter) with `env` ("NAME=value") added to
// this process's environment and its standard output thrown away, and waits up to `seconds` for it.
ChildTestRun RunTestInChildProcess(const std::string& test, const std::vector<std::string>& env, int seconds = 60);

// A fresh folder below the process's temporary folder, removed with the object.
class TempDir {
public:
    explicit TempDir(const std::string& name = "tmp");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& child) const { return path_ / child; }

private:
    std::filesystem::path path_;
};

}  // namespace testsupport

// The first line of a test that reads ../shared/testdata: without it the test is skipped with the reason,
// or fails when ZANVEL_REQUIRE_SHARED_TESTDATA=1.
#define ZANVEL_NEEDS_SHARED_TESTDATA()                                                              \
    do {                                                                                            \
        if (const std::string zanvelMissing = ::testsupport::MissingSharedTestDataReason();          \
            !zanvelMissing.empty()) {                                                               \
            if (::testsupport::SharedTestDataRequired()) GTEST_FAIL() << zanvelMissing;             \
            GTEST_SKIP() << zanvelMissing;                                                          \
        }                                                                                           \
    } while (false)

// The first line of a test that needs ::1: without it the test is skipped with the reason.
#define ZANVEL_NEEDS_IPV6_LOOPBACK()                                                                \
    do {                                                                                            \
        if (!::testsupport::HasIpv6Loopback()) GTEST_SKIP() << "this machine has no IPv6 loopback address (::1)"; \
    } while (false)
