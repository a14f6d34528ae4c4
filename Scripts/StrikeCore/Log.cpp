#include "StrikeCore/Log.h"

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/Debug.h"
#include "engine/ThreadName.h"

namespace StrikeCore {

namespace detail {
// The queue is a chain through its records.
struct LogQueueLink {
    static LogEntry*& Next(LogEntry& entry) { return entry.next_; }
};
}  // namespace detail

namespace {

using detail::LogQueueLink;

using namespace std::chrono_literals;

// The local zone's offset from UTC right now.
std::chrono::seconds LocalUtcOffset() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (::localtime_r(&now, &local) == nullptr) return 0s;
    return std::chrono::seconds(local.tm_gmtoff);
}

// Log's state. It is made on first use and never destroyed, so threads that still log while the process
// exits (after Shutdown) find it intact.
struct LogState {
    // Guards the queue only; callers hold it just long enough to append.
    std::timed_mutex queueLock;
    LogEntry* queueHead = nullptr;
    LogEntry* queueTail = nullptr;
    std::size_t queueCount = 0;

    std::mutex poolLock;
    std::vector<LogEntry*> formatDataPool;

    // Held by whichever thread drains: it guards the builder, the groups and every filter, formatter,
    // provider and message writer, which therefore run one at a time and in queue order.
    std::timed_mutex drainLock;
    LogTextBuilder stringBuilder;
    std::vector<LogHandlerGroup> LogProviders;
    std::chrono::seconds utcOffset{0};
    std::atomic<std::thread::id> drainingThread;

    // Guards formatThread; threaded tells callers, without a lock, whether to leave the writing to it.
    std::mutex threadLock;
    std::jthread formatThread;
    std::atomic<bool> threaded{false};
};

LogState& State();

void ReportFailure(std::string_view what) {
    const std::string text = fmt::format("Log: a log output failed and skipped one record: {}", what);
    engine::DebugLogHandler::RawLog(engine::LogType::Error, engine::StackTraceOption::None, text, nullptr);
}

void WriteToGroups(LogState& state, LogEntry& entry) {
    for (LogHandlerGroup& group : state.LogProviders) {
        try {
            if (!group.filter->Filter(entry)) continue;
            state.stringBuilder.clear();
            group.formatter->FormatLog(state.stringBuilder, entry);
            group.provider->WriteLog(state.stringBuilder, entry);
        } catch (const std::exception& e) {
            ReportFailure(e.what());
        } catch (...) {
            ReportFailure("unknown exception");
        }
    }
}

LogEntry* DetachQueue(LogState& state) {
    std::lock_guard lock(state.queueLock);
    LogEntry* batch = state.queueHead;
    state.queueHead = state.queueTail = nullptr;
    state.queueCount = 0;
    return batch;
}

// The drain; the caller holds drainLock. Takes batches until the queue is empty, so records queued while
// it writes are written too.
void DrainLocked(LogState& state) {
    state.drainingThread = std::this_thread::get_id();
    while (LogEntry* batch = DetachQueue(state)) {
        while (batch != nullptr) {
            LogEntry* entry = batch;
            batch = LogQueueLink::Next(*entry);
            LogQueueLink::Next(*entry) = nullptr;
            entry->Time += state.utcOffset;
            entry->UtcOffset = state.utcOffset;
            WriteToGroups(state, *entry);
            entry->Task.Reset();  // let go of what the writer captured
            std::lock_guard lock(state.poolLock);
            state.formatDataPool.push_back(entry);
        }
    }
    state.drainingThread = std::thread::id();
}

void FlushWrites(LogState& state) {
    std::lock_guard lock(state.drainLock);
    DrainLocked(state);
}

void FormatThread(std::stop_token stop, LogState& state) {
    engine::SetCurrentThreadName("Log Format Thread");
    while (!stop.stop_requested()) {
        std::unique_lock lock(state.queueLock, std::defer_lock);
        if (lock.try_lock_for(5ms)) {
            const std::size_t count = state.queueCount;
            lock.unlock();
            if (count == 0) std::this_thread::sleep_for(5ms);
        }
        FlushWrites(state);
    }
}

void SetupThread(LogState& state) {
    state.formatThread = std::jthread(FormatThread, std::ref(state));
    state.threaded = true;
}

// Stops the format thread: waits for it when `wait` is set, unless it is the calling thread.
void StopThread(LogState& state, bool wait) {
    std::lock_guard lock(state.threadLock);
    state.threaded = false;
    if (!state.formatThread.joinable()) return;
    state.formatThread.request_stop();
    if (wait && state.formatThread.get_id() != std::this_thread::get_id())
        state.formatThread.join();
    else
        state.formatThread.detach();
}

LogState& State() {
    static LogState* const state = [] {
        auto* made = new LogState;
        made->utcOffset = LocalUtcOffset();
        {
            std::lock_guard lock(made->threadLock);
            SetupThread(*made);
        }
        std::atexit([] { Log::Shutdown(); });
        return made;
    }();
    return *state;
}

}  // namespace

LogEntry* Log::TakeEntry() {
    LogState& state = State();
    {
        std::lock_guard lock(state.poolLock);
        if (!state.formatDataPool.empty()) {
            LogEntry* entry = state.formatDataPool.back();
            state.formatDataPool.pop_back();
            return entry;
        }
    }
    return new LogEntry;
}

void Log::ReturnEntry(LogEntry* entry) {
    LogState& state = State();
    entry->Task.Reset();
    std::lock_guard lock(state.poolLock);
    state.formatDataPool.push_back(entry);
}

