#pragma once
// The core library's logger, usable from any thread. A log call takes a pooled record, stamps it with the
// level, the UTC time and the call site, attaches a ready message or a deferred message writer, and
// queues it. "Log Format Thread" drains the queue: every output group whose filter accepts a record
// formats it into one shared text builder and hands the text to its provider. The format thread starts
// on first use; without it (ConfigureThreading(false), or after Shutdown) each call drains the queue
// itself before it returns.
//
// Every record queued before the process exits is written: Shutdown runs at exit. A filter, formatter,
// provider or message writer that throws costs its group that one record; the failure is reported on
// the engine's log and the drain goes on.
#include <chrono>
#include <concepts>
#include <exception>
#include <memory>
#include <source_location>
#include <string>
#include <string_view>
#include <type_traits>

#include "StrikeCore/LogCallSite.h"
#include "StrikeCore/LogEntry.h"
#include "StrikeCore/LogHandlerGroup.h"
#include "StrikeCore/LogLevel.h"
#include "StrikeCore/LoggerFormatTask.h"

namespace StrikeCore {

class PrefixProxyLogger;

namespace detail {

// A value logged on its own (not a text: texts take the ready-message calls).
template <class T>
concept LogItem = !std::is_convertible_v<const T&, std::string_view>;

// The format a deferred call checks against its values, as the task will hold them.
template <class... Ts>
using LogFormatFor = LogFormatString<LogFormatArg<std::type_identity_t<Ts>>...>;

template <class... Ts>
concept LogFormatArity = sizeof...(Ts) >= 1 && sizeof...(Ts) <= 10;

// The type's own name, without namespace or enclosing class, as the compiler spells it.
template <class T>
constexpr std::string_view SimpleTypeName() {
    constexpr std::string_view signature = __PRETTY_FUNCTION__;  // "... [with T = ns::Outer::Inner; ...]"
    constexpr std::string_view marker = "T = ";
    constexpr std::size_t begin = signature.find(marker) + marker.size();
    constexpr std::size_t end = signature.find_first_of(";]", begin);
    constexpr std::string_view full = signature.substr(begin, end - begin);
    std::size_t depth = 0, nameStart = 0, nameEnd = full.size();
    for (std::size_t i = 0; i < full.size(); ++i) {
        if (full[i] == '<') {
            if (depth++ == 0) nameEnd = i;
        } else if (full[i] == '>') {
            --depth;
        } else if (depth == 0 && full[i] == ':') {
            nameStart = i + 1;
            nameEnd = full.size();
        }
    }
    return full.substr(nameStart, nameEnd - nameStart);
}

}  // namespace detail

class Log {
public:
    using Site = LogSourceLocation;

    // Ready messages.
    static void LogError(std::string_view message, Site site = Site::current());
    static void LogWarning(std::string_view message, Site site = Site::current());
    static void LogInfo(std::string_view message, Site site = Site::current());
    static void LogDebug(std::string_view message, Site site = Site::current());
    static void LogTrace(std::string_view message, Site site = Site::current());
    static void LogError(std::string_view prefix, std::string_view message, Site site = Site::current());
    static void LogWarning(std::string_view prefix, std::string_view message, Site site = Site::current());
    static void LogInfo(std::string_view prefix, std::string_view message, Site site = Site::current());
    static void LogDebug(std::string_view prefix, std::string_view message, Site site = Site::current());
    static void LogTrace(std::string_view prefix, std::string_view message, Site site = Site::current());

    // One value, written as its text when the record is drained.
    template <detail::LogItem T>
    static void LogError(const T& item, Site site = Site::current()) { QueueItem(LogLevel::Error, {}, site, item); }
    template <detail::LogItem T>
    static void LogWarning(const T& item, Site site = Site::current()) { QueueItem(LogLevel::Warning, {}, site, item); }
    template <detail::LogItem T>
    static void LogInfo(const T& item, Site site = Site::current()) { QueueItem(LogLevel::Information, {}, site, item); }
    template <detail::LogItem T>
    static void LogDebug(const T& item, Site site = Site::current()) { QueueItem(LogLevel::Debug, {}, site, item); }
    template <detail::LogItem T>
    static void LogTrace(const T& item, Site site = Site::current()) { QueueItem(LogLevel::Trace, {}, site, item); }
    template <detail::LogItem T>
    static void LogError(std::string_view prefix, const T& item, Site site = Site::current()) {
        QueueItem(LogLevel::Error, prefix, site, item);
    }
    template <detail::LogItem T>
    static void LogWarning(std::string_view prefix, const T& item, Site site = Site::current()) {
        QueueItem(LogLevel::Warning, prefix, site, item);
    }
    template <detail::LogItem T>
    static void LogInfo(std::string_view prefix, const T& item, Site site = Site::current()) {
        QueueItem(LogLevel::Information, prefix, site, item);
    }
    template <detail::LogItem T>
    static void LogDebug(std::string_view prefix, const T& item, Site site = Site::current()) {
        QueueItem(LogLevel::Debug, prefix, site, item);
    }
    template <detail::LogItem T>
    static void LogTrace(std::string_view prefix, const T& item, Site site = Site::current()) {
        QueueItem(LogLevel::Trace, prefix, site, item);
    }

