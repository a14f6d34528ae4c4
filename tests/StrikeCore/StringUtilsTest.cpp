#include <gtest/gtest.h>

#include "StrikeCore/StringUtils.h"

using StrikeCore::StringUtils;

TEST(StringUtils, HexDigits) {
    EXPECT_EQ(StringUtils::HexPairToByte("fF"), 255);
    EXPECT_EQ(StringUtils::HexPairToByte("0a"), 10);
    EXPECT_EQ(StringUtils::HexPairToByte("G1"), 1);   // a letter beyond f counts 0
    EXPECT_EQ(StringUtils::HexPairToByte("AB12"), 0xAB);
    EXPECT_EQ(StringUtils::HexCharToValue(' '), static_cast<std::uint8_t>(' ' - '0'));  // wraps, no error
    EXPECT_EQ(StringUtils::HexCharToValue('\xC3'), 0);
    EXPECT_THROW(StringUtils::HexPairToByte("a"), std::out_of_range);
    EXPECT_THROW(StringUtils::HexPairToByte(""), std::out_of_range);
    EXPECT_EQ(StringUtils::ByteToHexChars(171), std::make_pair('A', 'B'));
    EXPECT_EQ(StringUtils::ByteToHexChars(9), std::make_pair('0', '9'));
}

TEST(StringUtils, StripTags) {
    const std::tuple<std::string, bool, std::string> cases[] = {
        {"<b>Song</b>", false, "Song"},
        {"<3", false, "3"},          // nothing outside tags: the second pass keeps the tag text
        {"a < b", false, "a "},      // an unclosed "<" hides the rest
        {"x>y", false, "x>y"},       // no "<" at all: unchanged
        {"a>b<c", false, "ab"},
        {"<b>Song</b>", true, "bSong/b"},
        {"", false, ""},
        {"<", false, ""},            // only brackets: both passes copy nothing, and the call returns
        {"<><<>>>", false, ""},
        {"<>", true, ""},
        {"<" + std::string(100000, 'x'), false, std::string(100000, 'x')},
    };
    for (const auto& [input, force, expected] : cases)
        EXPECT_EQ(StringUtils::StripTags(input, force), expected) << '"' << input.substr(0, 20) << '"';
}

TEST(StringUtils, ReplaceColorNames) {
    const std::pair<std::string, std::string> cases[] = {
        {"<color=\"red\">Hi</color>", "<color=#ff0000>Hi</color>"},
        {"<color=Red>x", "<color=Red>x"},                      // case-sensitive
        {"<color=#123456>a<color=blue>b", "<color=#123456>a<color=#0000ff>b"},
        {"<color=\"nosuch\">", "<color=nosuch>"},              // quotes go even for unknown names
        {"plain", "plain"},
        {"<b>no colour</b>", "<b>no colour</b>"},
        {"", ""},
        {"<color=red", "<color=red"},                          // no ">": the rest is copied unchanged
        {"<color=red>a<color=blue", "<color=#ff0000>a<color=blue"},
        {"<color=\">x", "<color=>x"},                          // a lone quote is an empty name
        {"<color=>", "<color=>"},
        {"<color=", "<color="},
    };
    for (const auto& [input, expected] : cases) EXPECT_EQ(StringUtils::ReplaceColorNames(input), expected) << input;
}

TEST(StringUtils, ExtractYear) {
    const std::pair<std::string, std::string> cases[] = {
        {"1999 (remaster 2009)", "1999"}, {"2009, orig. 1999", "1999"}, {"20191", "2019"},
        {"99", ""},                       {"", ""},                     {"12345678", "1234"},
        {"１９９９", ""},  // full-width digits are not ASCII digits
    };
    for (const auto& [input, expected] : cases) EXPECT_EQ(StringUtils::ExtractYear(input), expected) << input;
}

TEST(StringUtils, ColourTable) {
    const auto& names = StringUtils::colorNamesToHex();
    EXPECT_EQ(names.size(), 22u);
    EXPECT_EQ(names.at("darkblue"), "#0000a0");
    EXPECT_EQ(names.at("lightblue"), "#add8e6");
    EXPECT_FALSE(names.contains("Red"));
}
