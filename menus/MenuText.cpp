/*
 * Decodes the UTF-8 input, applies ICU's full case mapping under the root locale, and encodes the
 * result as UTF-8 again.
 */
#include "menus/MenuText.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace zanvel {

std::string ToUpperInvariant(std::string_view text) {
    icu::UnicodeString s = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    s.toUpper(icu::Locale::getRoot());
    std::string out;
    s.toUTF8String(out);
    return out;
}

}  // namespace zanvel
