// Lyric syllables as the display shows them: spaces between words, joined syllables, the chart's
// markers removed or replaced, and only the whitelisted rich-text tags kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "highway/LyricMarkup.h"

namespace highwaytest {
namespace {

zanvel::LyricPhrase Phrase(const std::vector<std::string>& syllables) {
    zanvel::LyricPhrase phrase;
    for (const std::string& text : syllables) phrase.syllables.push_back({text, "", 0.0, 0});
    return phrase;
}

TEST(LyricMarkup, ASyllablesMarkersAreDroppedOrReplacedAndOnlyWhitelistedTagsStay) {
    struct Case {
        const char* text;
        const char* shown;
    };
    const Case cases[] = {
        {"<b>loud</b>", "<b>loud</b>"},
        {"<size=200>big</size>", "big"},
        {"<color=#FF0000>red</color>", "<color=#FF0000>red</color>"},
        {"<voffset=3>up</voffset>", "<voffset=3>up</voffset>"},
        {"<link=x>no</link>", "no"},
        {"a<b", "ab"},                     // a "<" that opens no tag
        {"<<b>x", "x"},                    // the first "<" opens the tag "<<b>", which is not allowed
        {"sing#$%*+-/^", "sing"},
        {"half=", "half-"},
        {"two_words", "two words"},
        {"a\xC2\xA7" "b", "a b"},        // the section sign
        {"caf\xC3\xA9 \xE6\xAD\x8C", "caf\xC3\xA9 \xE6\xAD\x8C"},
    };
    for (const Case& c : cases) EXPECT_EQ(zanvel::LyricMarkup::CleanSyllable(c.text), c.shown) << c.text;
}

TEST(LyricMarkup, SyllablesJoinWithSpacesUnlessAJoinerTiesThem) {
    struct Case {
        std::vector<std::string> syllables;
        const char* text;
    };
    const Case cases[] = {
        {{"From", "what", "I've"}, " From what I've"},
        {{"gath-", "ered", "all"}, " gathered all"},
        {{"half=", "way"}, " half-way"},      // "=" shows as a hyphen and joins
        {{"Ooh", "+", "yeah"}, " Ooh yeah"},
        {{"Ooh", "+-", "yeah"}, " Oohyeah"},  // a continuation with a hyphen joins on
        {{"lo-", "+", "ve"}, " love"},        // a continuation keeps the join
        {{"<i>so-</i>", "lo"}, " <i>so</i>lo"},
    };
    for (const Case& c : cases) {
        std::vector<zanvel::LyricPhrase> phrases{Phrase(c.syllables)};
        zanvel::LyricMarkup::CleanPhrases(phrases);
        EXPECT_EQ(phrases[0].text, c.text) << c.syllables.front();
    }
}

TEST(LyricMarkup, EachSyllableKnowsWhereItEndsInThePhraseText) {
    std::vector<zanvel::LyricPhrase> phrases{Phrase({"Hel-", "lo", "\xE4\xB8\x96\xE7\x95\x8C"})};
    zanvel::LyricMarkup::CleanPhrases(phrases);
    const auto& s = phrases[0].syllables;
    EXPECT_EQ(s[0].displayText, " Hel");
    EXPECT_EQ(s[1].displayText, "lo");
    EXPECT_EQ(s[2].displayText, " \xE4\xB8\x96\xE7\x95\x8C");
    // Counted in characters, so the two CJK characters count two.
    EXPECT_EQ(s[0].displayEnd, 4);
    EXPECT_EQ(s[1].displayEnd, 6);
    EXPECT_EQ(s[2].displayEnd, 9);
}

}  // namespace
}  // namespace highwaytest
