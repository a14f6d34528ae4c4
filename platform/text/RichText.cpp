/*
 * Reads a label's text once from left to right and turns it into runs that each have one style and
 * alignment. At each "<", ParseRichText looks for a closing ">", ParseTag splits what lies
 * between, and Apply changes the StyleStack. Whatever is not accepted as a tag goes through
 * AppendText one character at a time, with the style the stack gives at that point. The output
 * holds code points after tags are removed, so indexes into it differ from indexes into the
 * source.
 */
#include "text/RichText.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "text/Utf8.h"

namespace engine {
namespace {

// Measured in code points from "<" to ">". A stray "<" far from the next ">" is thus plain text.
constexpr std::size_t kLongestTag = 128;

struct ParsedTag {
    std::string name;  // lower case, without "/"
    std::string value;  // after "=", quotes removed
    bool closing = false;
    bool hasValue = false;
};

// Splits at the first "=", so <Color="Red"> gives the name "color" and the value "Red", whose case
// is kept. Returns nothing when the name is empty or has anything but ASCII letters, which leaves
// text such as "a < b > c" alone.
std::optional<ParsedTag> ParseTag(std::u32string_view inside) {
    ParsedTag tag;
    std::string body = EncodeUtf8(inside);
    if (!body.empty() && body[0] == '/') {
        tag.closing = true;
        body.erase(0, 1);
    }
    const auto equals = body.find('=');
    std::string name = body.substr(0, equals);
    if (name.empty()) return std::nullopt;
    for (char& c : name) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return std::nullopt;
        c = static_cast<char>(c | 0x20);
    }
    tag.name = name;
    if (equals != std::string::npos) {
        tag.hasValue = true;
        tag.value = body.substr(equals + 1);
        if (tag.value.size() >= 2 && (tag.value.front() == '"' || tag.value.front() == '\'') &&
            tag.value.back() == tag.value.front()) {
            tag.value = tag.value.substr(1, tag.value.size() - 2);
        }
    }
    return tag;
}

std::optional<float> ParseNumber(std::string_view text) {
    // Units "px" and "em" are accepted; em is taken relative to 1 so callers scale it.
    if (text.ends_with("px")) text.remove_suffix(2);
    // std::from_chars does not accept a leading plus sign.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    float value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text, so "12abc" fails. The finite check is needed because
    // from_chars also reads "inf" and "nan".
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// With a baseSize of 20, "1.5em" gives 30, while "15" and "15px" both give 15.
std::optional<float> ParseEm(std::string_view text, float baseSize) {
    if (text.ends_with("em")) {
        auto value = ParseNumber(text.substr(0, text.size() - 2));
        if (value) return *value * baseSize;
        return std::nullopt;
    }
    return ParseNumber(text);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The long form reads digits in pairs, so callers must pass an even length. The short form doubles
// each digit: "8" becomes 8 * 16 + 8 = 136 and "F" becomes 255.
std::optional<std::vector<int>> HexBytes(std::string_view hex, bool shortForm) {
    std::vector<int> out;
    const std::size_t step = shortForm ? 1 : 2;
    for (std::size_t i = 0; i < hex.size(); i += step) {
        const int hi = HexDigit(hex[i]);
        const int lo = shortForm ? hi : HexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out.push_back(hi * 16 + lo);
    }
    return out;
}

// Nesting state: every tag pushes its value, its closing tag pops it.
struct StyleStack {
    std::vector<TextColor> colors;
    std::vector<float> alphas, sizes, offsets, spacings, monospaces;
    std::vector<TextAlignment> alignments;
    std::vector<LetterCase> cases;
    // On/off styles only need a depth: in <b><b>x</b>y</b> the y is still bold, because one level
    // remains open.
    int bold = 0, italic = 0, underline = 0, strike = 0, sup = 0, sub = 0;

    // Fields with an empty stack keep the TextStyle defaults, which stand for the label's own
    // settings.
    TextStyle Current() const {
        TextStyle style;
        if (!colors.empty()) style.color = colors.back();
        if (!alphas.empty()) style.alpha = alphas.back();
        if (!sizes.empty()) style.size = sizes.back();
        if (!offsets.empty()) style.verticalOffset = offsets.back();
        if (!spacings.empty()) style.characterSpacing = spacings.back();
        if (!monospaces.empty()) style.monospace = monospaces.back();
        if (!cases.empty()) style.letterCase = cases.back();
        style.bold = bold > 0;
        style.italic = italic > 0;
        style.underline = underline > 0;
        style.strikethrough = strike > 0;
        // The deeper nesting wins, and equal depths of sup and sub cancel to normal text.
        style.script = sup > sub ? 1 : sub > sup ? -1 : 0;
        return style;
    }
};

// A closing tag with nothing to close is harmless: it changes nothing, yet still counts as
// understood and disappears from the text.
template <typename T>
void Pop(std::vector<T>& stack) {
    if (!stack.empty()) stack.pop_back();
}

void PopCount(int& count) {
    if (count > 0) --count;
}

// Applies one tag; false when it is not one we understand (it is then shown as text).
bool Apply(const ParsedTag& tag, StyleStack& stack, float baseSize, std::u32string& newline) {
    const std::string& n = tag.name;
    if (tag.closing) {
        if (tag.hasValue) return false;
        // Each kind of tag has its own stack, so tags may close in any order, as in
        // <b><i>x</b>y</i>. The four case tags share one stack, so any of their closing tags ends
        // the latest of them.
        if (n == "color") Pop(stack.colors);
        else if (n == "alpha") Pop(stack.alphas);
        else if (n == "size") Pop(stack.sizes);
        else if (n == "voffset") Pop(stack.offsets);
        else if (n == "cspace") Pop(stack.spacings);
        else if (n == "mspace") Pop(stack.monospaces);
        else if (n == "align") Pop(stack.alignments);
        else if (n == "uppercase" || n == "allcaps" || n == "lowercase" || n == "smallcaps") Pop(stack.cases);
        else if (n == "b") PopCount(stack.bold);
        else if (n == "i") PopCount(stack.italic);
        else if (n == "u") PopCount(stack.underline);
        else if (n == "s") PopCount(stack.strike);
        else if (n == "sup") PopCount(stack.sup);
        else if (n == "sub") PopCount(stack.sub);
        else return false;
        return true;
    }
    if (!tag.hasValue) {
        if (n == "b") ++stack.bold;
        else if (n == "i") ++stack.italic;
        else if (n == "u") ++stack.underline;
        else if (n == "s") ++stack.strike;
        else if (n == "sup") ++stack.sup;
        else if (n == "sub") ++stack.sub;
        else if (n == "uppercase" || n == "allcaps") stack.cases.push_back(LetterCase::Upper);
        else if (n == "lowercase") stack.cases.push_back(LetterCase::Lower);
        else if (n == "smallcaps") stack.cases.push_back(LetterCase::SmallCaps);
        else if (n == "br") newline = U"\n";
        else return false;
        return true;
    }
    const std::string& v = tag.value;
    if (n == "color") {
        auto color = ParseTextColor(v);
        if (!color) return false;
        stack.colors.push_back(*color);
    } else if (n == "alpha") {
        // The length check guarantees exactly two digits for HexBytes. "#80" gives 128 / 255,
        // about 0.5.
        auto bytes = v.size() == 3 && v[0] == '#' ? HexBytes(std::string_view(v).substr(1), false) : std::nullopt;
        if (!bytes) return false;
        stack.alphas.push_back((*bytes)[0] / 255.0f);
    } else if (n == "size") {
        // Signed sizes build on the enclosing size tag, while percentages use the label's size.
        // With a base of 20 inside <size=30>, "+5" gives 35 but "50%" gives 10.
        const float current = stack.sizes.empty() ? baseSize : stack.sizes.back();
        std::optional<float> size;
        if (v.ends_with('%')) {
            if (auto percent = ParseNumber(std::string_view(v).substr(0, v.size() - 1))) size = baseSize * *percent / 100;
        } else if (!v.empty() && (v[0] == '+' || v[0] == '-')) {
            if (auto delta = ParseNumber(v)) size = current + *delta;
        } else {
            size = ParseEm(v, baseSize);
        }
        if (!size) return false;
        // The lower bound also keeps a stored size from being 0, which would mean the label's
        // size.
        stack.sizes.push_back(std::clamp(*size, kMinTagSize, kMaxTagSize));
    } else if (n == "voffset" || n == "cspace" || n == "mspace") {
        auto value = ParseEm(v, baseSize);
        if (!value) return false;
        // Negative values are kept for offsets and spacing; a negative monospace width has no
        // effect, since layout uses it only above 0.
        const float bounded = std::clamp(*value, -kMaxTagSize, kMaxTagSize);
        (n == "voffset" ? stack.offsets : n == "cspace" ? stack.spacings : stack.monospaces).push_back(bounded);
    } else if (n == "align") {
        if (v == "left") stack.alignments.push_back(TextAlignment::Left);
        else if (v == "center") stack.alignments.push_back(TextAlignment::Center);
        else if (v == "right") stack.alignments.push_back(TextAlignment::Right);
        else return false;
    } else {
        return false;
    }
    return true;
}

// These ICU calls map one code point to one code point, so changing case never alters the length
// of the text or shifts character indexes.
char32_t ToUpper(char32_t c) { return static_cast<char32_t>(u_toupper(static_cast<UChar32>(c))); }
char32_t ToLower(char32_t c) { return static_cast<char32_t>(u_tolower(static_cast<UChar32>(c))); }

// Works per character because small caps can change the size within a word. A character joins the
// last run when style and alignment both match, so text fed in one character at a time still ends
// up in long runs.
void AppendText(std::vector<TextRun>& runs, std::u32string_view text, const TextStyle& style,
                std::optional<TextAlignment> alignment, float baseSize) {
    for (char32_t c : text) {
        TextStyle charStyle = style;
        char32_t shown = c;
        switch (style.letterCase) {
            case LetterCase::Upper: shown = ToUpper(c); break;
            case LetterCase::Lower: shown = ToLower(c); break;
            case LetterCase::SmallCaps:
                shown = ToUpper(c);
                // Only letters that changed shrink: at a base of 20, "Ab" becomes "A" at the full
                // size and "B" at 16.
                if (shown != c) charStyle.size = (style.size > 0 ? style.size : baseSize) * 0.8f;
                break;
            case LetterCase::Normal: break;
        }
        // The case is already applied to the character, so it is cleared; otherwise runs that look
        // the same would compare as different and stay apart.
        charStyle.letterCase = LetterCase::Normal;
        if (runs.empty() || !(runs.back().style == charStyle) || runs.back().alignment != alignment) {
            runs.push_back({{}, charStyle, alignment});
        }
        runs.back().text.push_back(shown);
    }
}

}  // namespace

std::optional<TextColor> ParseTextColor(std::string_view value) {
    struct Named { std::string_view name; TextColor color; };
    static constexpr Named kNames[] = {
        {"black", {0, 0, 0, 1}},      {"white", {1, 1, 1, 1}},     {"red", {1, 0, 0, 1}},
        {"green", {0, 1, 0, 1}},      {"blue", {0, 0, 1, 1}},      {"yellow", {1, 1, 0, 1}},
        {"orange", {1, 0.5f, 0, 1}},  {"purple", {0.63f, 0.13f, 0.94f, 1}},
        {"cyan", {0, 1, 1, 1}},       {"magenta", {1, 0, 1, 1}},   {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}},
    };
    if (!value.empty() && value[0] == '#') {
        const std::string_view hex = value.substr(1);
        // Three or four digits are the short form and six or eight the long one; the even lengths
        // are what HexBytes relies on. "#F80" gives red 1, green 136 / 255 and blue 0, with alpha
        // 1 because no fourth value is given.
        const bool shortForm = hex.size() == 3 || hex.size() == 4;
        if (!shortForm && hex.size() != 6 && hex.size() != 8) return std::nullopt;
        auto bytes = HexBytes(hex, shortForm);
        if (!bytes) return std::nullopt;
        const auto& b = *bytes;
        return TextColor{b[0] / 255.0f, b[1] / 255.0f, b[2] / 255.0f, b.size() == 4 ? b[3] / 255.0f : 1.0f};
    }
    std::string lower(value);
    for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c | 0x20 : c);
    for (const Named& named : kNames) {
        if (named.name == lower) return named.color;
    }
    return std::nullopt;
}

