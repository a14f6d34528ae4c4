// Runs the user-text helpers on arbitrary text: each must return, stay in range and keep its
// documented shape.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "StrikeCore/StringUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (bool force : {false, true}) {
        const auto stripped = StrikeCore::StringUtils::StripTags(text, force);
        if (stripped.size() > text.size()) std::abort();
        if (text.find('<') != std::string_view::npos && stripped.find_first_of("<>") != std::string::npos) std::abort();
    }
    StrikeCore::StringUtils::ReplaceColorNames(text);
    const auto year = StrikeCore::StringUtils::ExtractYear(text);
    if (!year.empty() && year.size() != 4) std::abort();
    return 0;
}
