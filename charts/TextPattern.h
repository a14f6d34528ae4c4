#pragma once
// A compiled regular expression over UTF-8 text with Unicode character classes (\w takes "ö"),
// only named groups capturing, and names that may repeat across alternatives. Compiled once and
// shared read-only between threads; each thread matches through its own TextMatcher.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct pcre2_real_code_8;
struct pcre2_real_match_data_8;

namespace zanvel {

class TextPattern {
public:
    // Throws std::invalid_argument naming the offset when the pattern does not compile.
    explicit TextPattern(const std::string& pattern);
    ~TextPattern();
    TextPattern(const TextPattern&) = delete;
    TextPattern& operator=(const TextPattern&) = delete;

    // The group numbers that carry the name, in pattern order; empty for an unknown name.
    std::vector<uint32_t> GroupNumbers(std::string_view name) const;

private:
    friend class TextMatcher;
    pcre2_real_code_8* code_;
};

class TextMatcher {
public:
    explicit TextMatcher(const TextPattern& pattern);
    ~TextMatcher();
    TextMatcher(const TextMatcher&) = delete;
    TextMatcher& operator=(const TextMatcher&) = delete;

    // Matches starting the search at the offset; a pattern that begins with \G must match right there.
    bool Match(std::string_view text, size_t offset);
    size_t MatchStart() const;
    size_t MatchEnd() const;
    // The first of the groups that took part in the last match, or nothing.
    std::optional<std::string_view> Group(const std::vector<uint32_t>& numbers) const;

private:
    const TextPattern& pattern_;
    pcre2_real_match_data_8* data_;
    std::string_view text_;
};

}  // namespace zanvel
