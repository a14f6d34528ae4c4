#pragma once
// Text helpers of the menus.
#include <string>
#include <string_view>

namespace zanvel {

// Upper case by the language-neutral Unicode rules ("straße" becomes "STRASSE").
std::string ToUpperInvariant(std::string_view text);

}  // namespace zanvel
