#pragma once
// Errors of a chart file: a lexing error when the text does not have the expected shape, a parsing
// error when the shape is right but the content is not allowed. The message names the chart, the line
// and what was being read.
#include <stdexcept>
#include <string>
#include <string_view>

namespace zanvel {

class ChartFormatException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ChartLexException : public ChartFormatException {
public:
    using ChartFormatException::ChartFormatException;
};

// "{kind} Exception Encountered in "{chart}" on line {line}[ {context}].[ {detail}]"; a chart without
// a name is "<unknown>".
std::string FormatErrorContext(std::string_view kind, std::string_view chartName, int line, std::string_view context,
                               std::string_view detail);

struct TextLineCounter {
    // 1 plus the number of line feeds before the offset.
    static int LineAt(std::string_view text, size_t offset);
};

}  // namespace zanvel
