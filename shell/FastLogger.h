#pragma once
// The engine's logger once EngineWrapper::Setup has run: an on/off switch and a type filter in front of
// the engine's raw writers, asking for no stack trace. Given another handler, it passes messages on as
// format and arguments instead. Safe to use from any thread.
#include <atomic>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Debug.h"

namespace zanvel {

class FastLogger final : public engine::ILogger {
public:
    static constexpr std::string_view plainFormat = "{0}";
    static constexpr std::string_view taggedFormat = "{0}: {1}";

    // The handler messages go to; null means this logger itself (straight to the raw writers).
    std::shared_ptr<engine::ILogHandler> logHandler() const { return handler_.load(); }
    // Installs a handler (null: this logger itself). When warnings pass, the new handler is told that
    // it costs speed.
    void SetLogHandler(std::shared_ptr<engine::ILogHandler> handler);
    bool logEnabled() const { return enabled_; }
    void SetLogEnabled(bool enabled) { enabled_ = enabled; }
    engine::LogType filterLogType() const { return typeFilter_; }
    void SetFilterLogType(engine::LogType type) { typeFilter_ = type; }
    engine::StackTraceOption traceOption() const { return traceOption_; }
    void SetTraceOption(engine::StackTraceOption option) { traceOption_ = option; }
    // Exceptions always pass; other types when their number is at most the filter's.
    bool IsLogTypeAllowed(engine::LogType type) const;

    void Log(engine::LogType type, std::string_view message, const engine::Object* context = nullptr) override;
    void Log(engine::LogType type, std::string_view tag, std::string_view message,
             const engine::Object* context) override;
    void LogFormat(engine::LogType type, const engine::Object* context, std::string_view format,
                   fmt::format_args args) override;
    void LogException(const std::exception_ptr& exception, const engine::Object* context) override;

    // A message's text: "Null" for a missing text (a view without data), the text itself otherwise.
    static std::string_view ToText(std::string_view message);

private:
    std::atomic<std::shared_ptr<engine::ILogHandler>> handler_;
    std::atomic<bool> enabled_{true};
    std::atomic<engine::LogType> typeFilter_{engine::LogType::Log};
    std::atomic<engine::StackTraceOption> traceOption_{engine::StackTraceOption::None};
};

}  // namespace zanvel
