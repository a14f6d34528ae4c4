/*
 * Gives tests their folders, their checks of what the machine offers, and a way to run one test in
 * a process of its own. TempDir objects live below ProcessTempRoot, whose name carries the process
 * id. That id is what lets RemoveFoldersOfEndedTestProcesses tell a leftover folder from one still
 * in use.
 */
#include "tests/support/TestEnvironment.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <string_view>
#include <system_error>
#include <thread>
#include <fcntl.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace testsupport {

namespace {
constexpr std::string_view RootPrefix = "zanvel-test-";

// The process of that id is running (or is a zombie not yet waited for).
bool ProcessRuns(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }
}  // namespace

std::filesystem::path ProcessTempRoot() {
    // Settled on the first call, so a later change of TMPDIR doesn't move it. Process ids get
    // reused, hence the removal of an old folder of the same name before creating this one.
    static const std::filesystem::path root = [] {
        auto dir = std::filesystem::temp_directory_path() / (std::string(RootPrefix) + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        return dir;
    }();
    return root;
}

void RemoveFoldersOfEndedTestProcesses(const std::filesystem::path& folder) {
    std::error_code ec;
    // With the error code, a folder that can't be opened gives an empty loop instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(RootPrefix)) continue;
        const std::string_view digits = std::string_view(name).substr(RootPrefix.size());
        pid_t pid = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
        // Everything after the prefix must be a number: "zanvel-test-12x" stops at the x and is
        // left alone. Zero and negative ids are refused before ProcessRuns, because kill takes
        // those as process groups.
        if (error != std::errc() || end != digits.data() + digits.size() || pid <= 0 || ProcessRuns(pid)) continue;
        // Only a folder: a link named like one is never followed.
        if (!entry.is_directory(ec) || entry.is_symlink(ec)) continue;
        std::error_code ignored;
        std::filesystem::remove_all(entry.path(), ignored);
    }
}

bool HasIpv6Loopback() {
    const int probe = ::socket(AF_INET6, SOCK_DGRAM, 0);
    if (probe < 0) return false;
    sockaddr_in6 address{};
    address.sin6_family = AF_INET6;
    address.sin6_addr = in6addr_loopback;
    // Opening the socket doesn't prove that the address exists; binding does. Port 0 lets the
    // system choose a free one.
    const bool bound = ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(probe);
    return bound;
}

std::filesystem::path TestDataDir() { return ZANVEL_TESTDATA_DIR; }

std::string MissingSharedTestDataReason() {
    std::error_code ec;
    const std::filesystem::path songs = TestDataDir() / "real-songs";
    if (std::filesystem::is_directory(songs, ec)) return {};
    return "the shared test data " + songs.lexically_normal().string() +
           " is missing (clone beside ../shared, or set ZANVEL_REQUIRE_SHARED_TESTDATA=1 to fail instead)";
}

bool SharedTestDataRequired() {
    const char* value = std::getenv("ZANVEL_REQUIRE_SHARED_TESTDATA");
    return value != nullptr && std::string_view(value) == "1";
}
std::filesystem::path FixturesDir() { return ZANVEL_FIXTURES_DIR; }
std::filesystem::path ZanvelExecutable() { return ZANVEL_EXECUTABLE; }

ChildTestRun RunTestInChildProcess(const std::string& test, const std::vector<std::string>& env, int seconds) {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::vector<std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) variables.emplace_back(*entry);
    variables.insert(variables.end(), env.begin(), env.end());
    std::vector<char*> envp;
    // These pointers reach into the strings of variables, so that vector must stay unchanged until
    // the spawn.
    for (std::string& entry : variables) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string filter = "--gtest_filter=" + test;
    char* argv[] = {const_cast<char*>(self.c_str()), filter.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Only standard output is redirected; the child's standard error still goes where this
    // process's does.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return {};
    // Polls ten times a second, so 60 seconds make 600 rounds. A child that exits with 3 gives 3,
    // one ended by SIGKILL (9) gives 137.
    for (int waited = 0; waited < seconds * 10; ++waited) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid)
            return {pid, WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1};
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return {pid, -1};
}

TempDir::TempDir(const std::string& name) {
    // The counter keeps folders of the same name apart within the process: "tmp-0", then "tmp-1".
    static std::atomic<int> counter{0};
    path_ = ProcessTempRoot() / (name + "-" + std::to_string(counter++));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // A destructor must not throw, so a failed removal is ignored here.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace testsupport
