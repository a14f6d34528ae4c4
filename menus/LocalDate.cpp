/*
 * Supplies the calendar date, from an environment override or from the system clock, and parses
 * and tests such dates. Today reads the override once and falls back on the clock. The override
 * goes through the same strict Parse as other text, so a bad value becomes no override plus a log
 * warning.
 */
#include "menus/LocalDate.h"

#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/Debug.h"

namespace zanvel::LocalDate {

namespace {

std::chrono::year_month_day SystemToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The C library counts years from 1900 and months from 0, so a tm_year of 124 and a tm_mon of
    // 3 become April 2024.
    return std::chrono::year_month_day{std::chrono::year{local.tm_year + 1900},
                                       std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
                                       std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
}

// Digits only, exactly `length` of them.
std::optional<int> Number(std::string_view text, std::size_t length) {
    if (text.size() != length) return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::optional<std::chrono::year_month_day> OverrideFromEnvironment() {
    const char* value = std::getenv(OverrideVariable);
    if (value == nullptr || *value == '\0') return std::nullopt;
    auto date = Parse(value);
    if (!date) {
        engine::Debug::LogWarning(std::string(OverrideVariable) + "=\"" + value +
                                  "\" is not a date of the form YYYY-MM-DD; the system's date is used");
    }
    return date;
}

}  // namespace

std::optional<std::chrono::year_month_day> Parse(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    const auto year = Number(text.substr(0, 4), 4), month = Number(text.substr(5, 2), 2), day = Number(text.substr(8, 2), 2);
    if (!year || !month || !day) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{*year}, std::chrono::month{static_cast<unsigned>(*month)},
                                           std::chrono::day{static_cast<unsigned>(*day)}};
    // Digits alone do not make a date: "2023-02-29" passes the checks above and is refused here,
    // as 2023 is no leap year.
    if (!date.ok()) return std::nullopt;
    return date;
}

std::chrono::year_month_day Today() {
    // Initialised on the first call only, so a bad value is warned about once. Without an override
    // the clock is read on each call, so the date moves on at midnight.
    static const std::optional<std::chrono::year_month_day> set = OverrideFromEnvironment();
    return set ? *set : SystemToday();
}

bool IsAprilFirst(std::chrono::year_month_day date) {
    return date.month() == std::chrono::April && date.day() == std::chrono::day{1};
}

}  // namespace zanvel::LocalDate
