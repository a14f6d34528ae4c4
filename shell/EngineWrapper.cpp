/*
 * Binds two function pointers to the engine's raw log output and routes both the engine's logger
 * and the core log through them. The writing calls run Setup first, so the order in which callers
 * arrive does not matter.
 */
#include "shell/EngineWrapper.h"

#include <memory>
#include <mutex>

#include "StrikeCore/DefaultLogFormatter.h"
#include "StrikeCore/LevelFilter.h"
#include "StrikeCore/Log.h"
#include "shell/EngineLogSink.h"
#include "shell/FastLogger.h"

namespace zanvel {

EngineWrapper::RawLogWriter EngineWrapper::rawLog = nullptr;
EngineWrapper::RawExceptionWriter EngineWrapper::rawLogException = nullptr;

namespace {
std::once_flag setupOnce;
}

void EngineWrapper::Setup() {
    std::call_once(setupOnce, [] {
        rawLogException = &engine::DebugLogHandler::RawLogException;
        rawLog = &engine::DebugLogHandler::RawLog;
        // Calls the pointer directly: RawLog would enter Setup again and wait forever on the
        // once-flag that is still running. Both pointers are bound before the new logger is
        // installed, because that logger writes through them.
        rawLog(engine::LogType::Log, engine::StackTraceOption::Default, "FastLogger: Activated", nullptr);
        engine::Debug::SetLogger(std::make_shared<FastLogger>());
        StrikeCore::Log::AddLogProvider(std::make_shared<StrikeCore::LevelFilter>(StrikeCore::LogLevel::Trace),
                                        std::make_shared<StrikeCore::DefaultLogFormatter>(),
                                        std::make_shared<EngineLogSink>());
    });
}

void EngineWrapper::RawLog(engine::LogType type, engine::StackTraceOption option, std::string_view text,
                           const engine::Object* context) {
    // The pointers are null until Setup has run.
    Setup();
    rawLog(type, option, text, context);
}

void EngineWrapper::RawLogException(const std::exception_ptr& exception, const engine::Object* context) {
    Setup();
    rawLogException(exception, context);
}

void EngineWrapper::WriteEngineLog(std::string_view text) {
    RawLog(engine::LogType::Log, engine::StackTraceOption::Default, text, nullptr);
}

}  // namespace zanvel
