#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "StrikeCore/DefaultLogFormatter.h"

using namespace StrikeCore;
using namespace std::chrono;
using namespace std::chrono_literals;

namespace {

// A drained record: local time 14:07:09.042 on 5 March 2024.
void Fill(LogEntry& entry, seconds offset = 1h) {
    entry.Time = time_point_cast<LogTicks>(sys_days{2024y / March / 5} + 14h + 7min + 9s + 42ms);
    entry.UtcOffset = offset;
    entry.Filename = "C:\\Game\\Assets\\Example";
    entry.Caller = "Open";
    entry.LineNumber = 88;
    entry.Level = LogLevel::Information;
    entry.Tag = "Net";
    entry.msg = "connected";
    entry.hasMsg = true;
}

std::string Format(const LogEntry& entry) {
    LogTextBuilder builder;
    DefaultLogFormatter().FormatLog(builder, entry);
    return fmt::to_string(builder);
}

}  // namespace

TEST(DefaultLogFormatter, WritesTheStandardLine) {
    LogEntry entry;
    Fill(entry);
    EXPECT_EQ(Format(entry), "[2024-03-05T14:07:09.042+01:00] [Assets\\Example:88:Open] [Info] [Net] connected");
}

TEST(DefaultLogFormatter, OffsetsKeepTheirSignAndMinutes) {
    const std::pair<seconds, std::string> cases[] = {
        {1h, "+01:00"}, {0s, "+00:00"}, {-(3h + 30min), "-03:30"}, {5h + 45min, "+05:45"}, {-12h, "-12:00"},
    };
    for (const auto& [offset, text] : cases) {
        LogEntry entry;
        Fill(entry, offset);
        EXPECT_EQ(Format(entry).substr(0, 31), "[2024-03-05T14:07:09.042" + text + "]") << text;
    }
}

TEST(DefaultLogFormatter, LevelWordsTagsAndMessages) {
    const std::pair<LogLevel, std::string> levels[] = {
        {LogLevel::Error, "[Error] "}, {LogLevel::Warning, "[Warn] "}, {LogLevel::Information, "[Info] "},
        {LogLevel::Debug, "[Debug] "}, {LogLevel::Trace, "[Trace] "}, {static_cast<LogLevel>(5), "[] "},
        {static_cast<LogLevel>(-1), "[] "},
    };
    for (const auto& [level, word] : levels) {
        LogEntry entry;
        Fill(entry);
        entry.Level = level;
        entry.Tag.clear();
        EXPECT_EQ(Format(entry).substr(57), word + "connected") << word;
    }

    LogEntry entry;
    Fill(entry);
    entry.Task.Emplace([](LogTextBuilder& builder) { builder.append(std::string_view("from task")); });
    EXPECT_TRUE(Format(entry).ends_with("[Info] [Net] connected"));  // a ready message wins over the task
    entry.hasMsg = false;
    EXPECT_TRUE(Format(entry).ends_with("[Info] [Net] from task"));
    entry.Task.Reset();
    EXPECT_TRUE(Format(entry).ends_with("[Info] [Net] "));
    entry.Filename = {};
    EXPECT_NE(Format(entry).find("] [:88:Open] ["), std::string::npos);
}

TEST(DefaultLogFormatter, SourcePathsAreCutAtTheFirstTopFolder) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"C:\\Game\\Assets\\Scripts\\Song.cs", "Assets\\Scripts\\Song.cs"},
        {"D:\\Build\\ZvServer\\Lobby.cs", "ZvServer\\Lobby.cs"},
        {"D:\\ZvServer\\x\\Assets\\Lobby.cs", "Assets\\Lobby.cs"},
        {"/work/zanvel/Assets/Song.cpp", "/work/zanvel/Assets/Song.cpp"},
        {"C:\\Game\\assets\\Song.cs", "C:\\Game\\assets\\Song.cs"},
        {"Assets\\Song.cs", "Assets\\Song.cs"},
    };
    for (const auto& [path, shown] : cases) EXPECT_EQ(DefaultLogFormatter::ShownPath(path), shown) << path;
}
