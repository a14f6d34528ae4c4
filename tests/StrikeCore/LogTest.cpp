/*
 * Tests the logger from the call to the provider: captured values, levels and tags, call sites,
 * filters, failures, threads and time stamps. A log call makes an entry that is normally queued
 * and written by a background thread; each registered group then filters it, formats it and hands
 * the text to its provider. The logger is shared by the whole process and its groups are never
 * removed here, so tests use unique tags to keep their records apart. Most of them register a
 * capturing provider first, log, and then read the records, which flushes the queue. Tests that
 * change the threading mode or the UTC offset put it back.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "StrikeCore/DelegateFilter.h"
#include "StrikeCore/Log.h"
#include "engine/Debug.h"
#include "engine/ThreadName.h"

using namespace StrikeCore;
using namespace std::chrono_literals;

namespace {

// Holds its own strings, so a record can be examined after the entry and the text builder it came
// from are gone.
struct Captured {
    LogLevel level;
    std::string tag;
    std::string text;
    std::string caller;
    std::string filename;
    int line;
    LogTime time;
    std::chrono::seconds offset;
};

class CaptureProvider final : public ILogProvider {
public:
    void WriteLog(const LogTextBuilder& builder, const LogEntry& entry) override {
        // Records can arrive on the background thread or on a thread that flushes, while a test
        // reads them.
        std::lock_guard lock(mutex_);
        records_.push_back({entry.Level, entry.Tag, fmt::to_string(builder), std::string(entry.Caller),
                            std::string(entry.Filename), entry.LineNumber, entry.Time, entry.UtcOffset});
    }
    std::vector<Captured> records() {
        // Flush must come before the lock: it may run WriteLog on this very thread, which takes
        // the same mutex and would then wait for itself.
        Log::Flush();
        std::lock_guard lock(mutex_);
        return records_;
    }
    std::vector<std::string> texts() {
        std::vector<std::string> result;
        for (const Captured& record : records()) result.push_back(record.text);
        return result;
    }

private:
    std::mutex mutex_;
    std::vector<Captured> records_;
};

// Writes only the message part, as the standard line would end.
class MessageFormatter final : public ILogFormatter {
public:
    void FormatLog(LogTextBuilder& builder, const LogEntry& entry) override {
        // An entry carries either finished text or a task that writes the text when called. The
        // task runs here, once for each group that formats the entry.
        if (entry.hasMsg)
            builder.append(std::string_view(entry.msg));
        else if (entry.Task)
            entry.Task(builder);
    }
};

// Groups stay registered for the whole process, so each test's group only accepts what that test logs:
// records with its own tag, or untagged records from this file.
std::shared_ptr<DelegateFilter> AcceptTag(const std::string& tag) {
    // The tag is captured by value because the filter outlives the test that made it. Untagged
    // records have nothing else to tell them apart, so the file name decides for them.
    return std::make_shared<DelegateFilter>([tag](const LogEntry& entry) {
        return entry.Tag == tag && (!tag.empty() || std::string_view(entry.Filename).ends_with("LogTest.cpp"));
    });
}

// Has to be called before the records of interest are logged. The returned pointer is shared with
// the logger, so the provider stays alive in its group after the test ends.
std::shared_ptr<CaptureProvider> Capture(const std::string& tag,
                                         std::shared_ptr<ILogFormatter> formatter = std::make_shared<MessageFormatter>()) {
    auto provider = std::make_shared<CaptureProvider>();
    Log::AddLogProvider(AcceptTag(tag), std::move(formatter), provider);
    return provider;
}

// The counter keeps tags apart even when a test runs again in the same process, where its earlier
// groups are still registered.
std::string UniqueTag(const std::string& name) {
    static std::atomic<int> counter{0};
    return name + "#" + std::to_string(counter++);
}

// A group that holds the drain on its record until released, so a test can queue records behind it.
class GateProvider final : public ILogProvider {
public:
    void WriteLog(const LogTextBuilder&, const LogEntry&) override {
        entered = true;
        while (!released) std::this_thread::sleep_for(1ms);
    }
    // Returns only once the drain is inside WriteLog, so whatever is logged afterwards stays
    // queued until released is set. Needs a group that accepts the tag, and the background thread:
    // in synchronous mode the call would wait for itself.
    void Close(const std::string& tag) {
        Log::LogInfo(tag, "gate");
        while (!entered) std::this_thread::sleep_for(1ms);
    }
    std::atomic<bool> entered{false};
    std::atomic<bool> released{false};
};

// Counts how often a value is turned into text.
struct CountedValue {
    // A pointer, so that a copy of the value still counts in the same place.
    std::atomic<int>* formatted;
};

// One scoped and one plain enum, since only the plain kind converts to a number by itself. Both
// must be logged as their number.
enum class Fruit { Apple = 3 };
enum Plain { PlainOne = 1 };

struct Outer {
    struct Inner {};
};

}  // namespace

// Writes the count after raising it, so the text tells which formatting produced it: the first
// gives 1, the second 2.
template <>
struct fmt::formatter<CountedValue> : fmt::formatter<int> {
    auto format(const CountedValue& value, format_context& context) const {
        return fmt::formatter<int>::format(++*value.formatted, context);
    }
};

struct ThrowingValue {};
template <>
struct fmt::formatter<ThrowingValue> : fmt::formatter<int> {
    auto format(const ThrowingValue&, format_context&) const -> format_context::iterator {
        throw std::runtime_error("value cannot be written");
    }
};

TEST(Log, DeferredValuesAreCapturedWhenTheCallIsMade) {
    const std::string tag = UniqueTag("capture");
    auto gate = std::make_shared<GateProvider>();
    // The gate listens to a tag of its own, so its record does not appear among the captured ones.
    Log::AddLogProvider(AcceptTag(tag + "-gate"), std::make_shared<MessageFormatter>(), gate);
    auto capture = Capture(tag);
    gate->Close(tag + "-gate");

    // The drain is held, so everything below is still queued when the values change or die.
    std::string changing = "before";
    char buffer[16] = "buffer";
    int number = 7;
    const PrefixProxyLogger logger = Log::GetNamedLogger(tag);
    logger.LogFormatInfo("{0} {1} {2} {3}", changing, std::string("temporary text that is long enough"),
                         static_cast<const char*>(buffer), number);
    logger.LogInfo(std::string("a temporary item of some length"));
    changing = "after";
    buffer[0] = 'X';
    number = 8;
    // The records can only be flushed once the drain is let go, so this has to come before
    // texts().
    gate->released = true;

    EXPECT_EQ(capture->texts(),
              (std::vector<std::string>{"before temporary text that is long enough buffer 7",
                                        "a temporary item of some length"}));
}

TEST(Log, DeferredFormatsTheirValuesInTheirOwnTypes) {
    const std::string tag = UniqueTag("values");
    auto capture = Capture(tag);
    const PrefixProxyLogger logger = Log::GetNamedLogger(tag);
    // A null C string is written as empty text, shown by "[]" below.
    const char* missing = nullptr;
    logger.LogFormatInfo("{0}", 42);
    logger.LogFormatInfo("{1}-{0}", "a", "b");
    logger.LogFormatInfo("[{0:>5}] [{1:.2f}] [{2:x}]", "ab", 3.14159, 255);
    // Braces inside a value are plain text and are not expanded a second time.
    logger.LogFormatInfo("{0}", "{0} stays as it is");
    logger.LogFormatInfo("{0} {1} {2} {3}", Fruit::Apple, PlainOne, 'c', true);
    logger.LogFormatInfo("[{0}]", missing);
    logger.LogFormatInfo("{0}{1}{2}{3}{4}{5}{6}{7}{8}{9}", 0, 1, 2, 3, 4, 5, 6, 7, 8, 9);
    logger.LogInfo(Fruit::Apple);
    logger.LogInfo(2.5);

    EXPECT_EQ(capture->texts(), (std::vector<std::string>{"42", "b-a", "[   ab] [3.14] [ff]", "{0} stays as it is",
                                                           "3 1 c true", "[]", "0123456789", "3", "2.5"}));
}

TEST(Log, EveryCallFormSetsItsLevelAndTag) {
    const std::string tag = UniqueTag("forms");
    auto tagged = Capture(tag);
    auto prefixed = Capture(tag + "-prefix");
    // An empty tag selects the untagged calls made from this file.
    auto untagged = Capture("");
    const PrefixProxyLogger logger = Log::GetNamedLogger(tag);
    const std::string prefix = tag + "-prefix";

    Log::LogError("e");
    Log::LogWarning("w");
    Log::LogInfo("i");
    Log::LogDebug("d");
    Log::LogTrace("t");
    Log::LogInfo(17);
    Log::LogFormat(LogLevel::Debug, "{0}", "lf");
    Log::LogFormatError("{0}", 1);
    Log::LogFormatWarning("{0}", 2);
    Log::LogFormatInfo("{0}", 3);
    Log::LogFormatDebug("{0}", 4);
    Log::LogFormatTrace("{0}", 5);
    // With two arguments the first is the tag and the second the message. In the LogFormat calls
    // the first string is the pattern instead.
    Log::LogWarning(prefix, "pw");
    Log::LogInfo(prefix, Fruit::Apple);
    logger.LogTrace("lt");
    // A tag given with the call replaces the logger's own, so this record goes to the prefixed
    // group.
    logger.LogError(prefix, "lpe");
    logger.LogWarning(9);
    logger.LogFormat(LogLevel::Information, "{0}", "llf");
    logger.LogFormatDebug("{0}", 6);

    auto summary = [](CaptureProvider& capture) {
        std::vector<std::pair<LogLevel, std::string>> result;
        for (const Captured& record : capture.records()) result.emplace_back(record.level, record.text);
        return result;
    };
    using L = LogLevel;
    EXPECT_EQ(summary(*untagged), (std::vector<std::pair<LogLevel, std::string>>{
                                      {L::Error, "e"}, {L::Warning, "w"}, {L::Information, "i"}, {L::Debug, "d"},
                                      {L::Trace, "t"}, {L::Information, "17"}, {L::Debug, "lf"}, {L::Error, "1"},
                                      {L::Warning, "2"}, {L::Information, "3"}, {L::Debug, "4"}, {L::Trace, "5"}}));
    EXPECT_EQ(summary(*prefixed), (std::vector<std::pair<LogLevel, std::string>>{
                                      {L::Warning, "pw"}, {L::Information, "3"}, {L::Error, "lpe"}}));
    EXPECT_EQ(summary(*tagged), (std::vector<std::pair<LogLevel, std::string>>{
                                    {L::Trace, "lt"}, {L::Warning, "9"}, {L::Information, "llf"}, {L::Debug, "6"}}));
}

TEST(Log, RecordsCarryTheirCallSite) {
    const std::string tag = UniqueTag("site");
    auto capture = Capture(tag);
    // Counted from this line, so the two calls below must stay directly under it, one line each.
    const int line = __LINE__ + 1;
    Log::LogInfo(tag, "here");
    Log::GetNamedLogger(tag).LogFormatInfo("{0}", [] { return 1; }());
    const auto records = capture->records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].line, line);
    EXPECT_EQ(records[1].line, line + 1);
    // TEST turns its body into a member function called TestBody, which is the caller the logger
    // sees.
    EXPECT_EQ(records[0].caller, "TestBody");
    EXPECT_TRUE(records[0].filename.ends_with("tests/StrikeCore/LogTest.cpp")) << records[0].filename;
}

TEST(Log, MemberNamesComeOutOfSignatures) {
    // Covers how compilers print functions: return types, template arguments, both spellings of an
    // unnamed namespace, and lambdas, which are reported under the function around them. A
    // destructor keeps its "~".
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"void ns::Song::Open(int) const", "Open"},
        {"int main()", "main"},
        {"ns::Song::Open<int>(int)::<lambda()>", "Open"},
        {"void {anonymous}::Helper()", "Helper"},
        {"void (anonymous namespace)::Helper(int)", "Helper"},
        {"static std::vector<int> ns::Cache::Load(const std::string&)", "Load"},
        {"ns::Song::~Song()", "~Song"},
        {"", ""},
    };
    for (const auto& [signature, member] : cases) EXPECT_EQ(LogMemberName(signature), member) << signature;
}

TEST(Log, TypedAndNamedLoggersUseTheirNameAsTag) {
    // Only the innermost name is kept: outer classes, namespaces and template arguments are
    // dropped, so std::vector<int> becomes "vector".
    EXPECT_EQ(Log::GetTypedLogger<Outer::Inner>().tag, "Inner");
    EXPECT_EQ(Log::GetTypedLogger<CaptureProvider>().tag, "CaptureProvider");
    EXPECT_EQ(Log::GetTypedLogger<std::vector<int>>().tag, "vector");
    EXPECT_EQ(Log::GetNamedLogger("Net").tag, "Net");
}

// The static calls end the exception text with a line end and the named logger does not. A thrown
// value that is no std::exception, such as 42, has no text to take and gets a fixed one.
TEST(Log, ExceptionTextsDifferBetweenLogAndNamedLoggers) {
    const std::string tag = UniqueTag("exceptions");
    auto capture = Capture(tag);
    const std::runtime_error error("disk full");
    Log::LogException(tag, error);
    Log::LogException(tag, std::make_exception_ptr(std::logic_error("bad state")));
    Log::GetNamedLogger(tag).LogException(error);
    Log::LogException(tag, std::make_exception_ptr(42));
    const auto records = capture->records();
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].text, "disk full\n");
    EXPECT_EQ(records[1].text, "bad state\n");
    EXPECT_EQ(records[2].text, "disk full");
    EXPECT_EQ(records[3].text, "Unknown exception\n");
    for (const Captured& record : records) EXPECT_EQ(record.level, LogLevel::Error);
}

TEST(Log, GroupsFilterAndFormatEachRecordAfresh) {
    const std::string tag = UniqueTag("groups");
    auto first = Capture(tag);
    auto second = Capture(tag);
    auto warningsOnly = std::make_shared<CaptureProvider>();
    Log::AddLogProvider(std::make_shared<DelegateFilter>([tag](const LogEntry& entry) {
                            // Severe levels have the lower values, so this lets errors and
                            // warnings through.
                            return entry.Tag == tag && entry.Level <= LogLevel::Warning;
                        }),
                        std::make_shared<MessageFormatter>(), warningsOnly);
    std::atomic<int> formatted{0};
    const PrefixProxyLogger logger = Log::GetNamedLogger(tag);
    logger.LogFormatWarning("w{0}", CountedValue{&formatted});
    logger.LogInfo("i");
    // Nobody accepts this one, so its value is never turned into text.
    std::atomic<int> unseen{0};
    Log::GetNamedLogger(tag + "-nobody").LogFormatTrace("{0}", CountedValue{&unseen});

    // The rising numbers show that the value is formatted again for each group, in the order the
    // groups were added: w1, w2, w3.
    EXPECT_EQ(first->texts(), (std::vector<std::string>{"w1", "i"}));
    EXPECT_EQ(second->texts(), (std::vector<std::string>{"w2", "i"}));
    EXPECT_EQ(warningsOnly->texts(), (std::vector<std::string>{"w3"}));
    EXPECT_EQ(unseen, 0);
}

TEST(Log, WithoutTheFormatThreadEachCallWritesBeforeItReturns) {
    const std::string tag = UniqueTag("sync");
    // A provider that shows the records so far without flushing.
    class Peek final : public ILogProvider {
    public:
        // The vector has no lock, so the test looks at it only in synchronous mode or after a
        // flush.
        void WriteLog(const LogTextBuilder& builder, const LogEntry&) override { seen.push_back(fmt::to_string(builder)); }
        std::vector<std::string> seen;
    };
    auto peek = std::make_shared<Peek>();
    std::vector<std::string>& seen = peek->seen;
    Log::AddLogProvider(AcceptTag(tag), std::make_shared<MessageFormatter>(), peek);
    const PrefixProxyLogger logger = Log::GetNamedLogger(tag);
    for (int i = 0; i < 50; ++i) logger.LogFormatInfo("{0}", i);  // some still queued for the thread
    // Switching the thread off must write what is still queued first, or record 50 could overtake
    // earlier ones.
    Log::ConfigureThreading(false);
    logger.LogFormatInfo("{0}", 50);
    // Read without a flush: the 50 records from before and the one just logged make 51.
    const std::size_t afterCall = seen.size();
    for (int i = 51; i < 100; ++i) logger.LogFormatInfo("{0}", i);
    // The mode is shared by the whole process, and other tests here rely on the thread.
    Log::ConfigureThreading(true);
    Log::Flush();

    EXPECT_EQ(afterCall, 51u);
    ASSERT_EQ(seen.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(seen[static_cast<std::size_t>(i)], std::to_string(i));
}

// The failing groups sit between two working ones, so the test shows that neither a throwing
// provider nor a throwing filter keeps a record from the groups before and after it.
TEST(Log, AFailingOutputCostsOnlyItsOwnRecord) {
    const std::string tag = UniqueTag("failing");
    class ThrowingProvider final : public ILogProvider {
    public:
        void WriteLog(const LogTextBuilder&, const LogEntry&) override { throw std::runtime_error("provider down"); }
    };
    auto before = Capture(tag);
    Log::AddLogProvider(AcceptTag(tag), std::make_shared<MessageFormatter>(), std::make_shared<ThrowingProvider>());
    Log::AddLogProvider(std::make_shared<DelegateFilter>([tag](const LogEntry& entry) -> bool {
                            // Throws an int, so a handler for std::exception alone would not catch
                            // it.
                            if (entry.Tag == tag) throw 5;
                            return false;
                        }),
                        std::make_shared<MessageFormatter>(), std::make_shared<CaptureProvider>());
    auto after = Capture(tag);
    std::vector<std::string> reports;
    std::mutex reportsMutex;
    // Failures are reported through this event, possibly from another thread. The listener refers
    // to local variables and therefore has to be removed before they go out of scope.
    const auto token = engine::Debug::logMessageReceivedThreaded.Add(
        [&](const std::string& text, const std::string&, engine::LogType) {
            std::lock_guard lock(reportsMutex);
            if (text.starts_with("Log: a log output failed")) reports.push_back(text);
        });

    const PrefixProxyLogger logger = Log::GetNamedLogger(tag);
    logger.LogInfo("threaded");
    logger.LogFormatInfo("{0}", ThrowingValue{});  // the message writer itself throws
    // Repeats the failure in synchronous mode, where the exception would otherwise reach the code
    // that logs.
    Log::ConfigureThreading(false);
    logger.LogInfo("synchronous");
    Log::ConfigureThreading(true);
    logger.LogInfo("still running");

    // Four records were logged. The one whose value cannot be written is missing, and the three
    // others arrive in both working groups.
    EXPECT_EQ(after->texts(), (std::vector<std::string>{"threaded", "synchronous", "still running"}));
    EXPECT_EQ(before->texts(), (std::vector<std::string>{"threaded", "synchronous", "still running"}));
    engine::Debug::logMessageReceivedThreaded.Remove(token);
    std::lock_guard lock(reportsMutex);
    EXPECT_FALSE(reports.empty());
    // The throwing provider was added before the throwing filter, so its message is in the first
    // report.
    EXPECT_NE(reports.front().find("provider down"), std::string::npos) << reports.front();
}

TEST(Log, RecordsOfManyThreadsArriveWholeAndInOrder) {
    const std::string tag = UniqueTag("threads");
    auto capture = Capture(tag);
    constexpr int threads = 8, perThread = 2000;
    {
        std::vector<std::jthread> workers;
        for (int t = 0; t < threads; ++t) {
            workers.emplace_back([t, &tag] {
                const PrefixProxyLogger logger = Log::GetNamedLogger(tag);
                for (int i = 0; i < perThread; ++i) {
                    // Alternates deferred formatting with finished text, so both kinds have to
                    // keep their order relative to each other.
                    if (i % 2 == 0)
                        logger.LogFormatInfo("{0} {1} {2}", t, i, "payload text that needs its own copy");
                    else
                        logger.LogInfo(fmt::format("{} {} payload text that needs its own copy", t, i));
                }
            });
        }
    }
    // Holds the next number due from each thread. Records of different threads may mix freely, but
    // those of one thread must count up without gaps.
    std::vector<int> next(threads, 0);
    const auto records = capture->records();
    ASSERT_EQ(records.size(), static_cast<std::size_t>(threads * perThread));
    for (const Captured& record : records) {
        int t = -1, i = -1;
        char rest[64] = {};
        // Reads at most 63 characters, which leaves room for the terminator in rest.
        ASSERT_EQ(std::sscanf(record.text.c_str(), "%d %d %63[^\n]", &t, &i, rest), 3) << record.text;
        EXPECT_EQ(std::string(rest), "payload text that needs its own copy");
        ASSERT_TRUE(t >= 0 && t < threads);
        EXPECT_EQ(i, next[static_cast<std::size_t>(t)]++);
    }
}

TEST(Log, RecordTimeIsTheCallsUtcTimePlusTheFixedOffset) {
    // Reading the offset here makes the logger fix it before the time zone changes below.
    const auto original = Log::utcOffset();
    const char* zone = std::getenv("TZ");
    // Copied because the setenv call below may invalidate the text getenv returned. After that the
    // pointer only tells whether TZ was set at all.
    const std::string oldZone = zone ? zone : "";
    ::setenv("TZ", "XYZ-9", 1);  // nine hours east; Log keeps the offset it took at first use
    ::tzset();
    EXPECT_EQ(Log::utcOffset(), original);
    zone ? ::setenv("TZ", oldZone.c_str(), 1) : ::unsetenv("TZ");
    ::tzset();

    const std::string tag = UniqueTag("time");
    auto capture = Capture(tag);
    // An offset that is not a whole number of hours would show up any rounding to hours.
    Log::OverrideUtcOffset(5h + 45min);
    const auto before = std::chrono::system_clock::now();
    Log::LogInfo(tag, "stamped");
    const auto after = std::chrono::system_clock::now();
    const auto records = capture->records();
    // Put back before the assertions, since a failed ASSERT leaves the test at once and later
    // tests would keep the changed offset.
    Log::OverrideUtcOffset(original);

    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].offset, 5h + 45min);
    const auto utc = records[0].time - records[0].offset;
    // The bounds are brought to the precision of the record, so a stamp taken within the same tick
    // as "before" does not seem earlier.
    EXPECT_GE(utc, std::chrono::time_point_cast<LogTicks>(before));
    EXPECT_LE(utc, std::chrono::time_point_cast<LogTicks>(after));
}

TEST(Log, TheFormatThreadWritesUnderItsName) {
    const std::string tag = UniqueTag("thread");
    class ThreadNames final : public ILogProvider {
    public:
        void WriteLog(const LogTextBuilder&, const LogEntry&) override {
            std::lock_guard lock(mutex);
            names.push_back(engine::CurrentThreadName());
        }
        std::mutex mutex;
        std::vector<std::string> names;
    };
    auto names = std::make_shared<ThreadNames>();
    Log::AddLogProvider(AcceptTag(tag), std::make_shared<MessageFormatter>(), names);
    Log::LogInfo(tag, "written by the thread");
    // The limit only matters on failure: the test then ends with an empty list instead of waiting
    // without end.
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (std::chrono::steady_clock::now() < deadline) {  // no Flush: that would write it on this thread
        {
            // The lock is released before the sleep, or the writing thread could hardly get in to
            // add its name.
            std::lock_guard lock(names->mutex);
            if (!names->names.empty()) break;
        }
        std::this_thread::sleep_for(1ms);
    }
    std::lock_guard lock(names->mutex);
    EXPECT_EQ(names->names, std::vector<std::string>{"Log Format Thread"});
}
