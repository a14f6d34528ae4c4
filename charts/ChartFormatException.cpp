/*
 * Builds the message text for chart reading errors and finds the line number that goes into it.
 */
#include "charts/ChartFormatException.h"

#include <algorithm>

namespace zanvel {

std::string FormatErrorContext(std::string_view kind, std::string_view chartName, int line, std::string_view context,
                               std::string_view detail) {
    std::string message(kind);
    message += " Exception Encountered in \"";
    message += chartName.empty() ? std::string_view("<unknown>") : chartName;
    message += "\" on line ";
    message += std::to_string(line);
    // An empty context or detail drops its leading space too, so no double blanks appear.
    if (!context.empty()) (message += ' ') += context;
    message += '.';
    if (!detail.empty()) (message += ' ') += detail;
    return message;
}

int TextLineCounter::LineAt(std::string_view text, size_t offset) {
    const auto end = text.begin() + static_cast<std::ptrdiff_t>(std::min(offset, text.size()));
    return 1 + static_cast<int>(std::count(text.begin(), end, '\n'));
}

}  // namespace zanvel
