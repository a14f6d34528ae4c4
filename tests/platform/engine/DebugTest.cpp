/*
 * Logs through the static Debug calls and checks what comes out at the threaded log event: the
 * text, the type and the logging thread. The fixture subscribes a recorder before a test and the
 * tests then read the recorded list. A message passes through the installed logger first, and the
 * default handler behind it raises the event, so a logger that does not forward leaves the list
 * empty. The subscription and the logger are both static state, so the fixture undoes both after a
 * test.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <stdexcept>
#include <thread>
#include <tuple>
#include <vector>

#include "engine/Debug.h"

namespace {

using engine::Debug;
using engine::LogType;

// The handler runs on whichever thread logs, so the list is filled under the mutex. The tests read
// it without the lock, which holds only because a worker has been joined by then.
struct Received {
    std::mutex mutex;
    std::vector<std::tuple<std::string, LogType, std::thread::id>> messages;
};

class EngineLog : public ::testing::Test {
protected:
    void SetUp() override {
        // The handler captures this, so it has to be removed by its token before the fixture is
        // destroyed.
        token = Debug::logMessageReceivedThreaded.Add([this](const std::string& text, const std::string&, LogType type) {
            std::lock_guard lock(received.mutex);
            received.messages.emplace_back(text, type, std::this_thread::get_id());
        });
    }
    void TearDown() override {
        Debug::logMessageReceivedThreaded.Remove(token);
        // A logger that a test installed would otherwise stay in place for the next one.
        Debug::SetLogger(nullptr);
    }
    Received received;
    engine::Event<const std::string&, const std::string&, LogType>::Token token = 0;
};

TEST_F(EngineLog, EveryMessageReachesTheEventOnTheLoggingThread) {
    Debug::Log("plain");
    Debug::LogWarning("careful");
    Debug::LogFormat(LogType::Error, "{0} of {1}", 3, "five");
    Debug::LogException(std::runtime_error("broken"));
    std::thread::id worker;
    // The join comes before the checks, so both the worker's id and its message are complete when
    // they are read.
    std::thread([&] {
        worker = std::this_thread::get_id();
        Debug::Log("from a worker");
    }).join();
    ASSERT_EQ(received.messages.size(), 5u);
    EXPECT_EQ(received.messages[0], std::make_tuple(std::string("plain"), LogType::Log, std::this_thread::get_id()));
    EXPECT_EQ(std::get<1>(received.messages[1]), LogType::Warning);
    EXPECT_EQ(std::get<0>(received.messages[2]), "3 of five");
    // An exception is logged as its type name, a colon and its what() text.
    EXPECT_EQ(std::get<0>(received.messages[3]), "std::runtime_error: broken");
    EXPECT_EQ(std::get<1>(received.messages[3]), LogType::Exception);
    EXPECT_EQ(std::get<2>(received.messages[4]), worker);
}

TEST_F(EngineLog, TheDefaultFilterAndABadFormatDoNotLoseMessages) {
    // The filter sits in this logger, in front of the default handler, so a plain Log is stopped
    // before the event while warnings and exceptions pass.
    auto logger = std::make_shared<engine::Logger>(Debug::defaultHandler());
    logger->SetFilterLogType(LogType::Warning);
    Debug::SetLogger(logger);
    Debug::Log("dropped");
    Debug::LogWarning("kept");
    Debug::LogException(std::make_exception_ptr(std::logic_error("always")));
    // One argument for two placeholders: the call must not throw, and the message that arrives
    // still holds the format string.
    Debug::LogFormat(LogType::Error, "{0} {1}", "only one");
    ASSERT_EQ(received.messages.size(), 3u);
    EXPECT_EQ(std::get<0>(received.messages[0]), "kept");
    EXPECT_EQ(std::get<1>(received.messages[1]), LogType::Exception);
    EXPECT_NE(std::get<0>(received.messages[2]).find("{0} {1}"), std::string::npos);
}

// A logger of the game's own that takes every engine log call.
struct Capturing : engine::ILogger {
    std::vector<std::string> lines;
    void Log(LogType type, std::string_view message, const engine::Object*) override {
        lines.push_back(std::string(engine::LogTypeName(type)) + " " + std::string(message));
    }
    void Log(LogType type, std::string_view tag, std::string_view message, const engine::Object*) override {
        lines.push_back(std::string(engine::LogTypeName(type)) + " " + std::string(tag) + ": " + std::string(message));
    }
    void LogFormat(LogType type, const engine::Object*, std::string_view format, fmt::format_args args) override {
        lines.push_back(std::string(engine::LogTypeName(type)) + " " + fmt::vformat(format, args));
    }
    void LogException(const std::exception_ptr& e, const engine::Object*) override {
        lines.push_back("Exception " + engine::DebugLogHandler::DescribeException(e));
    }
};

TEST_F(EngineLog, AReplacedLoggerTakesEveryCall) {
    auto capturing = std::make_shared<Capturing>();
    Debug::SetLogger(capturing);
    Debug::Log("a");
    Debug::LogAssertion("b");
    // The tagged overload is reached through logger(), which hands back the installed logger.
    Debug::logger()->LogWarning("Tag", "c");
    Debug::LogException(std::runtime_error("d"));
    EXPECT_EQ(capturing->lines, (std::vector<std::string>{"Log a", "Assert b", "Warning Tag: c",
                                                          "Exception std::runtime_error: d"}));
    EXPECT_TRUE(received.messages.empty());  // nothing reached the default writers
    // RawLog goes straight to the default writers, so it reaches the event although the capturing
    // logger is still installed.
    engine::DebugLogHandler::RawLog(LogType::Error, engine::StackTraceOption::None, "raw", nullptr);
    ASSERT_EQ(received.messages.size(), 1u);
    EXPECT_EQ(std::get<0>(received.messages[0]), "raw");
}

}  // namespace
