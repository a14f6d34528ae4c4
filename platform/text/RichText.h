#pragma once
// Splits a label's text into runs of one style. Tags understood (closing tag "</name>" ends each):
// <color=#RRGGBB>, <color=#RRGGBBAA>, <color=#RGB>, <color=name> or <color="name">, <alpha=#AA>,
// <b>, <i>, <u>, <s>, <size=N>, <size=N%>, <size=+N>, <size=-N>, <sup>, <sub>, <voffset=N>,
// <cspace=N>, <mspace=N>, <uppercase>/<allcaps>, <lowercase>, <smallcaps>, <align=left|center|right>,
// <noparse>, and <br>. Unknown or malformed tags stay in the text as they are.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TextColor {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const TextColor&) const = default;
};

enum class TextAlignment { Left, Center, Right };
enum class LetterCase { Normal, Upper, Lower, SmallCaps };

struct TextStyle {
    std::optional<TextColor> color;  // unset: the label's own colour
    std::optional<float> alpha;      // multiplies the colour's alpha
    float size = 0;                  // pixels; 0 means the label's size
    bool bold = false, italic = false, underline = false, strikethrough = false;
    int script = 0;                  // 1 superscript, -1 subscript
    float verticalOffset = 0;        // pixels, up
    float characterSpacing = 0;      // pixels added after each character
    float monospace = 0;             // pixels per character when > 0
    LetterCase letterCase = LetterCase::Normal;
    bool operator==(const TextStyle&) const = default;
};

struct TextRun {
    std::u32string text;  // "\n" ends a line
    TextStyle style;
    std::optional<TextAlignment> alignment;  // the line's alignment, from <align>
};

// Font sizes a tag may ask for are kept inside this range.
constexpr float kMinTagSize = 1.0f;
constexpr float kMaxTagSize = 500.0f;

// baseSize resolves relative sizes; with rich text off the whole text is one plain run.
std::vector<TextRun> ParseRichText(std::string_view text, float baseSize, bool richText = true);
// The text with every understood tag removed (what a reader sees), as UTF-8.
std::string StripRichText(std::string_view text);
// Named colours tags accept.
std::optional<TextColor> ParseTextColor(std::string_view value);

}  // namespace engine
