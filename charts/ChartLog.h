#pragma once
// Where the chart readers report warnings and the errors they catch. The engine's log installs its
// handler at start-up; until then lines go to standard error.
#include <functional>
#include <string>

namespace zanvel {

enum class ChartLogLevel { Warning, Exception };

struct ChartLog {
    using Handler = std::function<void(ChartLogLevel, const std::string&)>;

    static void Warning(const std::string& message);
    static void Exception(const std::string& message);
    // An empty handler restores the standard-error default.
    static void SetHandler(Handler handler);
};

}  // namespace zanvel
