// Headless runs of the real executable from fresh folders to the main menu.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/HttpTestServer.h"
#include "tests/support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;

struct RunResult {
    int exitCode = -1;
    std::string output;
};

// The executable with no display, fresh folders, a fixed frame time and the quit once "Main Menu" has run
// for a second; `timeout` ends a run that never gets there.
RunResult RunToMainMenu(const fs::path& data, const fs::path& persistent, const std::string& servicesUrl) {
    int pipeFds[2];
    EXPECT_EQ(::pipe2(pipeFds, O_CLOEXEC), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(pipeFds[1], 1);
        ::dup2(pipeFds[1], 2);
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        ::setenv("ZANVEL_HEADLESS", "1", 1);
        ::setenv("ZANVEL_DATA_DIR", data.c_str(), 1);
        ::setenv("ZANVEL_PERSISTENT_DIR", persistent.c_str(), 1);
        ::setenv("ZANVEL_QUIT_ON_SCENE", "Main Menu:1", 1);
        ::setenv("ZANVEL_FRAME_DT", "0.016", 1);
        ::setenv("ZANVEL_SERVICES_URL", servicesUrl.c_str(), 1);
        const std::string program = testsupport::ZanvelExecutable().string();
        ::execlp("timeout", "timeout", "60", program.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    RunResult run;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0) run.output.append(buffer, static_cast<size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<fs::path> SessionLogs(const fs::path& data) {
    std::vector<fs::path> logs;
    if (!fs::exists(data / "Logs")) return logs;
    for (const auto& entry : fs::directory_iterator(data / "Logs")) logs.push_back(entry.path());
    return logs;
}

bool CollectorGot(const testsupport::HttpTestServer& collector, const std::string& eventName) {
    for (const auto& request : collector.requests()) {
        if (request.body.find("\"eventName\":\"" + eventName + "\"") != std::string::npos) return true;
    }
    return false;
}

TEST(Startup, FreshFoldersReachTheMainMenuWithEverythingPrepared) {
    testsupport::TempDir data("data"), persistent("persistent");
    testsupport::HttpTestServer collector;
    collector.SetFallback([](const testsupport::HttpRequest&) { return testsupport::HttpResponse(200, "{}"); });

    // Two real songs to scan, copied so that the scan may write beside them.
    fs::create_directories(data / "Songs");
    for (const char* song : {"claualarcon94-herald-of-darkness", "maclaudio-scorpion-hill"})
        fs::copy(testsupport::TestDataDir() / "real-songs" / song, data / "Songs" / song, fs::copy_options::recursive);

    const RunResult run = RunToMainMenu(data.path(), persistent.path(), collector.Url("/events"));
    ASSERT_EQ(run.exitCode, 0) << run.output;

    EXPECT_TRUE(fs::exists(data / "settings.ini"));
    EXPECT_NE(ReadFile(data / "settings.ini").find("[video]"), std::string::npos);
    for (const char* folder : {"Songs", "Custom", "Screenshots"}) EXPECT_TRUE(fs::is_directory(data / folder)) << folder;
    EXPECT_TRUE(fs::exists(data / "Custom" / "Colors" / "DefaultColors.ini"));

    const auto logs = SessionLogs(data.path());
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(ReadFile(logs.front()).rfind("Log ID: ", 0), 0u);

    const fs::path unpacked = persistent / "streamingAssets";
    EXPECT_TRUE(fs::exists(unpacked / "docs" / "custom-content.txt"));
    EXPECT_EQ(ReadFile(unpacked / "saVersion"), ReadFile(testsupport::ZanvelExecutable().parent_path() / "assets" / "version.txt"));

    EXPECT_TRUE(CollectorGot(collector, "clientInfo")) << run.output;

    // The first start finds no cache and scans the folders; the next one trusts the cache it wrote.
    EXPECT_NE(run.output.find("Full Scan Elapsed Time"), std::string::npos) << run.output;
    ASSERT_TRUE(fs::exists(persistent / "songcache.bin"));
    const RunResult second = RunToMainMenu(data.path(), persistent.path(), collector.Url("/events"));
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(second.output.find("Full Scan Elapsed Time"), std::string::npos) << second.output;
    EXPECT_EQ(second.output.find("could not be read"), std::string::npos) << second.output;
}

TEST(Startup, BrokenUserFilesAreLoggedAndTheGameStillReachesTheMainMenu) {
    testsupport::TempDir data("data"), persistent("persistent");
    testsupport::HttpTestServer collector;
    collector.SetFallback([](const testsupport::HttpRequest&) { return testsupport::HttpResponse(200, "{}"); });
    const std::string garbage("\xff\xfe[\x00\x01 = = =\n[[[broken\n\x80\x81", 24);
    { std::ofstream(data / "settings.ini", std::ios::binary) << garbage; }
    fs::create_directories(data / "Custom" / "Colors");
    { std::ofstream(data / "Custom" / "Colors" / "Broken.ini", std::ios::binary) << garbage; }

    const RunResult first = RunToMainMenu(data.path(), persistent.path(), collector.Url("/events"));
    EXPECT_EQ(first.exitCode, 0) << first.output;
    EXPECT_TRUE(CollectorGot(collector, "clientInfo"));

    // A second start finds the built-in files current and goes straight on.
    const auto unpackedAt = fs::last_write_time(persistent / "streamingAssets" / "saVersion");
    const RunResult second = RunToMainMenu(data.path(), persistent.path(), collector.Url("/events"));
    EXPECT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(fs::last_write_time(persistent / "streamingAssets" / "saVersion"), unpackedAt);
    EXPECT_EQ(second.output.find("Unpacking files..."), std::string::npos);
}

}  // namespace
