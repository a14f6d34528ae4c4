// Wraps PCRE2 so that a pattern compiled once can be matched many times. GroupNumbers turns a name
// into group numbers, which TextMatcher::Group looks up in the match data that Match filled.
// MatchStart, MatchEnd and Group therefore mean something only after a Match that returned true.
// The code unit width has to be defined before pcre2.h is included, since it selects the 8-bit
// functions.
#define PCRE2_CODE_UNIT_WIDTH 8
#include "charts/TextPattern.h"

#include <pcre2.h>

#include <stdexcept>

namespace zanvel {

TextPattern::TextPattern(const std::string& pattern) {
    int error = 0;
    PCRE2_SIZE errorOffset = 0;
    // DUPNAMES lets alternatives share a group name, which is why GroupNumbers returns a list.
    // MATCH_INVALID_UTF lets text with broken UTF-8 be searched instead of failing the match.
    const uint32_t options = PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF | PCRE2_NO_AUTO_CAPTURE | PCRE2_DUPNAMES;
    code_ = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), options, &error, &errorOffset,
                          nullptr);
    if (!code_) {
        PCRE2_UCHAR message[256];
        pcre2_get_error_message(error, message, sizeof message);
        throw std::invalid_argument("Pattern does not compile at " + std::to_string(errorOffset) + ": " +
                                    reinterpret_cast<const char*>(message));
    }
    // Where the machine has no JIT the interpreter serves.
    pcre2_jit_compile(code_, PCRE2_JIT_COMPLETE);
}

TextPattern::~TextPattern() { pcre2_code_free(code_); }

std::vector<uint32_t> TextPattern::GroupNumbers(std::string_view name) const {
    uint32_t count = 0;
    uint32_t entrySize = 0;
    PCRE2_SPTR table = nullptr;
    pcre2_pattern_info(code_, PCRE2_INFO_NAMECOUNT, &count);
    pcre2_pattern_info(code_, PCRE2_INFO_NAMEENTRYSIZE, &entrySize);
    pcre2_pattern_info(code_, PCRE2_INFO_NAMETABLE, &table);
    std::vector<uint32_t> numbers;
    for (uint32_t i = 0; i < count; ++i) {
        PCRE2_SPTR entry = table + i * entrySize;
        // A table entry holds the group number in two bytes, high byte first, then the
        // zero-terminated name: bytes 0 and 3 give group 3.
        if (name == reinterpret_cast<const char*>(entry + 2)) numbers.push_back((entry[0] << 8) | entry[1]);
    }
    return numbers;
}

TextMatcher::TextMatcher(const TextPattern& pattern)
    : pattern_(pattern), data_(pcre2_match_data_create_from_pattern(pattern.code_, nullptr)) {
    if (!data_) throw std::bad_alloc();
}

TextMatcher::~TextMatcher() { pcre2_match_data_free(data_); }

bool TextMatcher::Match(std::string_view text, size_t offset) {
    // Only a view is kept, so the text must outlive later calls to Group.
    text_ = text;
    const int rc = pcre2_match(pattern_.code_, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), offset, 0,
                               data_, nullptr);
    if (rc >= 0) return true;
    if (rc == PCRE2_ERROR_NOMATCH) return false;
    throw std::runtime_error("Pattern matching failed with code " + std::to_string(rc));
}

size_t TextMatcher::MatchStart() const { return pcre2_get_ovector_pointer(data_)[0]; }
size_t TextMatcher::MatchEnd() const { return pcre2_get_ovector_pointer(data_)[1]; }

std::optional<std::string_view> TextMatcher::Group(const std::vector<uint32_t>& numbers) const {
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data_);
    const uint32_t pairs = pcre2_get_ovector_count(data_);
    for (uint32_t number : numbers) {
        // A group in an alternative that was not taken is unset.
        if (number >= pairs || ovector[2 * number] == PCRE2_UNSET) continue;
        return text_.substr(ovector[2 * number], ovector[2 * number + 1] - ovector[2 * number]);
    }
    return std::nullopt;
}

}  // namespace zanvel
