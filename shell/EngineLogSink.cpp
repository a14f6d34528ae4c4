/*
 * Maps a core log record's level to an engine log type and passes the finished text on.
 */
#include "shell/EngineLogSink.h"

#include <string_view>

#include "shell/EngineWrapper.h"

namespace zanvel {

namespace {

engine::LogType EngineType(StrikeCore::LogLevel level) {
    switch (level) {
        case StrikeCore::LogLevel::Error: return engine::LogType::Error;
        case StrikeCore::LogLevel::Warning: return engine::LogType::Warning;
        default: return engine::LogType::Log;
    }
}

}  // namespace

void EngineLogSink::WriteLog(const StrikeCore::LogTextBuilder& builder, const StrikeCore::LogEntry& entry) {
    // The view points into the builder's buffer without a copy, so it is valid only while the
    // builder stays unchanged.
    EngineWrapper::RawLog(EngineType(entry.Level), engine::StackTraceOption::None,
                          std::string_view(builder.data(), builder.size()), nullptr);
}

}  // namespace zanvel
