/*
 * Pins down how colours are built from hex text, floats and byte vectors, and how they turn back
 * into text and a hash code. The table cases run under SCOPED_TRACE, so a failure names the text
 * that caused it. The tests share no state.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "StrikeCore/HexColor.h"

using StrikeCore::HexColor;

TEST(HexColor, ParsesTheLengthsItAllows) {
    struct Case {
        const char* text;
        HexColor expected;
    };
    // Digits are read in pairs and a channel without a pair stays 0: "#FF80" gives 255, then 8 *
    // 16 = 128, then 0. A fourth pair, as in "#FF8000AA", is accepted but does not reach the
    // result.
    for (const Case& c : std::vector<Case>{{"#FF8000", {255, 128, 0}},
                                           {"#ff8000", {255, 128, 0}},
                                           {"#FF", {255, 0, 0}},
                                           {"#FF80", {255, 128, 0}},
                                           {"#FF8000AA", {255, 128, 0}}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(HexColor::FromHexString(c.text), c.expected);
    }
    EXPECT_EQ(HexColor::ToHexString({255, 128, 0}, true), "#FF8000");
    EXPECT_EQ(HexColor::ToHexString({255, 128, 0}, false), "FF8000");
}

TEST(HexColor, RejectsTextsWithTheirOwnMessages) {
    struct Case {
        const char* text;
        const char* message;
    };
    // The prefix is checked before the length: the empty text gets the prefix message, while "#"
    // passes that check and fails on length.
    for (const Case& c : std::vector<Case>{{"#FFF", "Argument hexStr Invalid string length"},
                                           {"#FF800", "Argument hexStr Invalid string length"},
                                           {"#", "Argument hexStr Invalid string length"},
                                           {"FF8000", "Argument hexStr string must start with # character"},
                                           {"", "Argument hexStr string must start with # character"}}) {
        SCOPED_TRACE(c.text);
        try {
            HexColor::FromHexString(c.text);
            ADD_FAILURE() << "no error";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(HexColor, OtherConstructorsAndHash) {
    // 0.5 * 255 = 127.5 is cut to 127, not rounded up.
    EXPECT_EQ(HexColor::FromFloats(1.0f, 0.5f, 0.0f), (HexColor{255, 127, 0}));
    EXPECT_THROW(HexColor::FromFloats(1.5f, 0.0f, 0.0f), std::invalid_argument);
    EXPECT_THROW(HexColor::FromFloats(0.0f, 0.0f, -0.1f), std::invalid_argument);
    // 0.0f / 0.0f is NaN, which compares false with both bounds, so a check for "below 0 or above
    // 1" alone would let it through.
    EXPECT_THROW(HexColor::FromFloats(0.0f, 0.0f / 0.0f, 0.0f), std::invalid_argument);
    try {
        HexColor::FromFloats(0.0f, 2.0f, 0.0f);
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Argument green must be in the range 0.0f - 1.0f");
    }
    const std::vector<std::uint8_t> three{1, 2, 3}, four{1, 2, 3, 4};
    EXPECT_EQ(HexColor(three), (HexColor{1, 2, 3}));
    EXPECT_THROW(HexColor{four}, std::invalid_argument);
    EXPECT_EQ((HexColor{0, 0, 0}).GetHashCode(), 1821717720);
    // The unsigned sum wraps to 2507721362, and the cast turns that into -1787245934.
    EXPECT_EQ((HexColor{1, 0, 1}).GetHashCode(), static_cast<std::int32_t>(1821717720u - 2087829359u - 1521134295u));
}
