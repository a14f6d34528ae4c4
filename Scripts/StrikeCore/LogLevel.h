#pragma once
// Severity of a log record; lower is more severe, and filters compare the numbers.
#include <cstdint>
#include <string_view>

namespace StrikeCore {

enum class LogLevel : std::int32_t { Error = 0, Warning = 1, Information = 2, Debug = 3, Trace = 4 };

class LogLevelExtentions {
public:
    // The word a log line shows for the level: "Error", "Warn", "Info", "Debug", "Trace"; empty for any
    // other value.
    static constexpr std::string_view AsOutputString(LogLevel level) {
        switch (level) {
            case LogLevel::Error: return "Error";
            case LogLevel::Warning: return "Warn";
            case LogLevel::Information: return "Info";
            case LogLevel::Debug: return "Debug";
            case LogLevel::Trace: return "Trace";
        }
        return {};
    }
};

}  // namespace StrikeCore
