#include "shell/PluralRule.h"

#include <charconv>
#include <utility>
#include <vector>

namespace zanvel {

enum class Op { Number, Text, Parameter, Not, Negate, Multiply, Divide, Modulo, Add, Subtract,
                Less, LessEqual, Greater, GreaterEqual, Equal, NotEqual, And, Or, Conditional };

struct PluralRule::Node {
    Op op = Op::Number;
    std::int64_t number = 0;
    std::string text;
    std::vector<std::shared_ptr<const Node>> operands;
};

namespace {

using NodePtr = std::shared_ptr<const PluralRule::Node>;

enum class Token { End, Number, Text, Parameter, LParen, RParen, Question, Colon, Not, Star, Slash, Percent,
                   Plus, Minus, Less, LessEqual, Greater, GreaterEqual, Equal, NotEqual, And, Or };

// Recursive descent over one precedence level per function. Every nested call passes its depth,
// so hostile nesting ends with an error instead of exhausting the stack.
class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) { Next(); }

    NodePtr ParseAll() {
        NodePtr root = Conditional(0);
        if (token_ != Token::End) Fail("unexpected text after the expression");
        return root;
    }

private:
    [[noreturn]] void Fail(const std::string& what) const {
        throw PluralRuleError(what + " at position " + std::to_string(tokenStart_));
    }

    void Enter(int depth) const {
        if (depth > PluralRule::MaxDepth) Fail("expression nested too deeply");
    }

    void Next() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\r' || text_[pos_] == '\n'))
            ++pos_;
        tokenStart_ = pos_;
        if (pos_ >= text_.size()) {
            token_ = Token::End;
            return;
        }
        const char c = text_[pos_];
        auto two = [&](char second) { return pos_ + 1 < text_.size() && text_[pos_ + 1] == second; };
        if (c >= '0' && c <= '9') {
            const char* begin = text_.data() + pos_;
            auto [ptr, ec] = std::from_chars(begin, text_.data() + text_.size(), number_);
            if (ec != std::errc{}) Fail("number out of range");
            pos_ += static_cast<std::size_t>(ptr - begin);
            token_ = Token::Number;
            return;
        }
        if (c == '\'') {
            const std::size_t close = text_.find('\'', pos_ + 1);
            if (close == std::string_view::npos) Fail("text without closing quote");
            word_ = std::string(text_.substr(pos_ + 1, close - pos_ - 1));
            pos_ = close + 1;
            token_ = Token::Text;
            return;
        }
        if (c == 'n' && !(pos_ + 1 < text_.size() && IsWordChar(text_[pos_ + 1]))) {
            ++pos_;
            token_ = Token::Parameter;
            return;
        }
        struct Symbol { char first; char second; Token token; };
        static constexpr Symbol symbols[] = {
            {'<', '=', Token::LessEqual}, {'>', '=', Token::GreaterEqual}, {'=', '=', Token::Equal},
            {'!', '=', Token::NotEqual}, {'&', '&', Token::And}, {'|', '|', Token::Or},
            {'(', 0, Token::LParen}, {')', 0, Token::RParen}, {'?', 0, Token::Question}, {':', 0, Token::Colon},
            {'!', 0, Token::Not}, {'*', 0, Token::Star}, {'/', 0, Token::Slash}, {'%', 0, Token::Percent},
            {'+', 0, Token::Plus}, {'-', 0, Token::Minus}, {'<', 0, Token::Less}, {'>', 0, Token::Greater}};
        for (const Symbol& symbol : symbols) {
            if (c != symbol.first || (symbol.second != 0 && !two(symbol.second))) continue;
            pos_ += symbol.second != 0 ? 2 : 1;
            token_ = symbol.token;
            return;
        }
        Fail(std::string("unexpected character '") + c + "'");
    }

    static bool IsWordChar(char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    }

    static NodePtr Make(Op op, std::vector<NodePtr> operands) {
        auto node = std::make_shared<PluralRule::Node>();
        node->op = op;
        node->operands = std::move(operands);
        return node;
    }

    NodePtr Conditional(int depth) {
        Enter(depth);
        NodePtr condition = Or(depth + 1);
        if (token_ != Token::Question) return condition;
        Next();
        NodePtr whenTrue = Conditional(depth + 1);
        if (token_ != Token::Colon) Fail("':' expected");
        Next();
        NodePtr whenFalse = Conditional(depth + 1);
        return Make(Op::Conditional, {condition, whenTrue, whenFalse});
    }

    struct Level { Token token; Op op; };

    // One left-associative binary level; the chain's length counts towards the depth, so a long
    // "a + b + c ..." is limited like nesting.
    template <class Operand>
    NodePtr Binary(int depth, std::initializer_list<Level> levels, Operand operand) {
        Enter(depth);
        NodePtr left = operand(depth + 1);
        for (;;) {
            const Level* match = nullptr;
            for (const Level& level : levels)
                if (token_ == level.token) match = &level;
            if (match == nullptr) return left;
            Next();
            Enter(++depth);
            left = Make(match->op, {left, operand(depth + 1)});
        }
    }

    NodePtr Or(int depth) {
        return Binary(depth, {{Token::Or, Op::Or}}, [this](int d) { return And(d); });
    }
    NodePtr And(int depth) {
        return Binary(depth, {{Token::And, Op::And}}, [this](int d) { return Equality(d); });
    }
    NodePtr Equality(int depth) {
        return Binary(depth, {{Token::Equal, Op::Equal}, {Token::NotEqual, Op::NotEqual}},
                      [this](int d) { return Relation(d); });
    }
    NodePtr Relation(int depth) {
        return Binary(depth,
                      {{Token::Less, Op::Less}, {Token::LessEqual, Op::LessEqual},
                       {Token::Greater, Op::Greater}, {Token::GreaterEqual, Op::GreaterEqual}},
                      [this](int d) { return Sum(d); });
    }
    NodePtr Sum(int depth) {
        return Binary(depth, {{Token::Plus, Op::Add}, {Token::Minus, Op::Subtract}},
                      [this](int d) { return Product(d); });
    }
    NodePtr Product(int depth) {
        return Binary(depth, {{Token::Star, Op::Multiply}, {Token::Slash, Op::Divide}, {Token::Percent, Op::Modulo}},
                      [this](int d) { return Unary(d); });
    }

    NodePtr Unary(int depth) {
        Enter(depth);
        if (token_ == Token::Not || token_ == Token::Minus) {
            const Op op = token_ == Token::Not ? Op::Not : Op::Negate;
            Next();
            return Make(op, {Unary(depth + 1)});
        }
        return Primary(depth + 1);
    }

    NodePtr Primary(int depth) {
        Enter(depth);
        auto node = std::make_shared<PluralRule::Node>();
        switch (token_) {
            case Token::Number:
                node->op = Op::Number;
                node->number = number_;
                break;
            case Token::Text:
                node->op = Op::Text;
                node->text = word_;
                break;
            case Token::Parameter:
                node->op = Op::Parameter;
                break;
            case Token::LParen: {
                Next();
                NodePtr inner = Conditional(depth + 1);
                if (token_ != Token::RParen) Fail("')' expected");
                Next();
                return inner;
            }
            default:
                Fail("operand expected");
        }
        Next();
        return node;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t tokenStart_ = 0;
    Token token_ = Token::End;
    std::int64_t number_ = 0;
    std::string word_;
};

