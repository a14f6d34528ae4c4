#pragma once
// The deferred message writer of a log record: a callable that appends the record's message to the text
// builder when the record is written. It lives inside its pooled record, together with copies of the
// texts it needs, so that a record that has been used before takes a new task without allocating.
//
// Values are captured when the call is made: numbers and other values are copied, texts are copied into
// the task's own text store. Nothing refers back to the caller's objects, so a temporary passed to a log
// call is never read after the call returns, and the writing thread reads nothing another thread may
// still change.
#include <cstddef>
#include <fmt/format.h>
#include <new>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

namespace StrikeCore {

// The growable text buffer every drain formats into.
using LogTextBuilder = fmt::memory_buffer;

class LoggerFormatTask;

namespace detail {

template <class T>
using LogBare = std::remove_cvref_t<T>;

template <class T>
concept LogTextValue = std::is_convertible_v<const T&, std::string_view> && !std::is_same_v<LogBare<T>, std::nullptr_t>;

template <class T>
std::string_view LogTextOf(const T& value) {
    if constexpr (std::is_pointer_v<LogBare<T>>)
        return value != nullptr ? std::string_view(value) : std::string_view();
    else
        return std::string_view(value);
}

template <class T>
std::size_t LogTextSize(const T& value) {
    if constexpr (LogTextValue<T>)
        return LogTextOf(value).size();
    else
        return 0;
}

// The copy of one value that a task keeps: a text becomes a view of the task's own copy; an enum that
// has no formatter of its own is kept as its number; any other value is copied as it is.
template <class T>
auto CaptureLogValue(const T& value, LoggerFormatTask& task);

template <class T>
using LogFormatArg = decltype(CaptureLogValue(std::declval<const T&>(), std::declval<LoggerFormatTask&>()));

template <class... Values>
struct LogFormatWriter {
    std::string_view format;
    std::tuple<Values...> values;
    void operator()(LogTextBuilder& builder) const {
        std::apply(
            [&](const Values&... value) {
                fmt::vformat_to(fmt::appender(builder), format, fmt::make_format_args(value...));
            },
            values);
    }
};

}  // namespace detail

class LoggerFormatTask {
public:
    // Callables up to this size are kept in place; larger ones get a heap block of their own.
    static constexpr std::size_t InlineSize = 256;

    LoggerFormatTask() = default;
    ~LoggerFormatTask() { Reset(); }
    LoggerFormatTask(const LoggerFormatTask&) = delete;
    LoggerFormatTask& operator=(const LoggerFormatTask&) = delete;

    explicit operator bool() const { return invoke_ != nullptr; }
    void operator()(LogTextBuilder& builder) const { invoke_(storage_, builder); }

    // Any callable taking the builder; replaces what the task held.
    template <class F>
    void Emplace(F&& writer) {
        using Fn = std::decay_t<F>;
        Reset();
        if constexpr (sizeof(Fn) <= InlineSize && alignof(Fn) <= alignof(std::max_align_t)) {
            ::new (static_cast<void*>(storage_)) Fn(std::forward<F>(writer));
            invoke_ = [](const void* self, LogTextBuilder& builder) { (*static_cast<const Fn*>(self))(builder); };
            destroy_ = [](void* self) { static_cast<Fn*>(self)->~Fn(); };
        } else {
            Fn* held = new Fn(std::forward<F>(writer));
            ::new (static_cast<void*>(storage_)) Fn*(held);
            invoke_ = [](const void* self, LogTextBuilder& builder) { (**static_cast<Fn* const*>(self))(builder); };
            destroy_ = [](void* self) { delete *static_cast<Fn**>(self); };
        }
    }

    // A task that appends `format` filled in with the values ({fmt} syntax, "{0}" for the first value).
    // The format and every text value are copied, the other values captured as CaptureLogValue says.
    template <class... Ts>
    void EmplaceFormat(std::string_view format, const Ts&... values) {
        Reset();
        BeginTexts(format.size() + (detail::LogTextSize(values) + ... + std::size_t{0}));
        const std::string_view keptFormat = KeepText(format);
        Emplace(detail::LogFormatWriter<detail::LogFormatArg<Ts>...>{
            keptFormat, {detail::CaptureLogValue(values, *this)...}});
    }

    // Destroys the held callable; the text store keeps its capacity for the next task.
    void Reset() {
        if (destroy_ != nullptr) destroy_(storage_);
        invoke_ = nullptr;
        destroy_ = nullptr;
    }

    // Text storage owned by the task: BeginTexts(total) makes room for `total` bytes, then each KeepText
    // copies one text into it and returns a view that stays valid until the next BeginTexts.
    void BeginTexts(std::size_t total) {
        texts_.clear();
        texts_.reserve(total);
    }
    std::string_view KeepText(std::string_view text) {
        const std::size_t offset = texts_.size();
        texts_.append(text);  // within the reserved room, so earlier views stay valid
        return std::string_view(texts_).substr(offset, text.size());
    }

private:
    alignas(std::max_align_t) std::byte storage_[InlineSize];
    void (*invoke_)(const void*, LogTextBuilder&) = nullptr;
    void (*destroy_)(void*) = nullptr;
    std::string texts_;
};

namespace detail {

template <class T>
auto CaptureLogValue(const T& value, LoggerFormatTask& task) {
    if constexpr (LogTextValue<T>)
        return task.KeepText(LogTextOf(value));
    else if constexpr (std::is_enum_v<LogBare<T>> && !fmt::is_formattable<LogBare<T>>::value)
        return static_cast<std::underlying_type_t<LogBare<T>>>(value);
    else
        return LogBare<T>(value);
}

}  // namespace detail

}  // namespace StrikeCore
