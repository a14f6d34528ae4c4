#pragma once
// Culture-invariant number text: "." is the decimal point and "," the group separator whatever
// the process locale says. Parsing accepts ASCII only and reports failure as an empty optional.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace StrikeCore {

// Which extras a number text may carry besides its digits.
enum class NumberStyles : std::uint32_t {
    None = 0,
    AllowLeadingWhite = 0x1,
    AllowTrailingWhite = 0x2,
    AllowLeadingSign = 0x4,
    AllowTrailingSign = 0x8,
    AllowParentheses = 0x10,   // "(5)" is -5
    AllowDecimalPoint = 0x20,
    AllowThousands = 0x40,     // "," between the digits of the whole part
    AllowExponent = 0x80,      // "e" or "E", an optional sign and digits

    // White space and a leading sign.
    Integer = AllowLeadingWhite | AllowTrailingWhite | AllowLeadingSign,
    // Integer with a decimal point and an exponent.
    Float = Integer | AllowDecimalPoint | AllowExponent,
    // Every extra above: the permissive reading of the game's own files.
    Any = Float | AllowTrailingSign | AllowParentheses | AllowThousands,
};

constexpr NumberStyles operator|(NumberStyles a, NumberStyles b) {
    return static_cast<NumberStyles>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}

class InvariantNumbers {
public:
    static std::string FormatInt(std::int64_t value);
    // The "N" number format: `decimals` digits after the point (rounded half away from zero) and ","
    // between groups of three digits of the whole part ("1,234.50"). Not finite values give "NaN" or
    // "Infinity" as FormatDouble does.
    static std::string FormatGrouped(double value, int decimals = 0);
    // General format with at most `significantDigits` digits: fixed notation, or "E" notation with a
    // sign and at least two exponent digits when the exponent is below -4 or at least the digit
    // count ("1E-05", "1E+15"). 0.1f widened to double gives "0.100000001490116". Infinities and NaN
    // are "Infinity", "-Infinity" and "NaN".
    static std::string FormatDouble(double value, int significantDigits = 15);
    // The shortest text in FormatDouble's layout that reads back as the same float ("0.08", not
    // the widened double's "0.0799999982118607").
    static std::string FormatSingle(float value);
    // The double nearest FormatSingle's text, for writers that take doubles (JSON): 0.1f gives 0.1.
    static double ShortestDouble(float value);

    // An integer text; a fraction is accepted only when it is all zeros after any exponent is
    // applied ("12.0", "1.5e1"), and a value outside the type's range fails.
    static std::optional<std::int32_t> ParseInt32(std::string_view text, NumberStyles styles = NumberStyles::Any);
    static std::optional<std::int64_t> ParseInt64(std::string_view text, NumberStyles styles = NumberStyles::Any);
    // A real number, rounded to nearest; "Infinity" and "NaN" (any case, after an optional sign) are
    // read too, and a value too large for the type gives an infinity.
    static std::optional<double> ParseDouble(std::string_view text, NumberStyles styles = NumberStyles::Any);
    static std::optional<float> ParseSingle(std::string_view text, NumberStyles styles = NumberStyles::Any);
};

}  // namespace StrikeCore
