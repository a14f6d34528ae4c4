// The real executable under a file-size limit: a save that the limit stops fails and is logged, and the
// game goes on instead of being killed by the limit's signal.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/TestEnvironment.h"
#include "tests/support/ZanvelProcess.h"

namespace {

namespace fs = std::filesystem;

testsupport::ZanvelRun RunToMainMenu(const fs::path& data, const fs::path& persistent,
                                     std::vector<std::pair<std::string, std::string>> env = {}) {
    env.insert(env.end(), {{"ZANVEL_DATA_DIR", data.string()},
                           {"ZANVEL_PERSISTENT_DIR", persistent.string()},
                           {"ZANVEL_QUIT_ON_SCENE", "Main Menu:1"},
                           {"ZANVEL_FRAME_DT", "0.016"}});
    return testsupport::RunZanvel({}, env, 60);
}

TEST(FileSizeLimit, ASaveTheLimitStopsIsLoggedAndTheGameGoesOn) {
    testsupport::TempDir data("data"), persistent("persistent");
    const testsupport::ZanvelRun first = RunToMainMenu(data.path(), persistent.path());  // unpacks the built-in files
    ASSERT_EQ(first.exitCode, 0) << first.output;
    // Half of the settings file: the next start, finding none, cannot write it whole.
    const auto settingsSize = static_cast<rlim_t>(fs::file_size(data / "settings.ini"));
    fs::remove(data / "settings.ini");

    // The child gets the limit and the signal's default action, as from a shell.
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit limited = old;
    limited.rlim_cur = settingsSize / 2;
    const auto oldHandler = std::signal(SIGXFSZ, SIG_DFL);
    setrlimit(RLIMIT_FSIZE, &limited);
    // The leak checker's own end-of-run pass stops every thread from a helper that, under a file-size
    // limit, crashes on some memory layouts and turns the exit code into its own; the run without the
    // limit above and every other run of the executable keep it.
    const testsupport::ZanvelRun run = RunToMainMenu(data.path(), persistent.path(), {{"LSAN_OPTIONS", "detect_leaks=0"}});
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Error flushing ini file to disk skipping write back. " + (data / "settings.ini").string()),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find(std::strerror(EFBIG)), std::string::npos);
}

}  // namespace
