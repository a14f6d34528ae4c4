#pragma once
// Where a log call was made, filled in by the compiler at the call site, and the format string of a
// deferred-format call, checked against its values when the call is compiled.
#include <fmt/format.h>
#include <source_location>
#include <string_view>
#include <type_traits>

namespace StrikeCore {

#if defined(__clang__) && __clang_major__ < 15
// clang 14 (the fuzz build) lacks the builtin that the standard library's source_location needs; the
// compiler's own call-site builtins give the same file and line, and the bare function name.
class LogSourceLocation {
public:
    static constexpr LogSourceLocation current(const char* file = __builtin_FILE(), unsigned line = __builtin_LINE(),
                                               const char* function = __builtin_FUNCTION()) {
        LogSourceLocation site;
        site.file_ = file;
        site.line_ = line;
        site.function_ = function;
        return site;
    }
    constexpr const char* file_name() const { return file_; }
    constexpr unsigned line() const { return line_; }
    constexpr unsigned column() const { return 0; }
    constexpr const char* function_name() const { return function_; }

private:
    const char* file_ = "";
    unsigned line_ = 0;
    const char* function_ = "";
};
#else
using LogSourceLocation = std::source_location;
#endif

// The member's own name out of a compiler-made function signature: "void ns::Song::Open(int) const"
// gives "Open", and a lambda inside Open ("ns::Song::Open()::<lambda()>") gives "Open" too. The view
// points into the signature.
std::string_view LogMemberName(std::string_view signature);

// A deferred call's format ({fmt} syntax; "{0}" is the first value) together with the call site. The
// constructor runs at compile time, so a placeholder that does not fit the values is a build error.
template <class... Args>
class LogFormatString {
public:
    template <class S>
        requires std::is_convertible_v<const S&, std::string_view>
    consteval LogFormatString(const S& format, LogSourceLocation site = LogSourceLocation::current())
        : format_(format), site_(site) {}

    std::string_view format() const {
        const fmt::string_view text = format_;
        return std::string_view(text.data(), text.size());
    }
    const LogSourceLocation& site() const { return site_; }

private:
    fmt::format_string<Args...> format_;
    LogSourceLocation site_;
};

}  // namespace StrikeCore
