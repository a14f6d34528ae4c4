/*
 * Checks that the session log file holds what was logged, whole and in order, even when the
 * process ends abruptly. Some tests start a session in this process, log through the engine's log
 * and the core Log, flush and read the file. The tests of process exit start this program again
 * through RunChild; the Run test at the end acts as that child, picks its scenario from the
 * environment, and its parent then reads the file left in a temporary data folder. A gate provider
 * holds the child's log queue until the exit begins, so the lines can reach the file only during
 * the exit.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <stdexcept>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "StrikeCore/DefaultLogFormatter.h"
#include "StrikeCore/DelegateFilter.h"
#include "StrikeCore/Log.h"
#include "StrikeCore/TextFile.h"
#include "charts/TextPattern.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "shell/EngineWrapper.h"
#include "shell/GameLogManager.h"
#include "tests/support/TestEnvironment.h"

using namespace std::chrono_literals;
using StrikeCore::Log;
using zanvel::GameLogManager;

namespace {

// A whole-line pattern; groups are named.
class LinePattern {
public:
    // The non-capturing group keeps an alternation in the pattern inside the two anchors. The
    // matcher is built from the pattern, so pattern_ must be declared before matcher_.
    explicit LinePattern(const std::string& pattern) : pattern_("^(?:" + pattern + ")$"), matcher_(pattern_) {}
    bool Matches(std::string_view line) { return matcher_.Match(line, 0); }
    // Valid only after Matches has returned true, since it reads the group of that last match.
    int Number(const char* group) const { return std::stoi(std::string(*matcher_.Group(pattern_.GroupNumbers(group)))); }

private:
    zanvel::TextPattern pattern_;
    zanvel::TextMatcher matcher_;
};

// Splits at line feeds: "a\nb\n" gives two lines with no empty one after them, and an empty file
// gives none.
std::vector<std::string> Lines(const std::filesystem::path& path) {
    std::vector<std::string> lines;
    const std::string text = StrikeCore::TextFile::ReadAllText(path);
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));  // a line without its end: cut short
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Returns an empty path when no session file could be opened, so callers check it before reading.
std::filesystem::path StartSession() {
    zanvel::EngineWrapper::Setup();
    GameLogManager::StartSessionLog();
    return GameLogManager::GetSessionFilePath();
}

bool Contains(const std::vector<std::string>& lines, const std::vector<std::string>& run) {
    // The lines of the run must follow each other directly; a line from elsewhere in between makes
    // this false.
    return std::search(lines.begin(), lines.end(), run.begin(), run.end()) != lines.end();
}

// "[Log] [2024-03-05T14:07:09.042+01:00] [/path/GameLogManagerTest.cpp:88:TestBody] [Info] text"
std::string LogRecordLine(const std::string& engineType, const std::string& level, const std::string& message) {
    // The result is a pattern, so level and message are taken as pattern text and brackets in them
    // must be escaped by the caller. An empty engineType leaves out the first bracket, as for
    // errors, whose record stands inside a block of its own.
    return (engineType.empty() ? "" : "\\[" + engineType + "\\] ") +
           "\\[\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}[+-]\\d\\d:\\d\\d\\] "
           "\\[[^\\]]*GameLogManagerTest\\.cpp:\\d+:[A-Za-z_]+\\] \\[" +
           level + "\\] " + message;
}

// Records from `threads` threads, `perThread` each, whose lines end in "<prefix> <thread> <index>": all
// there, in order per thread, and no line holds more than one message.
void ExpectEveryThreadsLinesInOrder(const std::vector<std::string>& lines, const std::string& prefix, int threads,
                                    int perThread) {
    LinePattern pattern(".* " + prefix + " (?<thread>\\d+) (?<index>\\d+)");
    // next[t] is the index expected from thread t's next line.
    std::vector<int> next(static_cast<std::size_t>(threads), 0);
    for (const std::string& line : lines) {
        // The file also holds the header and other messages, which do not count here.
        if (line.find(prefix + " ") == std::string::npos) continue;
        ASSERT_TRUE(pattern.Matches(line)) << line;
        // The leading ".*" of the pattern would also accept two messages run together, so the
        // first and the last place of the prefix must be the same.
        ASSERT_EQ(line.find(prefix + " "), line.rfind(prefix + " ")) << "two messages in one line: " << line;
        const int thread = pattern.Number("thread");
        ASSERT_TRUE(thread >= 0 && thread < threads) << line;
        // A lost, repeated or swapped line shows up here: after 0 and 1 the entry is 2, so a
        // following 3 fails.
        EXPECT_EQ(pattern.Number("index"), next[static_cast<std::size_t>(thread)]++) << line;
    }
    // Catches lines missing at the end of a thread's run, which leave no gap for the loop above to
    // notice.
    for (int t = 0; t < threads; ++t) EXPECT_EQ(next[static_cast<std::size_t>(t)], perThread) << "thread " << t;
}

// Runs this test program again as the child scenario `scenario`, with `dataDir` as its data folder;
// returns its exit status, 128 + the signal that ended it, or -1 when it did not end within a minute.
int RunChild(const std::string& scenario, const std::filesystem::path& dataDir) {
    // The filter names the child test alone, and the two variables tell it which scenario to play
    // and where to keep its data.
    return testsupport::RunTestInChildProcess("GameLogManagerChild.Run",
                                              {"ZANVEL_LOG_CHILD=" + scenario, "ZANVEL_LOG_CHILD_DATA=" + dataDir.string()})
        .status;
}

std::filesystem::path OnlySessionFile(const std::filesystem::path& dataDir) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir / "Logs")) files.push_back(entry.path());
    // EXPECT, because ASSERT cannot be used in a function that returns a value; the next line
    // therefore handles an empty list.
    EXPECT_EQ(files.size(), 1u);
    return files.empty() ? std::filesystem::path() : files.front();
}

void ExpectHeader(const std::vector<std::string>& lines, const std::vector<std::string>& parameters) {
    // Eleven is the shortest header: nine fixed lines, the closing rule and the blank line after
    // it.
    ASSERT_GE(lines.size(), 11u);
    EXPECT_TRUE(LinePattern("Log ID: -?\\d+").Matches(lines[0])) << lines[0];
    EXPECT_EQ(lines[1], " ");
    EXPECT_EQ(lines[2], "----Info----");
    EXPECT_EQ(lines[3], "Game Version: " + engine::Application::version());
    // The label with its trailing space is 18 characters long, so a longer line has a name behind
    // it.
    EXPECT_TRUE(lines[4].starts_with("Operating System: ") && lines[4].size() > 18) << lines[4];
    EXPECT_TRUE(LinePattern("CPU: .*, Count: [1-9]\\d*, Frequency: \\d+ MHz").Matches(lines[5])) << lines[5];
    EXPECT_TRUE(LinePattern("GPU: .*, Driver Version: .*, VRAM: \\d+ MBs").Matches(lines[6])) << lines[6];
    EXPECT_TRUE(LinePattern("RAM: [1-9]\\d* MBs").Matches(lines[7])) << lines[7];
    EXPECT_TRUE(lines[8].starts_with("Renderer: ")) << lines[8];
    std::size_t next = 9;
    if (!parameters.empty()) {
        EXPECT_EQ(lines[next++], "Startup Parameters:");
        for (const std::string& parameter : parameters) EXPECT_EQ(lines[next++], parameter);
    }
    EXPECT_EQ(lines[next], "------------");
    EXPECT_EQ(lines[next + 1], " ");
    // Counts over the whole file, so the heading may not turn up a second time further down, nor
    // at all without parameters.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Startup Parameters:"), parameters.empty() ? 0 : 1);
}

// Holds Log's drain on its one record until the process exits, so everything logged after it is still
// queued when the exit begins.
class ExitGate final : public StrikeCore::ILogProvider {
public:
    // Setting entered tells the child that the drain now stands in this call; it returns only once
    // an exit or terminate step sets released.
    void WriteLog(const StrikeCore::LogTextBuilder&, const StrikeCore::LogEntry&) override {
        entered = true;
        while (!released) std::this_thread::sleep_for(1ms);
    }
    // Atomic, because the flags are set and read on different threads.
    static inline std::atomic<bool> entered{false};
    static inline std::atomic<bool> released{false};
};

constexpr int ChildThreads = 4, ChildLinesPerThread = 1000;

enum class ChildEnd { Return, ExitFromThread, UncaughtException };

// The child's run: the start-up steps, a held drain, four threads logging, then the end it is given.
void RunLoggingChild(ChildEnd end) {
    zanvel::EngineWrapper::Setup();
    // Functions given to atexit run in reverse order and a new terminate handler replaces the
    // earlier one, so this must come first for the two hooks below to run ahead of it. If the gate
    // opened later, the final flush would wait for a drain that is still held.
    GameLogManager::InitLogManager();
    // Both run before the session log's own steps at exit and at a fatal error.
    std::atexit([] { ExitGate::released = true; });
    // Static, so that the lambda can use it without a capture; a lambda with captures could not
    // become a plain function pointer. The handler opens the gate and then hands over to the one
    // it replaced.
    static std::terminate_handler sessionTerminate = std::set_terminate([] {
        ExitGate::released = true;
        sessionTerminate();
    });
    GameLogManager::StartSessionLog();
    // The filter lets only the "gate" record through to ExitGate. Other records do not visit it,
    // but they queue up behind the one it holds.
    Log::AddLogProvider(std::make_shared<StrikeCore::DelegateFilter>(
                            [](const StrikeCore::LogEntry& entry) { return entry.Tag == "gate"; }),
                        std::make_shared<StrikeCore::DefaultLogFormatter>(), std::make_shared<ExitGate>());
    // The loop after this waits until the drain is really held. Without it, the threads' lines
    // could be written before the exit and the test would prove nothing.
    Log::LogInfo("gate", "holding the drain");
    while (!ExitGate::entered) std::this_thread::sleep_for(1ms);

    // Counts the threads that have logged their last line.
    std::atomic<int> done{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < ChildThreads; ++t) {
        threads.emplace_back([t, &done, end] {
            for (int i = 0; i < ChildLinesPerThread; ++i) Log::LogFormatInfo("child {0} {1}", t, i);
            ++done;
            // Thread 0 alone ends the process, and only in the two scenarios that ask for it. It
            // first waits for the others, so all 4000 lines are logged before the end and the
            // parent can demand each of them.
            if (t != 0 || end == ChildEnd::Return) return;
            while (done < ChildThreads) std::this_thread::sleep_for(1ms);
            // Runs the exit steps on this worker while the main thread is still waiting in join.
            if (end == ChildEnd::ExitFromThread) std::exit(7);
            throw std::runtime_error("fatal in worker");  // leaves the thread: the process terminates
        });
    }
    // Completes only for ChildEnd::Return; then the test returns and the process ends through
    // main.
    for (std::thread& thread : threads) thread.join();
}

}  // namespace

TEST(GameLogManager, SessionFileNamesUseTheTwelveHourClock) {
    // Hours 0 and 12 both become 12, and the name has no morning or afternoon mark, so two
    // sessions twelve hours apart get the same name.
    const std::pair<int, std::string> cases[] = {
        {14, "Session-2024-3-5_02-07-09.log"},
        {9, "Session-2024-3-5_09-07-09.log"},
        {0, "Session-2024-3-5_12-07-09.log"},
        {12, "Session-2024-3-5_12-07-09.log"},
        {23, "Session-2024-3-5_11-07-09.log"},
    };
    for (const auto& [hour, name] : cases) {
        std::tm time{};
        // tm counts years from 1900 and months from 0, so 124 and 2 stand for March 2024.
        time.tm_year = 124;
        time.tm_mon = 2;
        time.tm_mday = 5;
        time.tm_hour = hour;
        time.tm_min = 7;
        time.tm_sec = 9;
        EXPECT_EQ(GameLogManager::SessionFileName(time), name) << hour;
    }
}

TEST(GameLogManager, ASessionNeverOverwritesAnEarlierOne) {
    testsupport::TempDir dir("sessions");
    const std::string name = "Session-2024-3-5_02-07-09.log";
    std::ofstream(dir / name) << "the 02:07 run\n";
    std::ofstream(dir / "Session-2024-3-5_02-07-09_2.log") << "the 14:07 run\n";

    // The plain name and the one with "_2" are taken, so the next free number is 3.
    GameLogManager::SessionFile created = GameLogManager::CreateSessionFile(dir.path(), name);
    created.file.Write("third\n");
    EXPECT_EQ(created.path, dir / "Session-2024-3-5_02-07-09_3.log");
    // Both earlier files must keep their text, so the new file may not be opened over either of
    // them on the way to a free name.
    EXPECT_EQ(StrikeCore::TextFile::ReadAllText(dir / name), "the 02:07 run\n");
    EXPECT_EQ(StrikeCore::TextFile::ReadAllText(dir / "Session-2024-3-5_02-07-09_2.log"), "the 14:07 run\n");
    EXPECT_EQ(StrikeCore::TextFile::ReadAllText(created.path), "third\n");
}

TEST(GameLogManager, MessagesOfBothLogsReachTheSessionFile) {
    const std::filesystem::path path = StartSession();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.parent_path(), GameLogManager::GetLogsFolder());
    EXPECT_EQ(GameLogManager::GetLogsFolder(), std::filesystem::path(std::getenv("ZANVEL_DATA_DIR")) / "Logs");

    // Four messages go to the engine's log and four to the core Log; both must end up in the same
    // file.
    engine::Debug::Log("m1 plain");
    engine::Debug::LogWarning("m1 warning");
    engine::Debug::LogError("m1 error");
    engine::Debug::LogException(std::runtime_error("m1 thrown"));
    Log::LogInfo("m1 info");
    Log::LogWarning("m1 warn");
    Log::LogFormatError("m1 {0}", "failed");
    Log::LogDebug("Net", "m1 tagged");
    // Core records are queued, so the file may be read only after this.
    Log::Flush();

    const auto lines = Lines(path);
    EXPECT_TRUE(Contains(lines, {"[Log] m1 plain"}));
    EXPECT_TRUE(Contains(lines, {"[Warning] m1 warning"}));
    // Errors and exceptions are written as a framed block, checked as one unbroken run, while
    // plain messages and warnings take a single line.
    EXPECT_TRUE(Contains(lines, {" ", "----Error----", "m1 error", "Stacktrace: ", "----Error----", " "}));
    EXPECT_TRUE(Contains(lines, {" ", "----Exception----", "std::runtime_error: m1 thrown", "Stacktrace: ",
                                 "----Exception----", " "}));
    auto find = [&](const std::string& text) {
        LinePattern pattern(text);
        return std::find_if(lines.begin(), lines.end(), [&](const std::string& line) { return pattern.Matches(line); });
    };
    EXPECT_NE(find(LogRecordLine("Log", "Info", "m1 info")), lines.end());
    // The first bracket has the engine's type and the last one the core level: Warn arrives as
    // Warning, and Info and Debug both arrive as Log.
    EXPECT_NE(find(LogRecordLine("Warning", "Warn", "m1 warn")), lines.end());
    EXPECT_NE(find(LogRecordLine("Log", "Debug", "\\[Net\\] m1 tagged")), lines.end());
    // A core error has no type bracket, because its record is the text inside an error block. The
    // neighbouring lines checked below prove that.
    const auto error = find(LogRecordLine("", "Error", "m1 failed"));
    ASSERT_NE(error, lines.end());
    // Makes sure there are lines before the match, so that stepping back from it stays inside the
    // vector.
    ASSERT_GE(error - lines.begin(), 2);
    EXPECT_EQ(*(error - 1), "----Error----");
    EXPECT_EQ(*(error + 1), "Stacktrace: ");
}

TEST(GameLogManager, LinesOfManyThreadsAreWholeAndInOrder) {
    const std::filesystem::path path = StartSession();
    ASSERT_FALSE(path.empty());
    constexpr int threads = 8, perThread = 400;
    {
        // The jthreads join at the end of this scope, so logging is over before the flush.
        std::vector<std::jthread> workers;
        for (int t = 0; t < threads; ++t) {
            workers.emplace_back([t] {
                for (int i = 0; i < perThread; ++i) {
                    // Each thread alternates between the two logs. Order is checked for each log
                    // on its own, not between the two.
                    Log::LogFormatInfo("mt-core {0} {1}", t, i);
                    engine::Debug::Log(fmt::format("mt-engine {} {}", t, i));
                }
            });
        }
    }
    Log::Flush();
    const auto lines = Lines(path);
    ExpectEveryThreadsLinesInOrder(lines, "mt-core", threads, perThread);
    ExpectEveryThreadsLinesInOrder(lines, "mt-engine", threads, perThread);
}

TEST(GameLogManager, TheFileIsCompleteAfterANormalExit) {
    testsupport::TempDir data("child-data");
    // Status 0 also means that the child's own test passed. A failed run stops here, before its
    // file is read.
    ASSERT_EQ(RunChild("exit-normal", data.path()), 0);
    const auto lines = Lines(OnlySessionFile(data.path()));
    // The program name, first in the child's arguments, is not listed among the parameters.
    ExpectHeader(lines, {"--song", "My Song"});
    ExpectEveryThreadsLinesInOrder(lines, "child", ChildThreads, ChildLinesPerThread);
}

TEST(GameLogManager, TheFileIsCompleteAfterAnExitFromAnotherThread) {
    testsupport::TempDir data("child-data");
    // 7 is the value the worker passes to std::exit, so another status means the process ended
    // some other way.
    ASSERT_EQ(RunChild("exit-thread", data.path()), 7);
    const auto lines = Lines(OnlySessionFile(data.path()));
    ExpectHeader(lines, {});
    ExpectEveryThreadsLinesInOrder(lines, "child", ChildThreads, ChildLinesPerThread);
}

TEST(GameLogManager, TheFileIsCompleteAfterAFatalError) {
    testsupport::TempDir data("child-data");
    // An uncaught exception leads to terminate and abort, which RunChild reports as 128 plus the
    // signal number.
    ASSERT_EQ(RunChild("uncaught", data.path()), 128 + SIGABRT);
    const auto lines = Lines(OnlySessionFile(data.path()));
    ExpectEveryThreadsLinesInOrder(lines, "child", ChildThreads, ChildLinesPerThread);
    // Besides the queued lines, the fatal exception itself must have its block in the file.
    EXPECT_TRUE(Contains(lines, {" ", "----Exception----", "std::runtime_error: fatal in worker", "Stacktrace: "}));
}

TEST(GameLogManager, AnUnwritableDataFolderLeavesTheRunWithoutAFile) {
    testsupport::TempDir data("child-data");
    // A plain file stands where a folder is needed, so creating the data folder fails whatever
    // rights the user running the test has.
    std::ofstream(data / "not-a-folder") << "x";
    // The detailed checks are made inside the child; their outcome reaches this test as its exit
    // status.
    EXPECT_EQ(RunChild("unwritable", data / "not-a-folder" / "data"), 0);
}

// The child side of the tests above; it does nothing unless started by RunChild.
TEST(GameLogManagerChild, Run) {
    const char* scenario = std::getenv("ZANVEL_LOG_CHILD");
    // In a normal run of the whole program the variable is not set, so this test is skipped and
    // does not start a session.
    if (scenario == nullptr) GTEST_SKIP() << "runs only as a child process of the session log tests";
    ::setenv("ZANVEL_DATA_DIR", std::getenv("ZANVEL_LOG_CHILD_DATA"), 1);
    const std::string name = scenario;
    if (name == "exit-normal") {
        // Set before the session starts, since the header lists the arguments when the log is
        // opened.
        engine::Application::SetCommandLineArgs({"zanvel", "--song", "My Song"});
        RunLoggingChild(ChildEnd::Return);
    } else if (name == "exit-thread") {
        engine::Application::SetCommandLineArgs({"zanvel"});
        RunLoggingChild(ChildEnd::ExitFromThread);
        // Reached only if the worker failed to end the process.
        FAIL() << "the process should have ended";
    } else if (name == "uncaught") {
        engine::Application::SetCommandLineArgs({"zanvel"});
        RunLoggingChild(ChildEnd::UncaughtException);
        FAIL() << "the process should have ended";
    } else if (name == "unwritable") {
        bool reported = false;
        engine::Debug::logMessageReceivedThreaded.Add([&](const std::string& text, const std::string&, engine::LogType) {
            if (text.starts_with("Could not start the session log")) reported = true;
        });
        // A session that cannot open its file must report that through the engine's log and let
        // the game run on.
        EXPECT_NO_THROW(StartSession());
        EXPECT_TRUE(reported);
        EXPECT_TRUE(GameLogManager::GetSessionFilePath().empty());
        engine::Debug::LogError("nothing to write to");
        GameLogManager::StartSessionLog();  // not tried again
    } else {
        FAIL() << "unknown scenario " << name;
    }
}