void Log::Submit(LogEntry* entry, LogLevel level, std::string_view tag, const Site& site) {
    LogState& state = State();
    entry->Time = std::chrono::time_point_cast<LogTicks>(std::chrono::system_clock::now());
    entry->Level = level;
    entry->Filename = site.file_name();
    entry->Caller = LogMemberName(site.function_name());
    entry->LineNumber = static_cast<std::int32_t>(site.line());
    entry->Tag.assign(tag);
    {
        std::lock_guard lock(state.queueLock);
        if (state.queueTail != nullptr)
            LogQueueLink::Next(*state.queueTail) = entry;
        else
            state.queueHead = entry;
        state.queueTail = entry;
        ++state.queueCount;
    }
    // A record logged from inside the drain (by a provider, say) is picked up by that drain's next batch.
    if (!state.threaded && state.drainingThread != std::this_thread::get_id()) FlushWrites(state);
}

void Log::QueueFormat(LogLevel level, std::string_view tag, const Site& site, std::string_view message) {
    LogEntry* entry = TakeEntry();
    entry->Task.Reset();
    entry->msg.assign(message);
    entry->hasMsg = true;
    Submit(entry, level, tag, site);
}

void Log::QueueException(std::string_view tag, const Site& site, const std::exception& exception,
                         std::string_view separator) {
    LogEntry* entry = TakeEntry();
    const std::string_view what = exception.what();
    entry->Task.BeginTexts(what.size() + separator.size());
    const std::string_view text = entry->Task.KeepText(what);
    const std::string_view after = entry->Task.KeepText(separator);
    entry->Task.Emplace([text, after](LogTextBuilder& builder) {
        builder.append(text);
        builder.append(after);
    });
    entry->hasMsg = false;
    Submit(entry, LogLevel::Error, tag, site);
}

void Log::QueueException(std::string_view tag, const Site& site, const std::exception_ptr& exception,
                         std::string_view separator) {
    LogEntry* entry = TakeEntry();
    entry->Task.BeginTexts(separator.size());
    const std::string_view after = entry->Task.KeepText(separator);
    entry->Task.Emplace([exception, after](LogTextBuilder& builder) {
        try {
            if (exception) std::rethrow_exception(exception);
        } catch (const std::exception& e) {
            builder.append(std::string_view(e.what()));
        } catch (...) {
            builder.append(std::string_view("Unknown exception"));
        }
        builder.append(after);
    });
    entry->hasMsg = false;
    Submit(entry, LogLevel::Error, tag, site);
}

void Log::LogError(std::string_view message, Site site) { QueueFormat(LogLevel::Error, {}, site, message); }
void Log::LogWarning(std::string_view message, Site site) { QueueFormat(LogLevel::Warning, {}, site, message); }
void Log::LogInfo(std::string_view message, Site site) { QueueFormat(LogLevel::Information, {}, site, message); }
void Log::LogDebug(std::string_view message, Site site) { QueueFormat(LogLevel::Debug, {}, site, message); }
void Log::LogTrace(std::string_view message, Site site) { QueueFormat(LogLevel::Trace, {}, site, message); }
void Log::LogError(std::string_view prefix, std::string_view message, Site site) {
    QueueFormat(LogLevel::Error, prefix, site, message);
}
void Log::LogWarning(std::string_view prefix, std::string_view message, Site site) {
    QueueFormat(LogLevel::Warning, prefix, site, message);
}
void Log::LogInfo(std::string_view prefix, std::string_view message, Site site) {
    QueueFormat(LogLevel::Information, prefix, site, message);
}
void Log::LogDebug(std::string_view prefix, std::string_view message, Site site) {
    QueueFormat(LogLevel::Debug, prefix, site, message);
}
void Log::LogTrace(std::string_view prefix, std::string_view message, Site site) {
    QueueFormat(LogLevel::Trace, prefix, site, message);
}

void Log::LogException(const std::exception& exception, Site site) { QueueException({}, site, exception, "\n"); }
void Log::LogException(std::string_view prefix, const std::exception& exception, Site site) {
    QueueException(prefix, site, exception, "\n");
}
void Log::LogException(const std::exception_ptr& exception, Site site) { QueueException({}, site, exception, "\n"); }
void Log::LogException(std::string_view prefix, const std::exception_ptr& exception, Site site) {
    QueueException(prefix, site, exception, "\n");
}

PrefixProxyLogger Log::GetNamedLogger(std::string name) {
    State();
    return PrefixProxyLogger(std::move(name));
}

void Log::AddLogProvider(std::shared_ptr<ILogFilter> filter, std::shared_ptr<ILogFormatter> formatter,
                         std::shared_ptr<ILogProvider> provider) {
    LogState& state = State();
    std::lock_guard lock(state.drainLock);
    state.LogProviders.push_back({std::move(filter), std::move(formatter), std::move(provider)});
}

void Log::ConfigureThreading(bool enabled) {
    LogState& state = State();
    if (!enabled) {
        StopThread(state, false);
        return;
    }
    std::lock_guard lock(state.threadLock);
    if (!state.formatThread.joinable()) SetupThread(state);
}

void Log::Flush() {
    LogState& state = State();
    if (state.drainingThread == std::this_thread::get_id()) return;  // inside a drain, which goes on anyway
    FlushWrites(state);
}

void Log::Shutdown() {
    LogState& state = State();
    StopThread(state, true);
    // Called from inside a drain (a provider that ends the process) the lock is already ours: the records
    // behind the current one cannot be written without re-entering the drain, so they are left.
    if (state.drainingThread == std::this_thread::get_id()) return;
    FlushWrites(state);
}

std::chrono::seconds Log::utcOffset() {
    LogState& state = State();
    std::lock_guard lock(state.drainLock);
    return state.utcOffset;
}

void Log::OverrideUtcOffset(std::chrono::seconds offset) {
    LogState& state = State();
    std::lock_guard lock(state.drainLock);
    state.utcOffset = offset;
}

}  // namespace StrikeCore
