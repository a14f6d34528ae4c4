#pragma once
// The local date the game goes by (the first of April's jokes, the splash lines): the system's
// date, unless the test aid ZANVEL_DATE=YYYY-MM-DD sets one for the whole run. A malformed value
// is refused with a warning in the log, and the system's date stands.
#include <chrono>
#include <optional>
#include <string_view>

namespace zanvel::LocalDate {

inline constexpr const char* OverrideVariable = "ZANVEL_DATE";

// Today's local date, or the one ZANVEL_DATE sets (read once per run).
std::chrono::year_month_day Today();
// A date of the calendar written "YYYY-MM-DD"; none for any other text.
std::optional<std::chrono::year_month_day> Parse(std::string_view text);
bool IsAprilFirst(std::chrono::year_month_day date);

}  // namespace zanvel::LocalDate
