#include "StrikeCore/LogCallSite.h"

namespace StrikeCore {

namespace {

constexpr std::string_view AnonymousNamespace = "(anonymous namespace)";

bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '~';
}

// Where the parameter list of the outermost function starts: the first "(" that is not part of an
// anonymous namespace's name.
std::size_t ParameterListStart(std::string_view signature) {
    std::size_t from = 0;
    while (true) {
        const std::size_t open = signature.find('(', from);
        if (open == std::string_view::npos || signature.substr(open, AnonymousNamespace.size()) != AnonymousNamespace)
            return open;
        from = open + AnonymousNamespace.size();
    }
}

}  // namespace

std::string_view LogMemberName(std::string_view signature) {
    std::size_t end = ParameterListStart(signature);
    if (end == std::string_view::npos) end = signature.size();
    // Skip template arguments written after the name ("Open<int>").
    if (end > 0 && signature[end - 1] == '>') {
        int depth = 0;
        while (end > 0) {
            const char c = signature[--end];
            if (c == '>') ++depth;
            if (c == '<' && --depth == 0) break;
        }
    }
    std::size_t begin = end;
    while (begin > 0 && IsNameChar(signature[begin - 1])) --begin;
    return signature.substr(begin, end - begin);
}

}  // namespace StrikeCore
