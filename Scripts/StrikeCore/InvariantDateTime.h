#pragma once
// Dates and times in the invariant culture's general form, "MM/dd/yyyy HH:mm:ss" (a clock time without a
// time zone, to the second), as settings files store them.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace StrikeCore {

// A calendar date and clock time with no time zone attached.
using DateTime = std::chrono::local_seconds;

class InvariantDateTime {
public:
    // "06/15/2009 13:45:30"; the year is written with four digits (years 1 to 9999).
    static std::string Format(DateTime value);
    // The general form with one- or two-digit month, day, hour, minute and second, the time (or its
    // seconds) left out meaning 0, or the sortable form "yyyy-MM-dd[ |T]HH:mm[:ss]"; white space around
    // the text and between date and time is allowed. None for anything else or an impossible date.
    static std::optional<DateTime> Parse(std::string_view text);
};

}  // namespace StrikeCore
