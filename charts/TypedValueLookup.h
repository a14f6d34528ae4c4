#pragma once
// The header values of a chart by key, each a whole number, a decimal or a text as the file wrote it.
#include <cstdint>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <variant>

namespace zanvel {

using ChartHeaderValue = std::variant<int32_t, float, std::string>;
using ChartHeaderValues = std::unordered_map<std::string, ChartHeaderValue>;

struct TypedValueLookup {
    // True with the value when the key holds one of the asked kind; a whole number also serves where
    // a decimal is asked. Otherwise false and the default value.
    template <typename T> static bool TryGetValue(const ChartHeaderValues& values, const std::string& key, T& value) {
        value = T{};
        const auto found = values.find(key);
        if (found == values.end()) return false;
        if (const T* exact = std::get_if<T>(&found->second)) {
            value = *exact;
            return true;
        }
        if constexpr (std::is_same_v<T, float>) {
            if (const int32_t* whole = std::get_if<int32_t>(&found->second)) {
                value = static_cast<float>(*whole);
                return true;
            }
        }
        return false;
    }
};

}  // namespace zanvel
