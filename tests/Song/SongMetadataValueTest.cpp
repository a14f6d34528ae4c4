/*
 * Pins down how a metadata text becomes the forms the library searches, sorts and groups by. Most
 * cases go through SongMetadataValue::Create, whose result depends on the kind passed in; article
 * stripping and upper-casing are also tested on their own, since they are static functions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Song/SongMetadataValue.h"

using namespace zanvel;

// An article counts only when a space and more text follow it. Its case is ignored, and the
// remainder keeps its own case.
TEST(SongMetadataValueTest, StripArticle) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"the beatles", "beatles"},
        {"A Day", "Day"},
        {"an apple", "apple"},
        {"THE END", "END"},
        {"A ", "A "},  // two characters stay as they are, article or not
        {"An", "An"},
        {"Theory", "Theory"},
        {"Andromeda", "Andromeda"},
        {"", ""},
    };
    for (const auto& [text, stripped] : cases)
        EXPECT_EQ(SongMetadataValue::StripArticle(text), stripped) << text;
}

TEST(SongMetadataValueTest, KeysAndGroupsByKind) {
    auto artist = SongMetadataValue::Create(MetadataKind::Artist, "The <b>Mötley</b> Crew", 3);
    // Markup is left out of both keys, but only the sort key loses the article. The group text
    // keeps the article and upper-cases even the tags.
    EXPECT_EQ(artist->SearchText, "the mötley crew");
    EXPECT_EQ(artist->SortKey, "mötley crew");
    EXPECT_EQ(artist->GroupText(), "THE <B>MÖTLEY</B> CREW");
    EXPECT_EQ(artist->index, 3);
    EXPECT_TRUE(artist->Contains("MÖTLEY"));
    EXPECT_TRUE(artist->StartsWith("The m"));
    EXPECT_FALSE(artist->Contains("<b>"));

    auto name = SongMetadataValue::Create(MetadataKind::Name, "The Éclair", 0);
    // Names group by the first letter after the article, a whole character even when it takes two
    // bytes.
    EXPECT_EQ(name->GroupText(), "é");
    auto year = SongMetadataValue::Create(MetadataKind::Year, "Released in 1998, remastered 2005", 0);
    // The first year in the text wins over later ones.
    EXPECT_EQ(year->SortKey, "1998");
    EXPECT_EQ(SongMetadataValue::Create(MetadataKind::Year, "Unknown", 0)->GroupText(), "Unknown Year");
    auto charter = SongMetadataValue::Create(MetadataKind::Charter, "<color=red>Me</color>", 0);
    // The named colour is rewritten as hex, and charters group by that text without upper-casing.
    EXPECT_EQ(charter->text, "<color=#ff0000>Me</color>");
    EXPECT_EQ(charter->GroupText(), charter->text);
    // A kind outside the known ones gives null instead of a value.
    EXPECT_EQ(SongMetadataValue::Create(static_cast<MetadataKind>(7), "x", 0), nullptr);
}

TEST(SongMetadataValueTest, CompareIgnoresCaseAndPutsEmptyKeysLast) {
    auto value = [](const char* text) { return SongMetadataValue::Create(MetadataKind::Genre, text, 0); };
    EXPECT_EQ(value("rock")->CompareTo(*value("ROCK")), 0);
    EXPECT_LT(value("Jazz")->CompareTo(*value("rock")), 0);
    // Both directions are checked, because a sort needs the two answers to agree; two empty keys
    // tie.
    EXPECT_GT(value("")->CompareTo(*value("zydeco")), 0);
    EXPECT_LT(value("zydeco")->CompareTo(*value("")), 0);
    EXPECT_EQ(value("")->CompareTo(*value("")), 0);
}

TEST(SongMetadataValueTest, ToUpperInvariantMapsAsciiAndOtherLettersAlike) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", ""},
        {"abc xyz 09_[]{}~`@", "ABC XYZ 09_[]{}~`@"},
        {"MiXeD", "MIXED"},
        {"\xC3\xA4rger", "\xC3\x84RGER"},  // "ärger": the whole text goes through the Unicode path
        {"caf\xC3\xA9 au lait", "CAF\xC3\x89 AU LAIT"},  // "café au lait"
    };
    for (const auto& [text, upper] : cases)
        EXPECT_EQ(SongMetadataValue::ToUpperInvariant(text), upper) << text;
}
