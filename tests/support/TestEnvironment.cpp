#include "tests/support/TestEnvironment.h"

#include <atomic>
#include <cstdlib>
#include <string_view>
#include <system_error>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

namespace {
std::filesystem::path ProcessTempRoot() {
    static const std::filesystem::path root = [] {
        auto dir = std::filesystem::temp_directory_path() / ("zanvel-test-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        return dir;
    }();
    return root;
}
}  // namespace

bool HasIpv6Loopback() {
    const int probe = ::socket(AF_INET6, SOCK_DGRAM, 0);
    if (probe < 0) return false;
    sockaddr_in6 address{};
    address.sin6_family = AF_INET6;
    address.sin6_addr = in6addr_loopback;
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

TempDir::TempDir(const std::string& name) {
    static std::atomic<int> counter{0};
    path_ = ProcessTempRoot() / (name + "-" + std::to_string(counter++));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace testsupport
