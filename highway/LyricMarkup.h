#pragma once
// Turns the chart's lyric syllables into the text the lyrics display shows: syllables joined with
// spaces unless a joiner ties them together, the chart's pitch and style markers removed, and only
// a whitelist of rich-text tags kept (everything else in angle brackets disappears).
#include <string>
#include <string_view>
#include <vector>

#include "charts/LyricPhrase.h"

namespace zanvel::LyricMarkup {

bool IsAllowedTag(std::string_view name);
// One syllable's text with its markers handled (no spacing).
std::string CleanSyllable(std::string_view text);
// Fills every syllable's displayText (with the space before it, if any) and displayEnd, and every
// phrase's text. displayEnd counts code points of the phrase text, tags included, up to and
// including the syllable.
void CleanPhrases(std::vector<LyricPhrase>& phrases);

}  // namespace zanvel::LyricMarkup
