/*
 * Converts between zone-free clock times and invariant text. Format splits a time into its day and
 * the remainder, while Parse trims the text, picks one of two date layouts and then reads an
 * optional time. The small helpers consume a shared view from the front, so each step starts where
 * the previous one stopped.
 */
#include "StrikeCore/InvariantDateTime.h"

#include <cstdio>

#include "StrikeCore/InvariantText.h"

namespace StrikeCore {

namespace {

// Reads 1 to maxDigits decimal digits at text's front.
std::optional<int> TakeNumber(std::string_view& text, std::size_t maxDigits) {
    std::size_t length = 0;
    int value = 0;
    while (length < text.size() && length < maxDigits && text[length] >= '0' && text[length] <= '9')
        value = value * 10 + (text[length++] - '0');
    if (length == 0) return std::nullopt;
    // The view moves only on success; a failed call leaves the caller's text as it was.
    text.remove_prefix(length);
    return value;
}

bool TakeChar(std::string_view& text, char c) {
    if (text.empty() || text.front() != c) return false;
    text.remove_prefix(1);
    return true;
}

std::string_view TrimFront(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    return text;
}

}  // namespace

std::string InvariantDateTime::Format(DateTime value) {
    // Floor rather than truncation keeps the time of day non-negative before 1970: one second
    // before the epoch is the previous day at 23:59:59.
    const auto day = std::chrono::floor<std::chrono::days>(value);
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss time{value - day};
    char text[32];
    std::snprintf(text, sizeof text, "%02u/%02u/%04d %02d:%02d:%02d", static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(date.year()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

std::optional<DateTime> InvariantDateTime::Parse(std::string_view text) {
    text = InvariantText::Trim(text);
    std::optional<int> year, month, day;
    std::string_view rest = text;
    // The first number is a probe: "2009-06-15" leaves a dash after 2009, but "06/15/2009" leaves
    // a slash after 06, so the other branch starts again from the whole text.
    if (auto first = TakeNumber(rest, 4); first && rest.size() > 0 && rest.front() == '-') {
        year = first;  // yyyy-MM-dd
        if (!TakeChar(rest, '-') || !(month = TakeNumber(rest, 2)) || !TakeChar(rest, '-') || !(day = TakeNumber(rest, 2)))
            return std::nullopt;
        if (!rest.empty() && rest.front() == 'T') rest.remove_prefix(1);
    } else {
        rest = text;  // MM/dd/yyyy
        if (!(month = TakeNumber(rest, 2)) || !TakeChar(rest, '/') || !(day = TakeNumber(rest, 2)) ||
            !TakeChar(rest, '/') || !(year = TakeNumber(rest, 4)))
            return std::nullopt;
    }
    const std::chrono::year_month_day date{std::chrono::year(*year), std::chrono::month(static_cast<unsigned>(*month)),
                                           std::chrono::day(static_cast<unsigned>(*day))};
    // The calendar check turns down dates such as February 30, but it accepts year 0, hence the
    // separate test.
    if (*year < 1 || !date.ok()) return std::nullopt;
    int hour = 0, minute = 0, second = 0;
    rest = TrimFront(rest);
    if (!rest.empty()) {
        auto h = TakeNumber(rest, 2);
        if (!h || !TakeChar(rest, ':')) return std::nullopt;
        auto m = TakeNumber(rest, 2);
        if (!m) return std::nullopt;
        // Starts at 0 so that "13:45" means 13:45:00; once a second colon is present, digits must
        // follow it.
        std::optional<int> s = 0;
        if (TakeChar(rest, ':') && !(s = TakeNumber(rest, 2))) return std::nullopt;
        if (!rest.empty() || *h > 23 || *m > 59 || *s > 59) return std::nullopt;
        hour = *h;
        minute = *m;
        second = *s;
    }
    return std::chrono::local_days(date) + std::chrono::hours(hour) + std::chrono::minutes(minute) +
           std::chrono::seconds(second);
}

}  // namespace StrikeCore
