#include "shell/PluralCategory.h"

#include <array>
#include <charconv>

#include "StrikeCore/InvariantText.h"

namespace zanvel {

namespace {
constexpr std::array<std::string_view, 6> kNames{"Other", "Many", "Few", "Two", "One", "Zero"};
}  // namespace

std::string_view PluralCategoryName(PluralCategory category) {
    const auto index = static_cast<std::size_t>(category);
    return index < kNames.size() ? kNames[index] : std::string_view{};
}

std::optional<PluralCategory> ParsePluralCategory(std::string_view text, bool ignoreCase) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (ignoreCase ? StrikeCore::InvariantText::ToLower(text) == StrikeCore::InvariantText::ToLower(kNames[i])
                       : text == kNames[i])
            return static_cast<PluralCategory>(i);
    }
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (!text.empty() && ec == std::errc{} && ptr == end && value >= 0 && value < static_cast<std::int32_t>(kNames.size()))
        return static_cast<PluralCategory>(value);
    return std::nullopt;
}

}  // namespace zanvel