    // An Error record: the exception's message, a line feed, and its stack trace (C++ exceptions carry
    // none, so the line feed ends the text). An exception object is described at the call; an
    // exception_ptr when the record is written.
    static void LogException(const std::exception& exception, Site site = Site::current());
    static void LogException(std::string_view prefix, const std::exception& exception, Site site = Site::current());
    static void LogException(const std::exception_ptr& exception, Site site = Site::current());
    static void LogException(std::string_view prefix, const std::exception_ptr& exception,
                             Site site = Site::current());

    // Deferred-format calls: a format and one to ten values, formatted when the record is written.
    template <class... Ts>
        requires detail::LogFormatArity<Ts...>
    static void LogFormat(LogLevel level, detail::LogFormatFor<Ts...> format, const Ts&... items) {
        QueueFormatted(level, {}, format.site(), format.format(), items...);
    }
    template <class... Ts>
        requires detail::LogFormatArity<Ts...>
    static void LogFormatError(detail::LogFormatFor<Ts...> format, const Ts&... items) {
        QueueFormatted(LogLevel::Error, {}, format.site(), format.format(), items...);
    }
    template <class... Ts>
        requires detail::LogFormatArity<Ts...>
    static void LogFormatWarning(detail::LogFormatFor<Ts...> format, const Ts&... items) {
        QueueFormatted(LogLevel::Warning, {}, format.site(), format.format(), items...);
    }
    template <class... Ts>
        requires detail::LogFormatArity<Ts...>
    static void LogFormatInfo(detail::LogFormatFor<Ts...> format, const Ts&... items) {
        QueueFormatted(LogLevel::Information, {}, format.site(), format.format(), items...);
    }
    template <class... Ts>
        requires detail::LogFormatArity<Ts...>
    static void LogFormatDebug(detail::LogFormatFor<Ts...> format, const Ts&... items) {
        QueueFormatted(LogLevel::Debug, {}, format.site(), format.format(), items...);
    }
    template <class... Ts>
        requires detail::LogFormatArity<Ts...>
    static void LogFormatTrace(detail::LogFormatFor<Ts...> format, const Ts&... items) {
        QueueFormatted(LogLevel::Trace, {}, format.site(), format.format(), items...);
    }

    // A logger whose records carry `name` as their tag.
    static PrefixProxyLogger GetNamedLogger(std::string name);
    // A logger tagged with T's own name (no namespace, no enclosing class).
    template <class T>
    static PrefixProxyLogger GetTypedLogger();

    // Appends an output group; groups stay for the rest of the run and see records in the order added.
    static void AddLogProvider(std::shared_ptr<ILogFilter> filter, std::shared_ptr<ILogFormatter> formatter,
                               std::shared_ptr<ILogProvider> provider);

    // true: make sure the format thread runs. false: stop it without waiting; each call then drains the
    // queue itself.
    static void ConfigureThreading(bool enabled);
    // Writes every queued record on the calling thread before it returns.
    static void Flush();
    // Stops the format thread, waits for it and writes what is still queued; later calls write their
    // records themselves. Runs at process exit; safe to call more than once.
    static void Shutdown();

    // The offset from UTC added to every record's time: the local zone's offset when Log was first used,
    // kept for the whole run. Tests set another.
    static std::chrono::seconds utcOffset();
    static void OverrideUtcOffset(std::chrono::seconds offset);

private:
    friend class PrefixProxyLogger;

    static void QueueFormat(LogLevel level, std::string_view tag, const Site& site, std::string_view message);
    template <class T>
    static void QueueItem(LogLevel level, std::string_view tag, const Site& site, const T& item) {
        QueueFormatted(level, tag, site, "{}", item);
    }
    template <class... Ts>
    static void QueueFormatted(LogLevel level, std::string_view tag, const Site& site, std::string_view format,
                               const Ts&... items) {
        LogEntry* entry = TakeEntry();
        entry->hasMsg = false;
        try {
            entry->Task.EmplaceFormat(format, items...);
        } catch (...) {
            ReturnEntry(entry);
            throw;
        }
        Submit(entry, level, tag, site);
    }
    // `separator` goes between the message and the (empty) stack trace.
    static void QueueException(std::string_view tag, const Site& site, const std::exception& exception,
                               std::string_view separator);
    static void QueueException(std::string_view tag, const Site& site, const std::exception_ptr& exception,
                               std::string_view separator);

    static LogEntry* TakeEntry();
    static void ReturnEntry(LogEntry* entry);
    // Stamps the record and queues it; drains at once when there is no format thread.
    static void Submit(LogEntry* entry, LogLevel level, std::string_view tag, const Site& site);
};

}  // namespace StrikeCore

// Named loggers come with Log.
#include "StrikeCore/PrefixProxyLogger.h"