std::int64_t AsNumber(const PluralRule::Value& value) {
    if (const auto* number = std::get_if<std::int64_t>(&value)) return *number;
    throw PluralRuleError("a text was used as a number");
}

// Wrapping arithmetic, so that no count makes the evaluation undefined.
std::int64_t Wrap(std::uint64_t value) { return static_cast<std::int64_t>(value); }

PluralRule::Value Eval(const PluralRule::Node& node, std::int32_t n) {
    const auto& ops = node.operands;
    auto number = [&](std::size_t i) { return AsNumber(Eval(*ops[i], n)); };
    switch (node.op) {
        case Op::Number: return node.number;
        case Op::Text: return node.text;
        case Op::Parameter: return static_cast<std::int64_t>(n);
        case Op::Not: return std::int64_t{number(0) == 0};
        case Op::Negate: return Wrap(0 - static_cast<std::uint64_t>(number(0)));
        case Op::Multiply: return Wrap(static_cast<std::uint64_t>(number(0)) * static_cast<std::uint64_t>(number(1)));
        case Op::Add: return Wrap(static_cast<std::uint64_t>(number(0)) + static_cast<std::uint64_t>(number(1)));
        case Op::Subtract: return Wrap(static_cast<std::uint64_t>(number(0)) - static_cast<std::uint64_t>(number(1)));
        case Op::Divide:
        case Op::Modulo: {
            const std::int64_t a = number(0);
            const std::int64_t b = number(1);
            if (b == 0) throw PluralRuleError("division by zero");
            if (b == -1) return node.op == Op::Divide ? Wrap(0 - static_cast<std::uint64_t>(a)) : 0;
            return node.op == Op::Divide ? a / b : a % b;
        }
        case Op::Less: return std::int64_t{number(0) < number(1)};
        case Op::LessEqual: return std::int64_t{number(0) <= number(1)};
        case Op::Greater: return std::int64_t{number(0) > number(1)};
        case Op::GreaterEqual: return std::int64_t{number(0) >= number(1)};
        case Op::Equal:
        case Op::NotEqual: {
            const PluralRule::Value a = Eval(*ops[0], n);
            const PluralRule::Value b = Eval(*ops[1], n);
            if (a.index() != b.index()) throw PluralRuleError("a text was compared with a number");
            return std::int64_t{(a == b) == (node.op == Op::Equal)};
        }
        case Op::And: return std::int64_t{number(0) != 0 && number(1) != 0};
        case Op::Or: return std::int64_t{number(0) != 0 || number(1) != 0};
        case Op::Conditional: return number(0) != 0 ? Eval(*ops[1], n) : Eval(*ops[2], n);
    }
    throw PluralRuleError("unknown operation");
}

}  // namespace

PluralRule PluralRule::Compile(std::string_view text) {
    PluralRule rule;
    if (text.size() > MaxLength) {
        rule.error_ = "expression longer than " + std::to_string(MaxLength) + " characters";
        return rule;
    }
    try {
        rule.root_ = Parser(text).ParseAll();
    } catch (const PluralRuleError& error) {
        rule.error_ = error.what();
    }
    return rule;
}

PluralRule::Value PluralRule::Evaluate(std::int32_t n) const {
    if (!root_) throw PluralRuleError("malformed plural rule: " + error_.value_or("empty"));
    return Eval(*root_, n);
}

}  // namespace zanvel
