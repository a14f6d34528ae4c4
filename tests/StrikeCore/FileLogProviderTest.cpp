#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

#include "StrikeCore/FileLogProvider.h"
#include "StrikeCore/TextFile.h"
#include "tests/support/TestEnvironment.h"

using namespace StrikeCore;

namespace {
void Write(FileLogProvider& provider, std::string_view text) {
    LogTextBuilder builder;
    builder.append(text);
    provider.WriteLog(builder, LogEntry{});
}
}  // namespace

TEST(FileLogProvider, AppendsLinesAfterWhatTheFileHeld) {
    testsupport::TempDir dir("filelog");
    const auto path = dir / "game.log";
    {
        LogFile existing(path, LogFile::Mode::CreateNew);
        existing.Write("earlier\n");
    }
    FileLogProvider provider(path);
    Write(provider, "one");
    EXPECT_EQ(TextFile::ReadAllText(path), "earlier\none\n");  // on disk as soon as the call returns
    Write(provider, "two");
    EXPECT_EQ(TextFile::ReadAllText(path), "earlier\none\ntwo\n");
}

TEST(FileLogProvider, TriesAgainAfterAFailedOpening) {
    testsupport::TempDir dir("filelog");
    const auto path = dir / "later" / "game.log";
    FileLogProvider provider(path);
    EXPECT_THROW(Write(provider, "lost"), std::system_error);
    std::filesystem::create_directories(path.parent_path());
    Write(provider, "kept");
    EXPECT_EQ(TextFile::ReadAllText(path), "kept\n");
}
