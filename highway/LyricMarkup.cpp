/*
 * Builds each phrase's display text in one pass over its syllables. CleanPhrases decides from a
 * syllable and the joiner before it whether a space goes in front, CleanSyllable filters the
 * characters and tags, and the piece is appended to the phrase while a running code point count
 * gives each displayEnd. The raw syllable text is only read, so a second run gives the same
 * result.
 */
#include "highway/LyricMarkup.h"

#include <array>
#include <optional>

#include "text/Utf8.h"

namespace zanvel::LyricMarkup {
namespace {

constexpr std::array<std::string_view, 14> AllowedTags{"i",         "b",         "s",         "u",         "sup",
                                                       "sub",       "br",        "voffset",   "lowercase", "uppercase",
                                                       "smallcaps", "cspace",    "color",     "mspace"};
constexpr std::string_view SectionSign = "\xC2\xA7";

// A hyphen counts anywhere in the syllable, an equals sign only as its last character, so the one
// inside a color tag joins nothing.
bool CarriesJoiner(std::string_view s) { return s.find('-') != std::string_view::npos || (!s.empty() && s.back() == '='); }

}  // namespace

bool IsAllowedTag(std::string_view name) {
    for (std::string_view tag : AllowedTags) {
        if (tag == name) return true;
    }
    return false;
}

std::string CleanSyllable(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    // Where the next ">" lies, found once and reused, so a run of "<" stays linear.
    std::optional<size_t> nextClose;
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '<') {
            // npos is the largest size_t, so after a failed search this test stays false and the
            // string is not searched again.
            if (!nextClose || *nextClose <= i) nextClose = s.find('>', i + 1);
            if (*nextClose == std::string_view::npos) continue;  // no tag can follow: the "<" goes
            const size_t close = *nextClose;
            // A leading slash and everything from "=" on are cut before the lookup, so "/color"
            // and "color=#FFA300" both test as "color".
            std::string_view name = s.substr(i + 1, close - i - 1);
            if (!name.empty() && name.front() == '/') name.remove_prefix(1);
            name = name.substr(0, name.find('='));
            if (IsAllowedTag(name)) out.append(s.substr(i, close - i + 1));
            i = close;
            continue;
        }
        if (s.substr(i, SectionSign.size()) == SectionSign) {
            out.push_back(' ');
            i += SectionSign.size() - 1;
            continue;
        }
        switch (c) {
            case '#': case '$': case '%': case '*': case '+': case '-': case '/': case '^': break;
            case '=': out.push_back('-'); break;
            case '_': out.push_back(' '); break;
            default: out.push_back(c);
        }
    }
    return out;
}

void CleanPhrases(std::vector<LyricPhrase>& phrases) {
    for (LyricPhrase& phrase : phrases) {
        std::string text;
        size_t length = 0;  // code points of text
        const LyricSyllable* joiner = nullptr;
        for (size_t k = 0; k < phrase.syllables.size(); ++k) {
            LyricSyllable& syllable = phrase.syllables[k];
            const std::string_view s = syllable.text;
            std::string piece;
            if (s.empty() || s.front() != '+') {
                // "Hel-", "lo", "world" become " Hel", "lo" and " world", with displayEnd 4, 6 and
                // 12. The first syllable of a phrase has no joiner before it, so it gets a space
                // too.
                if (!joiner || !CarriesJoiner(joiner->text)) piece.push_back(' ');
                joiner = CarriesJoiner(s) ? &syllable : nullptr;
            } else if (k != 0 && s.find('-') != std::string_view::npos) {
                joiner = &syllable;
            }
            piece += CleanSyllable(s);
            text += piece;
            length += engine::DecodeUtf8(piece).size();
            syllable.displayText = std::move(piece);
            syllable.displayEnd = static_cast<int32_t>(length);
        }
        phrase.text = std::move(text);
    }
}

}  // namespace zanvel::LyricMarkup
