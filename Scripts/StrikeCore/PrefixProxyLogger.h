/*
 * Forwards log calls to the static queue functions of Log, adding a level and the stored tag, or a
 * prefix given for that one call. Plain messages go to QueueFormat, single values to QueueItem,
 * exceptions to QueueException and format strings with arguments to QueueFormatted. The logging
 * methods are const and change nothing in the logger, so the tag is its whole state.
 */
#pragma once
// A named logger: the calls of Log with a fixed tag on every record. It holds nothing but the tag, so
// copies are interchangeable.
#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "StrikeCore/Log.h"

namespace StrikeCore {

class PrefixProxyLogger {
public:
    using Site = Log::Site;

    // A default-constructed logger can be used at once; its records carry an empty tag.
    PrefixProxyLogger() = default;
    explicit PrefixProxyLogger(std::string tagText) : tag(std::move(tagText)) {}

    // Public and mutable: assigning it changes the tag passed with later calls on this object,
    // while existing copies keep theirs.
    std::string tag;

    // The default argument is evaluated anew at each call that omits it, not inside this body. A
    // helper that wraps these methods should therefore take a Site of its own and pass it on, or
    // its records get the one made in the helper.
    void LogError(std::string_view message, Site site = Site::current()) const {
        Log::QueueFormat(LogLevel::Error, tag, site, message);
    }
    void LogWarning(std::string_view message, Site site = Site::current()) const {
        Log::QueueFormat(LogLevel::Warning, tag, site, message);
    }
    void LogInfo(std::string_view message, Site site = Site::current()) const {
        Log::QueueFormat(LogLevel::Information, tag, site, message);
    }
    void LogDebug(std::string_view message, Site site = Site::current()) const {
        Log::QueueFormat(LogLevel::Debug, tag, site, message);
    }
    void LogTrace(std::string_view message, Site site = Site::current()) const {
        Log::QueueFormat(LogLevel::Trace, tag, site, message);
    }

    // With a prefix the record carries the prefix instead of the logger's tag.
    void LogError(std::string_view prefix, std::string_view message, Site site = Site::current()) const {
        Log::QueueFormat(LogLevel::Error, prefix, site, message);
    }
    void LogWarning(std::string_view prefix, std::string_view message, Site site = Site::current()) const {
        Log::QueueFormat(LogLevel::Warning, prefix, site, message);
    }
    void LogInfo(std::string_view prefix, std::string_view message, Site site = Site::current()) const {
        Log::QueueFormat(LogLevel::Information, prefix, site, message);
    }
    void LogDebug(std::string_view prefix, std::string_view message, Site site = Site::current()) const {
        Log::QueueFormat(LogLevel::Debug, prefix, site, message);
    }
    void LogTrace(std::string_view prefix, std::string_view message, Site site = Site::current()) const {
        Log::QueueFormat(LogLevel::Trace, prefix, site, message);
    }

    // For a type that satisfies LogItem this template is an exact match, so it wins over the
    // string_view overload wherever that one would need a conversion. An argument that already is
    // a string_view still takes the non-template overload.
    template <detail::LogItem T>
    void LogError(const T& item, Site site = Site::current()) const { Log::QueueItem(LogLevel::Error, tag, site, item); }
    template <detail::LogItem T>
    void LogWarning(const T& item, Site site = Site::current()) const {
        Log::QueueItem(LogLevel::Warning, tag, site, item);
    }
    template <detail::LogItem T>
    void LogInfo(const T& item, Site site = Site::current()) const {
        Log::QueueItem(LogLevel::Information, tag, site, item);
    }
    template <detail::LogItem T>
    void LogDebug(const T& item, Site site = Site::current()) const { Log::QueueItem(LogLevel::Debug, tag, site, item); }
    template <detail::LogItem T>
    void LogTrace(const T& item, Site site = Site::current()) const { Log::QueueItem(LogLevel::Trace, tag, site, item); }

    // An Error record: the exception's message immediately followed by its (empty) stack trace.
    void LogException(const std::exception& exception, Site site = Site::current()) const {
        Log::QueueException(tag, site, exception, {});
    }
    // Serves code that holds a captured exception, such as the result of std::current_exception(),
    // and has no std::exception reference to pass.
    void LogException(const std::exception_ptr& exception, Site site = Site::current()) const {
        Log::QueueException(tag, site, exception, {});
    }

    // The pack of items ends the parameter list, so no defaulted Site can follow it as in the
    // methods above. The format argument carries the call site together with the text, and both
    // are taken from it here.
    template <class... Ts>
        requires detail::LogFormatArity<Ts...>
    void LogFormat(LogLevel level, detail::LogFormatFor<Ts...> format, const Ts&... items) const {
        Log::QueueFormatted(level, tag, format.site(), format.format(), items...);
    }
    template <class... Ts>
        requires detail::LogFormatArity<Ts...>
    void LogFormatError(detail::LogFormatFor<Ts...> format, const Ts&... items) const {
        Log::QueueFormatted(LogLevel::Error, tag, format.site(), format.format(), items...);
    }
    template <class... Ts>
        requires detail::LogFormatArity<Ts...>
    void LogFormatWarning(detail::LogFormatFor<Ts...> format, const Ts&... items) const {
        Log::QueueFormatted(LogLevel::Warning, tag, format.site(), format.format(), items...);
    }
    template <class... Ts>
        requires detail::LogFormatArity<Ts...>
    void LogFormatInfo(detail::LogFormatFor<Ts...> format, const Ts&... items) const {
        Log::QueueFormatted(LogLevel::Information, tag, format.site(), format.format(), items...);
    }
    template <class... Ts>
        requires detail::LogFormatArity<Ts...>
    void LogFormatDebug(detail::LogFormatFor<Ts...> format, const Ts&... items) const {
        Log::QueueFormatted(LogLevel::Debug, tag, format.site(), format.format(), items...);
    }
    template <class... Ts>
        requires detail::LogFormatArity<Ts...>
    void LogFormatTrace(detail::LogFormatFor<Ts...> format, const Ts&... items) const {
        Log::QueueFormatted(LogLevel::Trace, tag, format.site(), format.format(), items...);
    }
};

// Defined after the class because it returns a PrefixProxyLogger by value, which needs the
// complete type. The simple name of T serves as the logger's name.
template <class T>
PrefixProxyLogger Log::GetTypedLogger() {
    return GetNamedLogger(std::string(detail::SimpleTypeName<T>()));
}

}  // namespace StrikeCore
