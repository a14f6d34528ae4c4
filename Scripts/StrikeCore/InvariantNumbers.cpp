/*
 * Reads and writes numbers without consulting the locale. Parsing has two stages: Scan checks the
 * text against the allowed styles and reduces it to a sign, digits and a point position, then
 * ToInteger or ToReal turns that into a value or an empty optional. Integers and reals share the
 * scanner, but only reals let it accept infinity and NaN. FormatSingle depends on both directions,
 * since it parses its own output to find the shortest text that survives the round trip.
 */
#include "StrikeCore/InvariantNumbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace StrikeCore {

namespace {

bool Has(NumberStyles styles, NumberStyles flag) {
    return (static_cast<std::uint32_t>(styles) & static_cast<std::uint32_t>(flag)) != 0;
}

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The word must be given in lower case, because only the text's letters are folded.
bool StartsWithIgnoreCase(std::string_view text, std::string_view word) {
    if (text.size() < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != word[i]) return false;
    }
    return true;
}

// A number text taken apart: its significant digits (no leading zeros) and the position of the
// decimal point relative to them, so that the value is 0.digits × 10^pointPosition.
struct ParsedNumber {
    bool negative = false;
    std::string digits;
    // "12.5" is held as digits "125" with position 2, and "0.05" as digits "5" with position -1.
    std::int64_t pointPosition = 0;
    enum class Special { None, Infinity, NaN } special = Special::None;
};

// Walks the text once with a single index, and each optional part advances it only when its style
// is allowed. The text is accepted only if the index reaches the end.
std::optional<ParsedNumber> Scan(std::string_view s, NumberStyles styles, bool allowSpecial) {
    ParsedNumber number;
    std::size_t i = 0;
    const std::size_t n = s.size();
    auto skipWhite = [&] {
        while (i < n && IsWhite(s[i])) ++i;
    };
    if (Has(styles, NumberStyles::AllowLeadingWhite)) skipWhite();

    bool parentheses = false, signSeen = false;
    if (i < n && s[i] == '(' && Has(styles, NumberStyles::AllowParentheses)) {
        parentheses = true;
        ++i;
    }
    if (i < n && (s[i] == '+' || s[i] == '-') && Has(styles, NumberStyles::AllowLeadingSign)) {
        number.negative = s[i] == '-';
        signSeen = true;
        ++i;
    }

    bool anyDigit = false;
    if (allowSpecial && (StartsWithIgnoreCase(s.substr(i), "infinity") || StartsWithIgnoreCase(s.substr(i), "nan"))) {
        const bool infinity = StartsWithIgnoreCase(s.substr(i), "infinity");
        number.special = infinity ? ParsedNumber::Special::Infinity : ParsedNumber::Special::NaN;
        // The lengths of "infinity" and "nan".
        i += infinity ? 8 : 3;
        anyDigit = true;
    } else {
        bool afterPoint = false;
        for (; i < n; ++i) {
            const char c = s[i];
            if (IsDigit(c)) {
                anyDigit = true;
                if (number.digits.empty() && c == '0') {
                    if (afterPoint) --number.pointPosition;  // leading zeros of a fraction move the point
                    continue;
                }
                number.digits += c;
                if (!afterPoint) ++number.pointPosition;
            } else if (c == '.' && !afterPoint && Has(styles, NumberStyles::AllowDecimalPoint)) {
                afterPoint = true;
            } else if (c == ',' && anyDigit && !afterPoint && Has(styles, NumberStyles::AllowThousands)) {
                continue;
            } else {
                break;
            }
        }
        // An exponent needs at least one digit; otherwise its letter is trailing garbage.
        if (anyDigit && i < n && (s[i] == 'e' || s[i] == 'E') && Has(styles, NumberStyles::AllowExponent)) {
            // Looks ahead with its own index, so for "5e" the main index stays on the letter and
            // the final end check rejects the text.
            std::size_t j = i + 1;
            bool exponentNegative = false;
            if (j < n && (s[j] == '+' || s[j] == '-')) exponentNegative = s[j++] == '-';
            if (j < n && IsDigit(s[j])) {
                std::int64_t exponent = 0;
                for (; j < n && IsDigit(s[j]); ++j)
                    if (exponent < 1'000'000) exponent = exponent * 10 + (s[j] - '0');  // saturates far beyond any range
                // Applying the exponent just moves the point: "1.5e1" goes from position 1 to 2
                // and so means 15.
                number.pointPosition += exponentNegative ? -exponent : exponent;
                i = j;
            }
        }
    }
    if (!anyDigit) return std::nullopt;

    if (Has(styles, NumberStyles::AllowTrailingWhite)) skipWhite();
    // A trailing sign counts only when no leading one was read, so "-5-" fails at the end check.
    if (!signSeen && i < n && (s[i] == '+' || s[i] == '-') && Has(styles, NumberStyles::AllowTrailingSign)) {
        number.negative = s[i] == '-';
        ++i;
        if (Has(styles, NumberStyles::AllowTrailingWhite)) skipWhite();
    }
    if (parentheses) {
        if (i >= n || s[i] != ')') return std::nullopt;
        ++i;
        number.negative = true;
        if (Has(styles, NumberStyles::AllowTrailingWhite)) skipWhite();
    }
    if (i != n) return std::nullopt;
    return number;
}

