/*
 * Builds the text of a record piece by piece in the caller's builder: time and offset, source
 * position, level, optional tag, then the message.
 */
#include "StrikeCore/DefaultLogFormatter.h"

#include <chrono>
#include <cstdlib>

namespace StrikeCore {

// The first folder is looked for in the whole path before the second is tried. Adding 1 drops the
// leading backslash: "C:\Src\Assets\Example" gives "Assets\Example". The result points into the
// given text.
std::string_view DefaultLogFormatter::ShownPath(std::string_view filename) {
    std::size_t at = filename.find(topLevelPath1);
    if (at == std::string_view::npos) at = filename.find(topLevelPath2);
    return at == std::string_view::npos ? filename : filename.substr(at + 1);
}

void DefaultLogFormatter::FormatLog(LogTextBuilder& builder, const LogEntry& entry) {
    using namespace std::chrono;
    // Rounds down, not towards zero, so the time of day stays non-negative even before 1970.
    const auto day = floor<days>(entry.Time);
    const year_month_day date{day};
    const hh_mm_ss<LogTicks> clock{entry.Time - day};
    const auto millisecond = duration_cast<milliseconds>(clock.subseconds()).count();
    const long long offsetSeconds = entry.UtcOffset.count();
    // The sign is printed apart from the digits: -5400 seconds becomes "-01:30".
    const long long offsetMagnitude = std::llabs(offsetSeconds);
    fmt::format_to(fmt::appender(builder), "[{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}{}{:02}:{:02}] [",
                   static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                   static_cast<unsigned>(date.day()), clock.hours().count(), clock.minutes().count(),
                   clock.seconds().count(), millisecond, offsetSeconds < 0 ? '-' : '+', offsetMagnitude / 3600,
                   offsetMagnitude % 3600 / 60);
    builder.append(ShownPath(entry.Filename));
    fmt::format_to(fmt::appender(builder), ":{}:{}] [{}] ", entry.LineNumber, entry.Caller,
                   LogLevelExtentions::AsOutputString(entry.Level));
    if (!entry.Tag.empty()) fmt::format_to(fmt::appender(builder), "[{}] ", entry.Tag);
    // A stored message wins over Task, which otherwise writes straight into the builder.
    if (entry.hasMsg)
        builder.append(std::string_view(entry.msg));
    else if (entry.Task)
        entry.Task(builder);
}

}  // namespace StrikeCore
