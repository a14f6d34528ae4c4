#pragma once
// Where a log call was made, filled in by the compiler at the call site, and the format string of a
// deferred-format call, checked against its values when the call is compiled.
#include <fmt/format.h>
#include <source_location>
#include <string_view>
#include <type_traits>

namespace StrikeCore {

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
    consteval LogFormatString(const S& format, std::source_location site = std::source_location::current())
        : format_(format), site_(site) {}

    std::string_view format() const {
        const fmt::string_view text = format_;
        return std::string_view(text.data(), text.size());
    }
    const std::source_location& site() const { return site_; }

private:
    fmt::format_string<Args...> format_;
    std::source_location site_;
};

}  // namespace StrikeCore
