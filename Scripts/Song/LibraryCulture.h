#pragma once
// Comparison and date texts as a person of the current culture reads them: keys of the grouped
// song list are ordered by the culture's collation, Date Added headers name the month in its
// language. The culture is the process's default locale and time zone unless one is set.
#include <chrono>
#include <memory>
#include <string>
#include <string_view>

namespace zanvel {

class LibraryCulture {
public:
    // A locale name such as "en_US" or "de_DE" and an IANA time zone such as "UTC"; an empty
    // zone keeps the default one.
    static void Set(const std::string& locale, const std::string& timeZone = {});
    // Back to the process's default locale and zone.
    static void UseDefault();

    // The culture's collation key of a text: keys compare bytewise in the culture's order.
    static std::string CollationKey(std::string_view text);
    // Below 0, 0 or above 0 in the culture's order.
    static int Compare(std::string_view a, std::string_view b);
    // "MMMM dd, yyyy" in the culture's language, for the local date of the moment.
    static std::string FormatDate(std::chrono::system_clock::time_point moment);
};

}  // namespace zanvel
