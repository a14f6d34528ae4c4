/*
 * Checks culture-independent parsing and formatting of numbers. Parsing returns an empty optional
 * for text it refuses, and the style argument sets which extras are allowed; without it the
 * permissive set applies. Integers out of range are refused, while reals out of range become
 * infinity or zero. Formatting keeps at most fifteen significant digits.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "StrikeCore/InvariantNumbers.h"

using StrikeCore::InvariantNumbers;
using StrikeCore::NumberStyles;

TEST(InvariantNumbers, PermissiveIntegerForms) {
    // An exponent or a fraction is fine as long as the value is whole: "1.5e1" is 1.5 * 10 = 15,
    // but "12.5" is refused. A minus may lead, trail or be shown by brackets, though only one sign
    // is allowed, so "+5-" fails.
    const std::pair<const char*, std::optional<std::int32_t>> cases[] = {
        {"42", 42},        {" 7 ", 7},          {"+3", 3},          {"5-", -5},
        {"(5)", -5},       {"1,000", 1000},     {"1e3", 1000},      {"1.5e1", 15},
        {"12.0", 12},      {"12.000", 12},      {"0.000", 0},       {"-0", 0},
        {"2147483647", 2147483647},             {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"12.5", {}},      {"0x10", {}},        {"2147483648", {}}, {"", {}},
        {" ", {}},         {"1e", {}},          {"--1", {}},        {"(5", {}},
        {",1", {}},        {"1.2.3", {}},       {"1e99999999999", {}}, {"abc", {}},
        {"+5-", {}},
    };
    for (auto [text, expected] : cases) EXPECT_EQ(InvariantNumbers::ParseInt32(text), expected) << '"' << text << '"';
    // The lowest value has a magnitude one above the highest, so the range check has to take the
    // sign into account.
    EXPECT_EQ(InvariantNumbers::ParseInt64("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(InvariantNumbers::ParseInt64("9223372036854775808"), std::nullopt);
}

TEST(InvariantNumbers, NarrowStylesRejectTheExtras) {
    // The Integer style still allows outer spaces and a leading sign.
    EXPECT_EQ(InvariantNumbers::ParseInt32(" -12 ", NumberStyles::Integer), -12);
    EXPECT_EQ(InvariantNumbers::ParseInt32("1,000", NumberStyles::Integer), std::nullopt);
    EXPECT_EQ(InvariantNumbers::ParseInt32("12-", NumberStyles::Integer), std::nullopt);
    EXPECT_EQ(InvariantNumbers::ParseInt32("1e3", NumberStyles::Integer), std::nullopt);
    // The Float style has no group separators, so the comma is refused here, while the permissive
    // set below reads the same text as 15.
    EXPECT_EQ(InvariantNumbers::ParseDouble("1,5", NumberStyles::Float), std::nullopt);
    EXPECT_EQ(InvariantNumbers::ParseDouble("-1.5e2", NumberStyles::Float), -150.0);
}

TEST(InvariantNumbers, RealForms) {
    // Group sizes are not checked, so "1,5" is 15. Infinity is accepted as a full word in either
    // case of its first letter, but not as "inf".
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"0.5", 0.5},  {".5", 0.5},     {"5.", 5.0},       {"1,234.5", 1234.5}, {"(2.5)", -2.5},
        {"1E-05", 1e-5}, {" 3e+2 ", 300.0}, {"0.05", 0.05}, {"1e400", HUGE_VAL}, {"-1e400", -HUGE_VAL},
        {"1e-400", 0.0}, {"Infinity", HUGE_VAL}, {"-infinity", -HUGE_VAL}, {"1,5", 15.0}, {"1.5.", {}},
        {"0x1p3", {}}, {"", {}}, {"inf", {}},
    };
    for (auto [text, expected] : cases) EXPECT_EQ(InvariantNumbers::ParseDouble(text), expected) << '"' << text << '"';
    // NaN is not equal to itself, so it cannot be a row in the table above.
    EXPECT_TRUE(std::isnan(*InvariantNumbers::ParseDouble("NaN")));
    EXPECT_EQ(InvariantNumbers::ParseSingle("0.1"), 0.1f);
}

TEST(InvariantNumbers, FifteenSignificantDigits) {
    // The exponent form starts below 0.0001 and at 1e15, the first power of ten with sixteen
    // digits. 123456789012345 has fifteen and stays plain. The exponent has a sign and at least
    // two digits.
    const std::pair<double, const char*> cases[] = {
        {static_cast<double>(0.1f), "0.100000001490116"},
        {0.1, "0.1"},
        {1.0, "1"},
        {-2.5, "-2.5"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},
        {1.0 / 3.0, "0.333333333333333"},
        {1e100, "1E+100"},
        {HUGE_VAL, "Infinity"},
        {-HUGE_VAL, "-Infinity"},
        {std::nan(""), "NaN"},
    };
    for (auto [value, expected] : cases) EXPECT_EQ(InvariantNumbers::FormatDouble(value), expected);
    EXPECT_EQ(InvariantNumbers::FormatInt(-9000000000), "-9000000000");
}
