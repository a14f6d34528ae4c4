/*
 * Installs handlers that forward library messages to the engine's log, choosing the severity for
 * each library separately.
 */
#include "shell/StartupLogHandlers.h"

#include "StrikeCore/Settings.h"
#include "charts/ChartLog.h"
#include "engine/Debug.h"

namespace zanvel {

void StartupLogHandlers::Install() {
    using Level = StrikeCore::Settings::MessageLevel;
    // Only errors keep their severity; every other settings message becomes a plain log line.
    StrikeCore::Settings::SetMessageHandler([](Level level, const std::string& message) {
        if (level == Level::Error) {
            engine::Debug::LogError(message);
        } else {
            engine::Debug::Log(message);
        }
    });
    // Chart messages are never lowered to plain log lines: an exception is logged as an error and
    // any other level as a warning.
    ChartLog::SetHandler([](ChartLogLevel level, const std::string& message) {
        if (level == ChartLogLevel::Exception) {
            engine::Debug::LogError(message);
        } else {
            engine::Debug::LogWarning(message);
        }
    });
}

KeyValueFile::InfoLog StartupLogHandlers::KeyValueFileLog() {
    return [](const std::string& message) { engine::Debug::Log(message); };
}

}  // namespace zanvel