template <class T>
std::optional<T> ToInteger(const std::optional<ParsedNumber>& number) {
    if (!number) return std::nullopt;
    // Digits past the decimal point must all be zero; trailing zeros were kept in `digits`.
    for (std::size_t k = static_cast<std::size_t>(std::max<std::int64_t>(number->pointPosition, 0));
         k < number->digits.size(); ++k)
        if (number->digits[k] != '0') return std::nullopt;
    // A non-zero fraction was already refused above, so what gets here with no whole digits is
    // zero.
    if (number->digits.empty() || number->pointPosition <= 0) return T{0};
    // No 64-bit integer has more than 19 digits, so this refuses nothing valid and keeps a huge
    // exponent from driving the loop below.
    if (number->pointPosition > 20) return std::nullopt;
    // Accumulated as a negative value so that the type's minimum fits.
    constexpr T lowest = std::numeric_limits<T>::min();
    T value = 0;
    for (std::int64_t k = 0; k < number->pointPosition; ++k) {
        // Positions past the stored digits are zeros supplied by the exponent: "1e3" has digits
        // "1" and position 4, giving 1000.
        const int digit = k < static_cast<std::int64_t>(number->digits.size()) ? number->digits[k] - '0' : 0;
        // Tests before computing, so nothing overflows. For 32 bits at -214748364, the digit 8
        // still fits and gives -2147483648, while 9 is refused.
        if (value < lowest / 10 || value * 10 < lowest + digit) return std::nullopt;
        value = static_cast<T>(value * 10 - digit);
    }
    if (number->negative) return value;
    // The minimum has no positive counterpart, so "2147483648" fails as a 32-bit value although
    // "-2147483648" is read.
    if (value == lowest) return std::nullopt;
    return static_cast<T>(-value);
}

template <class T>
std::optional<T> ToReal(const std::optional<ParsedNumber>& number) {
    if (!number) return std::nullopt;
    const T sign = number->negative ? T{-1} : T{1};
    if (number->special == ParsedNumber::Special::NaN) return std::numeric_limits<T>::quiet_NaN();
    if (number->special == ParsedNumber::Special::Infinity) return sign * std::numeric_limits<T>::infinity();
    // Multiplying by the sign keeps negative zero for "-0".
    if (number->digits.empty()) return sign * T{0};
    // "0.<digits>e<point>" in the one syntax from_chars reads the same everywhere.
    const std::string text = "0." + number->digits + "e" + std::to_string(number->pointPosition);
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The error does not say which end of the range was passed, so the point position decides:
    // "1e400" has 401 and becomes infinity, "1e-400" has -399 and becomes zero.
    if (error == std::errc::result_out_of_range)
        return number->pointPosition > 0 ? sign * std::numeric_limits<T>::infinity() : sign * T{0};
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return sign * value;
}

}  // namespace

std::string InvariantNumbers::FormatInt(std::int64_t value) { return std::to_string(value); }

std::string InvariantNumbers::FormatGrouped(double value, int decimals) {
    if (!std::isfinite(value)) return FormatDouble(value);
    decimals = std::clamp(decimals, 0, 15);
    const double scale = std::pow(10.0, decimals);
    // Rounds the magnitude, so negative values mirror positive ones; the sign is put back at the
    // end.
    const double rounded = std::round(std::fabs(value) * scale) / scale;
    // The largest double has 309 whole digits, which with the point and 15 decimals still fits.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, decimals);
    std::string text(buffer, result.ptr);
    const std::size_t point = text.find('.');
    const auto whole = static_cast<int>(point == std::string::npos ? text.size() : point);
    // Works from right to left so that an insertion does not shift the places still to come:
    // "1234567" gets commas at 4 and then 1, giving "1,234,567".
    for (int at = whole - 3; at > 0; at -= 3) text.insert(static_cast<std::size_t>(at), ",");
    // A value that rounds to zero loses its sign: -0.4 with no decimals gives "0", not "-0".
    const bool zero = rounded == 0.0;
    return (value < 0 && !zero ? "-" : "") + text;
}

std::string InvariantNumbers::FormatDouble(double value, int significantDigits) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, significantDigits);
    std::string text(buffer, result.ptr);
    for (char& c : text)
        if (c == 'e') c = 'E';
    return text;
}

std::optional<std::int32_t> InvariantNumbers::ParseInt32(std::string_view text, NumberStyles styles) {
    return ToInteger<std::int32_t>(Scan(text, styles, false));
}

std::optional<std::int64_t> InvariantNumbers::ParseInt64(std::string_view text, NumberStyles styles) {
    return ToInteger<std::int64_t>(Scan(text, styles, false));
}

std::optional<double> InvariantNumbers::ParseDouble(std::string_view text, NumberStyles styles) {
    return ToReal<double>(Scan(text, styles, true));
}

std::optional<float> InvariantNumbers::ParseSingle(std::string_view text, NumberStyles styles) {
    return ToReal<float>(Scan(text, styles, true));
}

std::string InvariantNumbers::FormatSingle(float value) {
    for (int digits = 1; digits < 9; ++digits) {
        std::string text = FormatDouble(value, digits);
        // NaN never equals itself, so it falls through to the last line, which still gives "NaN".
        if (ParseSingle(text) == value) return text;
    }
    return FormatDouble(value, 9);  // nine significant digits always identify a float
}

double InvariantNumbers::ShortestDouble(float value) { return ParseDouble(FormatSingle(value)).value_or(value); }

}  // namespace StrikeCore
