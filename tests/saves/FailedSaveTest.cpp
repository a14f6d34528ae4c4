// A save that the file-size limit stops part-way fails with its reason in the log, keeps the old
// file whole and leaves no temporary file; the process lives on (the limit's signal is ignored)
// and a later save that fits writes the new version.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstring>

#include "shell/StartupLogHandlers.h"
#include "tests/saves/SaveKinds.h"
#include "tests/shell/EngineLogRecorder.h"

namespace {

using namespace savetest;

// Every file this process writes while it lives is cut off after `bytes` bytes.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limited = old_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old_); }

private:
    rlimit old_{};
};

class FailedSave : public ::testing::TestWithParam<std::string> {};

TEST_P(FailedSave, IsLoggedWithItsReasonAndKeepsTheOldFileWhole) {
    zanvel::StartupLogHandlers::Install();
    SaveKind& kind = SaveKindNamed(GetParam());
    ASSERT_TRUE(kind.save(0));
    const std::string old = ReadBytes(kind.target);

    EngineLogRecorder log;
    bool answer;
    {
        const FileSizeLimit limit(16);
        answer = kind.save(1);
    }
    if (GetParam() == "setlists" || GetParam() == "controllermaps") {
        EXPECT_FALSE(answer) << "the save reported success";  // the kinds that answer
    }
    const auto errors = log.Errors();
    const std::string reason = std::strerror(EFBIG);
    const bool logged = std::any_of(errors.begin(), errors.end(), [&](const std::string& message) {
        return message.find(reason) != std::string::npos &&
               message.find(kind.target.filename().string()) != std::string::npos;
    });
    EXPECT_TRUE(logged) << "no error names the file and \"" << reason << "\"";
    EXPECT_EQ(ReadBytes(kind.target), old);
    EXPECT_EQ(kind.read(), 0);
    EXPECT_TRUE(TemporaryFilesOf(kind.target).empty());

    // Settings and profiles that the failed save lost are written again although unchanged since.
    ASSERT_TRUE(kind.save(1));
    EXPECT_EQ(kind.read(), 1);
}

INSTANTIATE_TEST_SUITE_P(EveryFileKind, FailedSave, ::testing::ValuesIn(SaveKindNames),
                         [](const auto& info) { return info.param; });

}  // namespace
