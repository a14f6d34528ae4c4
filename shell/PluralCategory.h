#pragma once
// The plural categories a language's rule can name.
#include <cstdint>
#include <optional>
#include <string_view>

namespace zanvel {

// Other is the default: a key with a single text holds it under Other.
enum class PluralCategory : std::int32_t { Other = 0, Many = 1, Few = 2, Two = 3, One = 4, Zero = 5 };

// "Other", "Many", "Few", "Two", "One", "Zero".
std::string_view PluralCategoryName(PluralCategory category);

// A category name ("One", or in any letter case when ignoreCase is set) or a whole number that is
// the value of a category ("4").
std::optional<PluralCategory> ParsePluralCategory(std::string_view text, bool ignoreCase);

}  // namespace zanvel
