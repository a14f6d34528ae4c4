/*
 * Carries a log call from Debug to the current logger, which may drop it, then to a handler that
 * formats the text, and on to Write, which prints it and raises the event. Exceptions take a
 * parallel path with no format string and no type filter. The logger sits in an atomic shared_ptr,
 * so a call in progress keeps its logger alive while another thread swaps it.
 */
#include "engine/Debug.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <execinfo.h>
#include <mutex>
#include <typeinfo>

namespace engine {

Event<const std::string&, const std::string&, LogType> Debug::logMessageReceivedThreaded;

const char* LogTypeName(LogType type) {
    switch (type) {
        case LogType::Error: return "Error";
        case LogType::Assert: return "Assert";
        case LogType::Warning: return "Warning";
        case LogType::Log: return "Log";
        case LogType::Exception: return "Exception";
    }
    return "Log";
}

namespace {

std::mutex& OutputMutex() {
    static std::mutex mutex;
    return mutex;
}

std::string CaptureStackTrace() {
    void* frames[48];
    const int count = ::backtrace(frames, 48);
    char** symbols = ::backtrace_symbols(frames, count);
    std::string trace;
    if (symbols == nullptr) return trace;
    for (int i = 2; i < count; ++i) {  // skip the writer itself
        trace += symbols[i];
        trace += '\n';
    }
    // backtrace_symbols allocates the array and its strings as one block, so a single free
    // releases both.
    std::free(symbols);
    return trace;
}

// Turns a type name such as "St13runtime_error" into "std::runtime_error". When demangling fails
// the name is kept as given, and free accepts the null buffer.
std::string Demangle(const char* name) {
    int status = 0;
    char* readable = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string result = status == 0 && readable != nullptr ? readable : name;
    std::free(readable);
    return result;
}

bool IsErrorType(LogType type) { return type == LogType::Error || type == LogType::Assert || type == LogType::Exception; }

void Write(LogType type, const std::string& text, const std::string& stackTrace) {
    {
        // Held over the text, newline and trace, so that messages from several threads do not mix.
        std::lock_guard lock(OutputMutex());
        FILE* out = IsErrorType(type) ? stderr : stdout;
        std::fwrite(text.data(), 1, text.size(), out);
        std::fputc('\n', out);
        if (!stackTrace.empty()) std::fwrite(stackTrace.data(), 1, stackTrace.size(), out);
        std::fflush(out);
    }
    // Raised after the lock is released: the mutex is not recursive, so a listener that logs would
    // otherwise deadlock here.
    Debug::logMessageReceivedThreaded.Raise(text, stackTrace, type);
}

// An exception logged by reference, already described.
class DescribedException : public std::exception {
public:
    explicit DescribedException(std::string text) : text_(std::move(text)) {}
    const char* what() const noexcept override { return text_.c_str(); }

private:
    std::string text_;
};

// Makes a new Logger each time, switched on and with its filter at Log, over the one shared
// default handler.
std::shared_ptr<ILogger> MakeDefaultLogger() { return std::make_shared<Logger>(Debug::defaultHandler()); }

std::atomic<std::shared_ptr<ILogger>>& LoggerSlot() {
    static std::atomic<std::shared_ptr<ILogger>> slot{MakeDefaultLogger()};
    return slot;
}

}  // namespace

void DebugLogHandler::RawLog(LogType type, StackTraceOption option, std::string_view text, const Object*) {
    const bool withTrace = option == StackTraceOption::Default && (type == LogType::Error || type == LogType::Assert);
    Write(type, std::string(text), withTrace ? CaptureStackTrace() : std::string());
}

std::string DebugLogHandler::DescribeException(const std::exception_ptr& exception) {
    // Has to come first, since rethrow_exception requires a non-null pointer.
    if (!exception) return "Null";
    try {
        std::rethrow_exception(exception);
    } catch (const DescribedException& e) {
        // Caught ahead of its base std::exception: the text already starts with the original type
        // name, and the next branch would put DescribedException in front of it.
        return e.what();
    } catch (const std::exception& e) {
        return Demangle(typeid(e).name()) + ": " + e.what();
    } catch (...) {
        // Reached by a thrown value with no what(), so the type stands alone: throwing 5 gives
        // "int".
        const std::type_info* type = abi::__cxa_current_exception_type();
        return type ? Demangle(type->name()) : std::string("unknown exception");
    }
}

void DebugLogHandler::RawLogException(const std::exception_ptr& exception, const Object*) {
    Write(LogType::Exception, DescribeException(exception), std::string());
}

void DebugLogHandler::LogFormat(LogType type, const Object* context, std::string_view format, fmt::format_args args) {
    std::string text;
    try {
        text = fmt::vformat(format, args);
    } catch (const fmt::format_error& e) {
        // A bad format string still gets logged, unformatted and with the reason, instead of
        // throwing into the code that logged.
        text = fmt::format("{} (bad log format: {})", format, e.what());
    }
    RawLog(type, StackTraceOption::Default, text, context);
}

void DebugLogHandler::LogException(const std::exception_ptr& exception, const Object* context) {
    RawLogException(exception, context);
}

bool Logger::IsLogTypeAllowed(LogType type) const {
    // With the filter at Warning (2), Error (0), Assert (1) and Warning pass and Log (3) does not.
    // Exception (4) would fail the comparison, hence its own test.
    return type == LogType::Exception || static_cast<int>(type) <= static_cast<int>(filter_);
}

void Logger::Log(LogType type, std::string_view message, const Object* context) {
    if (!enabled_ || !IsLogTypeAllowed(type)) return;
    // The message goes in as an argument, not as the format, so braces in it are printed as they
    // are.
    handler_->LogFormat(type, context, "{0}", fmt::make_format_args(message));
}

void Logger::Log(LogType type, std::string_view tag, std::string_view message, const Object* context) {
    if (!enabled_ || !IsLogTypeAllowed(type)) return;
    handler_->LogFormat(type, context, "{0}: {1}", fmt::make_format_args(tag, message));
}

void Logger::LogFormat(LogType type, const Object* context, std::string_view format, fmt::format_args args) {
    if (!enabled_ || !IsLogTypeAllowed(type)) return;
    handler_->LogFormat(type, context, format, args);
}

void Logger::LogException(const std::exception_ptr& exception, const Object* context) {
    // Only the on/off switch can hold back an exception.
    if (!enabled_) return;
    handler_->LogException(exception, context);
}

std::shared_ptr<ILogHandler> Debug::defaultHandler() {
    static const std::shared_ptr<ILogHandler> handler = std::make_shared<DebugLogHandler>();
    return handler;
}

std::shared_ptr<ILogger> Debug::logger() { return LoggerSlot().load(); }

std::shared_ptr<ILogger> Debug::SetLogger(std::shared_ptr<ILogger> logger) {
    // The exchange is one atomic step, so of two threads installing loggers at once, each gets
    // back the one it actually replaced.
    return LoggerSlot().exchange(logger ? std::move(logger) : MakeDefaultLogger());
}

void Debug::Log(std::string_view message, const Object* context) { logger()->Log(LogType::Log, message, context); }
void Debug::LogWarning(std::string_view message, const Object* context) {
    logger()->Log(LogType::Warning, message, context);
}
void Debug::LogError(std::string_view message, const Object* context) {
    logger()->Log(LogType::Error, message, context);
}
void Debug::LogAssertion(std::string_view message, const Object* context) {
    logger()->Log(LogType::Assert, message, context);
}
void Debug::LogException(const std::exception_ptr& exception, const Object* context) {
    logger()->LogException(exception, context);
}
// Only the type name and message survive: a handler that rethrows the pointer gets a
// DescribedException, not the caller's type.
void Debug::LogException(const std::exception& exception, const Object* context) {
    // The caller's object cannot be copied with its dynamic type; carry its description instead.
    logger()->LogException(std::make_exception_ptr(DescribedException(Demangle(typeid(exception).name()) + ": " +
                                                                      exception.what())),
                           context);
}
// A failed condition is only logged; control returns to the caller, which carries on.
void Debug::Assert(bool condition, std::string_view message) {
    if (!condition) LogAssertion(message);
}

}  // namespace engine
