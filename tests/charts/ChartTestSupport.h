/*
 * Turns a string into a chart through the byte reader, and records log lines through a handler
 * installed for the lifetime of a local object. A test creates the capture first, reads a chart,
 * then asks for the messages of one level.
 */
#pragma once
// Reading chart text in tests, and catching what the readers log.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "charts/Chart.h"
#include "charts/ChartLog.h"

namespace zanvel::testing {

inline std::unique_ptr<Chart> ReadChartText(std::string_view text, ChartSongContext song = {}) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    return Chart::ChartFromBytes(std::span<const uint8_t>(bytes, text.size()), false, song);
}

// Collects every chart log line while it lives.
class CapturedChartLog {
public:
    struct Line {
        ChartLogLevel level;
        std::string message;
    };

    CapturedChartLog() {
        // The handler keeps this object's address, so the object must not be copied or outlived by
        // the handler; the destructor clears it.
        ChartLog::SetHandler([this](ChartLogLevel level, const std::string& message) { lines.push_back({level, message}); });
    }
    ~CapturedChartLog() { ChartLog::SetHandler({}); }
    CapturedChartLog(const CapturedChartLog&) = delete;
    CapturedChartLog& operator=(const CapturedChartLog&) = delete;

    std::vector<std::string> Messages(ChartLogLevel level) const {
        std::vector<std::string> found;
        for (const Line& line : lines) {
            if (line.level == level) found.push_back(line.message);
        }
        return found;
    }

    std::vector<Line> lines;
};

}  // namespace zanvel::testing
