/*
 * Filters engine log calls and sends what passes either to a custom handler or, as finished text,
 * to the raw writers. The settings are atomics, and each call loads the handler once, so the
 * shared pointer keeps it alive even if another thread replaces it meanwhile.
 */
#include "shell/FastLogger.h"

#include <fmt/format.h>

#include "shell/EngineWrapper.h"

namespace zanvel {

std::string_view FastLogger::ToText(std::string_view message) {
    // Only a view with a null data pointer counts as missing; an empty text stays empty.
    return message.data() == nullptr ? std::string_view("Null") : message;
}

bool FastLogger::IsLogTypeAllowed(engine::LogType type) const {
    return type == engine::LogType::Exception || static_cast<int>(type) <= static_cast<int>(typeFilter_.load());
}

void FastLogger::SetLogHandler(std::shared_ptr<engine::ILogHandler> handler) {
    handler_ = std::move(handler);
    // The handler is stored first, so this warning already travels through it.
    Log(engine::LogType::Warning, "FastLogger", "Performance will be degraded by using a custom log handler",
        nullptr);
}

void FastLogger::Log(engine::LogType type, std::string_view message, const engine::Object* context) {
    if (!enabled_ || !IsLogTypeAllowed(type)) return;
    const std::string_view text = ToText(message);
    if (const auto handler = handler_.load())
        handler->LogFormat(type, context, plainFormat, fmt::make_format_args(text));
    else
        EngineWrapper::RawLog(type, traceOption_, text, context);
}

void FastLogger::Log(engine::LogType type, std::string_view tag, std::string_view message,
                     const engine::Object* context) {
    if (!enabled_ || !IsLogTypeAllowed(type)) return;
    const std::string_view text = ToText(message);
    if (const auto handler = handler_.load()) {
        handler->LogFormat(type, context, taggedFormat, fmt::make_format_args(tag, text));
        return;
    }
    // The parts are joined without a format string, so braces in the tag or message come out
    // unchanged.
    fmt::memory_buffer joined;
    joined.append(tag);
    joined.append(std::string_view(": "));
    joined.append(text);
    EngineWrapper::RawLog(type, traceOption_, std::string_view(joined.data(), joined.size()), context);
}

void FastLogger::LogFormat(engine::LogType type, const engine::Object* context, std::string_view format,
                           fmt::format_args args) {
    if (!enabled_ || !IsLogTypeAllowed(type)) return;
    if (const auto handler = handler_.load()) {
        // The handler gets the format and arguments unrendered and does its own formatting.
        handler->LogFormat(type, context, format, args);
        return;
    }
    fmt::memory_buffer text;
    try {
        // "{} {}" with one argument throws here, possibly after part of the text was written;
        // hence the clear before the fallback.
        fmt::vformat_to(fmt::appender(text), format, args);
    } catch (const fmt::format_error& e) {
        // A format that does not fit its arguments still shows what was meant.
        text.clear();
        fmt::format_to(fmt::appender(text), "{} (bad log format: {})", format, e.what());
    }
    EngineWrapper::RawLog(type, traceOption_, std::string_view(text.data(), text.size()), context);
}

void FastLogger::LogException(const std::exception_ptr& exception, const engine::Object* context) {
    // The type filter is not asked, since exceptions pass it anyway; only the on/off switch stops
    // them.
    if (!enabled_) return;
    if (const auto handler = handler_.load())
        handler->LogException(exception, context);
    else
        EngineWrapper::RawLogException(exception, context);
}

}  // namespace zanvel
