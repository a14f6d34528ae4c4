/*
 * Checks the logger on both of its routes: straight to the engine's log event, and through a
 * handler set by the caller. EngineMessages listens to the event and keeps the messages of its own
 * test, while RecordingHandler stands in as the custom handler and notes what it is given. The
 * first test covers the type filter, the on/off switch and bad formats; the second covers the
 * arguments a handler receives and the notice it gets when it is set.
 */
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "shell/FastLogger.h"

using engine::LogType;
using zanvel::FastLogger;

namespace {

struct Message {
    std::string text;
    std::string stackTrace;
    LogType type;
    // Lets the tests compare text, stack trace and type in one EXPECT_EQ.
    bool operator==(const Message&) const = default;
};

// What reaches the engine's raw writers, for messages that carry the marker.
class EngineMessages {
public:
    // The event is shared by the whole process, so a marker in the text separates this test's
    // messages from others.
    explicit EngineMessages(std::string marker) : marker_(std::move(marker)) {
        token_ = engine::Debug::logMessageReceivedThreaded.Add(
            [this](const std::string& text, const std::string& stackTrace, LogType type) {
                // Read without the lock, which is fine because the marker does not change after
                // construction.
                if (text.find(marker_) == std::string::npos) return;
                std::lock_guard lock(mutex_);
                messages_.push_back({text, stackTrace, type});
            });
    }
    // The callback holds a pointer to this object, so it must be removed before the members go
    // away.
    ~EngineMessages() { engine::Debug::logMessageReceivedThreaded.Remove(token_); }
    std::vector<Message> messages() {
        std::lock_guard lock(mutex_);
        return messages_;
    }

private:
    std::string marker_;
    std::mutex mutex_;
    std::vector<Message> messages_;
    engine::Event<const std::string&, const std::string&, LogType>::Token token_ = 0;
};

class RecordingHandler final : public engine::ILogHandler {
public:
    void LogFormat(LogType type, const engine::Object*, std::string_view format, fmt::format_args args) override {
        // Formats at once, because format_args only refers to the caller's arguments and must not
        // be kept after the call. The raw format is noted beside the result to show that the
        // logger passed it on unformatted.
        calls.push_back(fmt::format("{} {} -> {}", engine::LogTypeName(type), format, fmt::vformat(format, args)));
    }
    void LogException(const std::exception_ptr&, const engine::Object*) override { calls.push_back("exception"); }
    std::vector<std::string> calls;
};

}  // namespace

TEST(FastLogger, FiltersByTypeAndWritesWithoutStackTraces) {
    EngineMessages seen("fl1");
    FastLogger logger;
    // With this filter the first message below is dropped, while the warning, the assert, the
    // errors and the exception pass.
    logger.SetFilterLogType(LogType::Warning);
    logger.Log(LogType::Log, "fl1 plain");
    logger.Log(LogType::Warning, "fl1 warning");
    logger.Log(LogType::Assert, "fl1 assert");
    logger.LogError("Tag", "fl1 error");
    logger.LogFormat(LogType::Error, nullptr, "fl1 {0}+{1}", fmt::make_format_args(1, 2));
    // Index 2 does not exist with one argument. The logger must write the raw format with a note
    // and not throw.
    logger.LogFormat(LogType::Error, nullptr, "fl1 {2}", fmt::make_format_args(1));
    logger.LogException(std::make_exception_ptr(std::runtime_error("fl1 thrown")), nullptr);
    // The switch stops exceptions and errors alike, so the two calls after it add nothing to the
    // six expected messages.
    logger.SetLogEnabled(false);
    logger.LogException(std::make_exception_ptr(std::runtime_error("fl1 dropped")), nullptr);
    logger.LogError("Tag", "fl1 dropped");

    const auto messages = seen.messages();
    ASSERT_EQ(messages.size(), 6u);
    EXPECT_EQ(messages[0], (Message{"fl1 warning", "", LogType::Warning}));
    EXPECT_EQ(messages[1], (Message{"fl1 assert", "", LogType::Assert}));
    EXPECT_EQ(messages[2], (Message{"Tag: fl1 error", "", LogType::Error}));
    EXPECT_EQ(messages[3], (Message{"fl1 1+2", "", LogType::Error}));
    EXPECT_TRUE(messages[4].text.starts_with("fl1 {2} (bad log format")) << messages[4].text;
    EXPECT_EQ(messages[5].type, LogType::Exception);
    EXPECT_NE(messages[5].text.find("fl1 thrown"), std::string::npos);
    // A default string_view has a null data pointer and is shown as a word instead of an empty
    // text.
    EXPECT_EQ(FastLogger::ToText(std::string_view()), "Null");
}

TEST(FastLogger, AnotherHandlerGetsFormatsAndArguments) {
    FastLogger logger;
    auto handler = std::make_shared<RecordingHandler>();
    // Setting the handler already sends it the warning about performance, which is why that is the
    // first recorded call.
    logger.SetLogHandler(handler);
    logger.Log(LogType::Log, "x");
    logger.LogWarning("Net", "y");
    logger.LogFormat(LogType::Log, nullptr, "{0}!", fmt::make_format_args(3));
    // The exception is an int and not a std::exception, and it still has to reach the handler.
    logger.LogException(std::make_exception_ptr(1), nullptr);
    EXPECT_EQ(handler->calls,
              (std::vector<std::string>{
                  "Warning {0}: {1} -> FastLogger: Performance will be degraded by using a custom log handler",
                  "Log {0} -> x", "Warning {0}: {1} -> Net: y", "Log {0}! -> 3!", "exception"}));

    // The notice is a warning, so it is not given when warnings do not pass.
    logger.SetFilterLogType(LogType::Error);
    auto quiet = std::make_shared<RecordingHandler>();
    logger.SetLogHandler(quiet);
    EXPECT_TRUE(quiet->calls.empty());
}
