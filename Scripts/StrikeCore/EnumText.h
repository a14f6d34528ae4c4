#pragma once
// Text forms of the shared enums: each enum keeps one table of (value, member name) pairs, and
// these helpers turn values into names and names back into values.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace StrikeCore {

template <class E, std::size_t N>
using EnumNameTable = std::array<std::pair<E, std::string_view>, N>;

namespace detail {
inline bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}
}  // namespace detail

// The member name of `value`; a value without a member prints as its number.
template <class E, std::size_t N>
std::string EnumName(const EnumNameTable<E, N>& table, E value) {
    for (const auto& [member, name] : table)
        if (member == value) return std::string(name);
    return std::to_string(static_cast<long long>(static_cast<std::underlying_type_t<E>>(value)));
}

// The member called `text` (exact, or ignoring ASCII case); nothing when no member has that name.
template <class E, std::size_t N>
std::optional<E> EnumFromName(const EnumNameTable<E, N>& table, std::string_view text, bool ignoreCase = false) {
    for (const auto& [member, name] : table)
        if (ignoreCase ? detail::EqualsIgnoreCase(name, text) : name == text) return member;
    return std::nullopt;
}

}  // namespace StrikeCore
