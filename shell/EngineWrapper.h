#pragma once
// Joins the core library's Log to the engine's log at load: FastLogger becomes the engine's logger, and
// every Log record goes to the engine's log through EngineLogSink.
#include <exception>
#include <string_view>

#include "engine/Debug.h"

namespace zanvel {

class EngineWrapper {
public:
    using RawLogWriter = void (*)(engine::LogType, engine::StackTraceOption, std::string_view, const engine::Object*);
    using RawExceptionWriter = void (*)(const std::exception_ptr&, const engine::Object*);

    // Binds the raw writers of the engine's default log handler, writes "FastLogger: Activated", installs
    // a FastLogger as the engine's logger and adds Log's group (every level, the standard line, the
    // engine log sink). Only the first call does anything; the other calls here make it happen on
    // first use as well.
    static void Setup();

    // The engine's raw writers, straight to its output and its log-message event.
    static void RawLog(engine::LogType type, engine::StackTraceOption option, std::string_view text,
                       const engine::Object* context);
    static void RawLogException(const std::exception_ptr& exception, const engine::Object* context);
    // A plain message with the engine's default stack-trace option.
    static void WriteEngineLog(std::string_view text);

private:
    static RawLogWriter rawLog;
    static RawExceptionWriter rawLogException;
};

}  // namespace zanvel
