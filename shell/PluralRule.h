#pragma once
// A language's plural rule: an expression over the count n whose result names a plural category,
// such as "n == 1 ? 'one' : n % 10 >= 2 && n % 10 <= 4 ? 'few' : 'other'".
//
// The syntax: the parameter n, decimal integer constants, texts in single quotes, parentheses,
// the conditional ?:, ||, &&, == != < <= > >=, + - * / %, and the unary ! and -. Numbers are
// 64-bit integers; a comparison or logical operator gives 1 or 0. Rules come from a file that a
// user may edit, so the text length and the nesting depth are limited.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace zanvel {

class PluralRuleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PluralRule {
public:
    using Value = std::variant<std::int64_t, std::string>;

    static constexpr std::size_t MaxLength = 4096;
    static constexpr int MaxDepth = 256;

    // Never throws: a malformed text gives a rule that holds the error, and evaluating it throws.
    static PluralRule Compile(std::string_view text);

    // The parse error, or none for a well-formed rule.
    const std::optional<std::string>& Error() const { return error_; }
    // Throws PluralRuleError for a malformed rule, a division by zero or a type mismatch.
    Value Evaluate(std::int32_t n) const;

    struct Node;

private:
    std::shared_ptr<const Node> root_;
    std::optional<std::string> error_;
};

}  // namespace zanvel
