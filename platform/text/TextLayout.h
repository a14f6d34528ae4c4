#pragma once
// Lays out a label: rich-text runs shaped with HarfBuzz, fonts chosen per character (with fallbacks),
// lines wrapped to a box, aligned, and cut with an ellipsis where asked. Coordinates are pixels
// with the origin at the box's top-left corner and y growing downwards.
#include <cstddef>
#include <string>
#include <vector>

#include "text/FontLibrary.h"
#include "text/RichText.h"

namespace engine {

enum class VerticalAlignment { Top, Middle, Bottom };
enum class TextOverflow {
    Overflow,  // lines past the box are still drawn
    Truncate,  // lines that do not fit the box's height are dropped
    Ellipsis,  // as Truncate, and the last kept line ends in an ellipsis when text was cut
};

struct TextLayoutSettings {
    std::string family = FontLibrary::kDefaultFamily;
    float fontSize = 36;
    TextColor color;
    TextAlignment alignment = TextAlignment::Left;
    VerticalAlignment verticalAlignment = VerticalAlignment::Top;
    float width = 0;   // box width; 0 means no limit (the box takes the text's width)
    float height = 0;  // box height; 0 means no limit
    bool wrap = true;
    TextOverflow overflow = TextOverflow::Overflow;
    bool richText = true;
    float lineSpacing = 1;
    bool operator==(const TextLayoutSettings&) const = default;
};

struct PositionedGlyph {
    int page = 0;                        // atlas page
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // box pixels
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas texture coordinates, v = 0 at the page's top row
    TextColor color;
    std::size_t character = 0;           // index of the code point it shows (decorations: of the first)
};

// Where a caret before a character stands: the pen position on its line.
struct CaretStop {
    std::size_t character = 0;  // the caret sits before this code point (one past the end: after all)
    float x = 0, top = 0, bottom = 0;
};

struct TextLayoutResult {
    std::vector<PositionedGlyph> glyphs;  // glyphs and underline/strike-through bars, in drawing order
    float width = 0;           // widest drawn line
    float height = 0;          // height of the drawn lines
    float preferredWidth = 0;  // width of the text laid out without wrapping
    std::size_t characterCount = 0;    // code points of the visible text (tags removed)
    std::size_t visibleCharacters = 0;  // of these, how many are drawn (less when cut)
    bool truncated = false;
    std::u32string missingCharacters;  // characters no installed font has
    std::vector<CaretStop> caretStops;  // in reading order, one per drawn character and line end
    // The stop for a caret before character (the nearest earlier one when it is not drawn).
    CaretStop CaretAt(std::size_t character) const;
};

TextLayoutResult LayoutText(const std::string& text, const TextLayoutSettings& settings);

}  // namespace engine
