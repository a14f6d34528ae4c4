/*
 * Exercises plural rules written as small C-like expressions over a count n. Compile turns the
 * text into a rule and keeps a syntax error inside it instead of throwing; Evaluate runs the rule
 * for one count and throws PluralRuleError when the rule is malformed or the arithmetic fails. A
 * result is either a category name or a 64-bit number.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "shell/PluralRule.h"

using zanvel::PluralRule;
using zanvel::PluralRuleError;

namespace {
// Throws std::bad_variant_access if the rule yields a number instead of a text.
std::string Category(const PluralRule& rule, int n) { return std::get<std::string>(rule.Evaluate(n)); }
}  // namespace

TEST(PluralRule, RulesOfSeveralLanguagesPickTheirCategories) {
    struct Case {
        const char* rule;
        std::vector<std::pair<int, const char*>> counts;
    };
    // The counts sit on the edges of each rule. In the third, 12 ends in 2 but 12 % 100 lies
    // between 10 and 20, so it is 'many', while 22 is 'few'. The last checks precedence and signs:
    // for n = 6, -6 + 2 * 3 / 2 is -3, and -7 % 4 is -3 too.
    const Case cases[] = {
        {"n != 1 ? 'other' : 'one'", {{0, "other"}, {1, "one"}, {2, "other"}, {-1, "other"}, {101, "other"}}},
        {"n == 0 || n == 1 ? 'one' : 'other'", {{0, "one"}, {1, "one"}, {2, "other"}}},
        {"n == 1 ? 'one' : n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 10 || n % 100 >= 20) ? 'few' : 'many'",
         {{1, "one"}, {2, "few"}, {4, "few"}, {5, "many"}, {12, "many"}, {14, "many"}, {22, "few"}, {25, "many"},
          {112, "many"}, {122, "few"}}},
        {"n == 0 ? 'zero' : n == 1 ? 'one' : n == 2 ? 'two' : n % 100 >= 3 && n % 100 <= 10 ? 'few' : "
         "n % 100 >= 11 ? 'many' : 'other'",
         {{0, "zero"}, {1, "one"}, {2, "two"}, {3, "few"}, {10, "few"}, {11, "many"}, {99, "many"}, {100, "other"},
          {102, "other"}, {103, "few"}}},
        {"'other'", {{0, "other"}, {1, "other"}, {INT_MAX, "other"}}},
        {"!(n > 1) ? 'one' : -n + 2 * 3 / 2 == -7 % 4 + 0 ? 'few' : 'other'", {{1, "one"}, {0, "one"}, {6, "few"}, {5, "other"}}},
    };
    for (const Case& c : cases) {
        const PluralRule rule = PluralRule::Compile(c.rule);
        // The error is dereferenced only when the assertion fails, which is when there is one.
        ASSERT_FALSE(rule.Error()) << c.rule << ": " << *rule.Error();
        for (const auto& [n, expected] : c.counts) EXPECT_EQ(Category(rule, n), expected) << c.rule << " with n = " << n;
    }
}

TEST(PluralRule, MalformedRulesKeepTheirErrorAndThrowWhenEvaluated) {
    // The last text holds a number too large for 64 bits, which must be an error and not wrap
    // round.
    for (const char* text : {"", "n == ? 'one'", "n != 1 ? 'other'", "'unclosed", "n # 2", "(n == 1", "n 1",
                             "nn == 1", "99999999999999999999 == n"}) {
        const PluralRule rule = PluralRule::Compile(text);
        EXPECT_TRUE(rule.Error()) << text;
        EXPECT_THROW(rule.Evaluate(1), PluralRuleError) << text;
    }
}

TEST(PluralRule, HostileNestingAndLengthAreRefusedWithoutExhaustingTheStack) {
    const std::string deep = std::string(100000, '(') + "n" + std::string(100000, ')');
    EXPECT_TRUE(PluralRule::Compile(deep).Error());
    EXPECT_TRUE(PluralRule::Compile(std::string(100000, '!') + "n").Error());

    std::string chain = "n";
    // A long chain without any brackets has to be refused as well, so counting brackets alone
    // would not do.
    for (int i = 0; i < 300; ++i) chain += " + 1";
    EXPECT_TRUE(PluralRule::Compile(chain).Error());

    // The two quotes take the text to MaxLength + 2.
    EXPECT_TRUE(PluralRule::Compile("'" + std::string(PluralRule::MaxLength, 'a') + "'").Error());
    // Eight levels of brackets must still compile, so the limit on nesting cannot be set below
    // that.
    const std::string nested = "((((((((n))))))))";
    EXPECT_FALSE(PluralRule::Compile(nested + " == 1 ? 'one' : 'other'").Error());
}

TEST(PluralRule, EvaluationErrorsAreReportedAndExtremeCountsStayDefined) {
    EXPECT_THROW(PluralRule::Compile("n / 0 == 1 ? 'a' : 'b'").Evaluate(3), PluralRuleError);
    // The divisor becomes zero only once n is known.
    EXPECT_THROW(PluralRule::Compile("n % (n - n)").Evaluate(3), PluralRuleError);
    EXPECT_THROW(PluralRule::Compile("'one' + 1").Evaluate(3), PluralRuleError);
    EXPECT_THROW(PluralRule::Compile("n == 'one'").Evaluate(3), PluralRuleError);

    // Multiplying twice by 2^32 wraps to 0 in 64 bits; then 0 - 1 is -1, -1 / -1 is 1 and 1 % -1
    // is 0, giving 'ok'.
    const PluralRule wrap = PluralRule::Compile("(n * 4294967296 * 4294967296 - 1) / -1 % -1 == 0 ? 'ok' : 'no'");
    EXPECT_EQ(Category(wrap, INT_MIN), "ok");
    // The remainder takes the sign of the dividend, as in C++.
    EXPECT_EQ(std::get<std::int64_t>(PluralRule::Compile("n % 10").Evaluate(-13)), -3);
}
