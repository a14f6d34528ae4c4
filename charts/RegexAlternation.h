#pragma once
// Pattern text for a choice of items, optionally as a named group: "(?<name>a|b)". Items are not
// escaped.
#include <initializer_list>
#include <string>
#include <string_view>

namespace zanvel {

struct RegexAlternation {
    static std::string Build(std::initializer_list<std::string_view> items, std::string_view groupName = {}) {
        std::string pattern = "(";
        if (!groupName.empty()) ((pattern += "?<") += groupName) += '>';
        bool first = true;
        for (std::string_view item : items) {
            if (!first) pattern += '|';
            pattern += item;
            first = false;
        }
        return pattern += ')';
    }
    static std::string Build(char item, std::string_view groupName = {}) {
        return Build({std::string_view(&item, 1)}, groupName);
    }
    static std::string Build(std::string_view item, std::string_view groupName = {}) {
        return Build({item}, groupName);
    }
};

}  // namespace zanvel
