#pragma once
// Character-level helpers shared by the notes.chart section readers.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "charts/ChartFormatException.h"

namespace zanvel {

struct ChartTextScan {
    std::string_view text;
    const std::string& chartName;  // the header's name as read so far, for error messages

    // Only these four characters are white space in a chart file.
    static bool IsWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

    // The character at the index; reading past the end is an error of the file.
    char At(size_t index) const {
        if (index >= text.size()) throw std::out_of_range("Unexpected end of the chart text");
        return text[index];
    }
    size_t SkipWhiteSpace(size_t index) const {
        while (index < text.size() && IsWhiteSpace(text[index])) ++index;
        return index;
    }
    // Decimal digits as an unsigned 32-bit number: none give 0, too many wrap around.
    uint32_t ReadNumber(size_t& index) const {
        uint32_t value = 0;
        while (index < text.size() && text[index] >= '0' && text[index] <= '9') {
            value = value * 10u + static_cast<uint32_t>(text[index] - '0');
            ++index;
        }
        return value;
    }

    [[noreturn]] void Lex(size_t index, std::string_view context = {}) const {
        throw ChartLexException(FormatErrorContext("Lexing", chartName, TextLineCounter::LineAt(text, index), context, {}));
    }
    [[noreturn]] void Parse(size_t index, std::string_view context, std::string_view detail) const {
        throw ChartFormatException(
            FormatErrorContext("Parsing", chartName, TextLineCounter::LineAt(text, index), context, detail));
    }
    // The one out-of-order check of every timed section.
    void CheckOrder(uint32_t tick, uint32_t previous, size_t index, std::string_view context,
                    std::string_view subject, std::string_view previousSubject) const {
        if (tick >= previous) return;
        Parse(index, context,
              std::string(subject) + " occuring at offset " + std::to_string(tick) + " is out of order. It comes after " +
                  std::string(previousSubject) + " at " + std::to_string(previous) + " which is illegal.");
    }
};

}  // namespace zanvel