std::vector<TextRun> ParseRichText(std::string_view utf8, float baseSize, bool richText) {
    const std::u32string text = DecodeUtf8(utf8);
    std::vector<TextRun> runs;
    if (!richText) {
        AppendText(runs, text, {}, std::nullopt, baseSize);
        return runs;
    }
    StyleStack stack;
    bool noparse = false;
    std::size_t i = 0;
    while (i < text.size()) {
        // Read afresh for each character or tag, because the tag handled just before may have
        // changed the alignment.
        const std::optional<TextAlignment> alignment =
            stack.alignments.empty() ? std::nullopt : std::optional(stack.alignments.back());
        const std::size_t close = text[i] == U'<' ? text.find(U'>', i + 1) : std::u32string::npos;
        if (close == std::u32string::npos || close - i > kLongestTag) {
            // Only the one character is emitted, so a tag right after it is still found: in
            // "<<b>x" the first "<" is shown and <b> then takes effect.
            AppendText(runs, std::u32string_view(text).substr(i, 1), stack.Current(), alignment, baseSize);
            ++i;
            continue;
        }
        const std::u32string_view inside = std::u32string_view(text).substr(i + 1, close - i - 1);
        std::optional<ParsedTag> tag = ParseTag(inside);
        std::u32string inserted;
        bool understood = false;
        if (tag && tag->name == "noparse" && !tag->hasValue) {
            // An opening noparse counts only while parsing is on, and a closing one only while it
            // is off. Otherwise the tag is shown as text, as are all other tags inside a noparse
            // section.
            understood = noparse == tag->closing;
            if (understood) noparse = !tag->closing;
        } else if (tag && !noparse) {
            understood = Apply(*tag, stack, baseSize, inserted);
        }
        if (!understood) {
            AppendText(runs, std::u32string_view(text).substr(i, 1), stack.Current(), alignment, baseSize);
            ++i;
            continue;
        }
        if (!inserted.empty()) AppendText(runs, inserted, stack.Current(), alignment, baseSize);
        i = close + 1;
    }
    return runs;
}

std::string StripRichText(std::string_view text) {
    std::u32string plain;
    // A base size of 0 is fine here, since it affects run sizes but not which tags are understood.
    // Case tags still apply, so <uppercase>ab</uppercase> gives "AB", and <br> leaves a line
    // break.
    for (const TextRun& run : ParseRichText(text, 0)) plain += run.text;
    return EncodeUtf8(plain);
}

}  // namespace engine
