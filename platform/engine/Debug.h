#pragma once
// The engine's log. Every logging function goes through one replaceable logger (Debug::SetLogger); the
// default logger hands messages to the default handler, whose raw writers print them (plain messages and
// warnings to stdout; errors, asserts and exceptions to stderr) and raise logMessageReceivedThreaded on the
// thread that logged, for every message.
#include <exception>
#include <fmt/format.h>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Event.h"

namespace engine {

class Object;

// In this order; the names are those of LogTypeName.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };
// "Error", "Assert", "Warning", "Log", "Exception".
const char* LogTypeName(LogType type);

// Default: the engine adds a stack trace (for errors and asserts); None: never.
enum class StackTraceOption { Default = 0, None = 1 };

// Receives formatted messages and exceptions; format strings use {0}, {1} placeholders.
class ILogHandler {
public:
    virtual ~ILogHandler() = default;
    virtual void LogFormat(LogType type, const Object* context, std::string_view format, fmt::format_args args) = 0;
    virtual void LogException(const std::exception_ptr& exception, const Object* context) = 0;
};

// What Debug's functions call; replace it with Debug::SetLogger.
class ILogger : public ILogHandler {
public:
    virtual void Log(LogType type, std::string_view message, const Object* context = nullptr) = 0;
    virtual void Log(LogType type, std::string_view tag, std::string_view message, const Object* context) = 0;
    void LogWarning(std::string_view tag, std::string_view message, const Object* context = nullptr) {
        Log(LogType::Warning, tag, message, context);
    }
    void LogError(std::string_view tag, std::string_view message, const Object* context = nullptr) {
        Log(LogType::Error, tag, message, context);
    }
};

// The default handler and its raw writers.
class DebugLogHandler final : public ILogHandler {
public:
    static void RawLog(LogType type, StackTraceOption option, std::string_view text, const Object* context);
    static void RawLogException(const std::exception_ptr& exception, const Object* context);
    // "type: what()" for an exception object (the type name demangled).
    static std::string DescribeException(const std::exception_ptr& exception);

    void LogFormat(LogType type, const Object* context, std::string_view format, fmt::format_args args) override;
    void LogException(const std::exception_ptr& exception, const Object* context) override;
};

// The default logger: a type filter and an on/off switch in front of a handler.
class Logger final : public ILogger {
public:
    explicit Logger(std::shared_ptr<ILogHandler> handler) : handler_(std::move(handler)) {}
    bool logEnabled() const { return enabled_; }
    void SetLogEnabled(bool enabled) { enabled_ = enabled; }
    LogType filterLogType() const { return filter_; }
    void SetFilterLogType(LogType type) { filter_ = type; }
    // Exceptions always pass; other types pass when their number is at most the filter's.
    bool IsLogTypeAllowed(LogType type) const;

    void Log(LogType type, std::string_view message, const Object* context = nullptr) override;
    void Log(LogType type, std::string_view tag, std::string_view message, const Object* context) override;
    void LogFormat(LogType type, const Object* context, std::string_view format, fmt::format_args args) override;
    void LogException(const std::exception_ptr& exception, const Object* context) override;

private:
    std::shared_ptr<ILogHandler> handler_;
    bool enabled_ = true;
    LogType filter_ = LogType::Log;
};

class Debug {
public:
    // The logger behind every function below. Safe to call from any thread.
    static std::shared_ptr<ILogger> logger();
    // Installs a logger (null restores the default) and returns the previous one.
    static std::shared_ptr<ILogger> SetLogger(std::shared_ptr<ILogger> logger);
    static std::shared_ptr<ILogHandler> defaultHandler();

    static void Log(std::string_view message, const Object* context = nullptr);
    static void LogWarning(std::string_view message, const Object* context = nullptr);
    static void LogError(std::string_view message, const Object* context = nullptr);
    static void LogAssertion(std::string_view message, const Object* context = nullptr);
    static void LogException(const std::exception_ptr& exception, const Object* context = nullptr);
    static void LogException(const std::exception& exception, const Object* context = nullptr);
    // Logs an assert when the condition is false.
    static void Assert(bool condition, std::string_view message = "Assertion failed");
    template <class... Args>
    static void LogFormat(LogType type, std::string_view format, const Args&... args) {
        logger()->LogFormat(type, nullptr, format, fmt::make_format_args(args...));
    }

    // (text, stack trace, type), raised on the thread that logged.
    static Event<const std::string&, const std::string&, LogType> logMessageReceivedThreaded;
};

}  // namespace engine
