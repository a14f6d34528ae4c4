#pragma once
// One log record. Records are pooled by Log and reused, so a record that has been used before takes a
// new message, tag or task without allocating (its strings keep their capacity).
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "StrikeCore/LogLevel.h"
#include "StrikeCore/LoggerFormatTask.h"

namespace StrikeCore {

namespace detail {
struct LogQueueLink;
}

// 100-nanosecond ticks.
using LogTicks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
using LogTime = std::chrono::time_point<std::chrono::system_clock, LogTicks>;

class LogEntry {
public:
    LogLevel Level = LogLevel::Error;
    // The UTC time of the log call; the drain adds UtcOffset, so a written record holds its local time.
    LogTime Time{};
    std::chrono::seconds UtcOffset{0};
    // The call site, as the compiler recorded it; these views point at the program's static strings.
    std::string_view Filename;
    std::string_view Caller;
    std::int32_t LineNumber = 0;
    // Empty for an untagged call.
    std::string Tag;
    // The ready message, used when hasMsg is set; otherwise Task writes the message.
    std::string msg;
    bool hasMsg = false;
    LoggerFormatTask Task;

private:
    friend struct detail::LogQueueLink;
    LogEntry* next_ = nullptr;  // the queue is a chain through its records, so queueing never allocates
};

}  // namespace StrikeCore
