/*
 * Turns text into positioned glyph quads and caret stops in a y-down box. LayoutText parses the
 * runs, Shaper makes them into Items with HarfBuzz, BreakLines groups the Items into lines, and
 * the overflow steps then drop whatever does not fit. Only what remains is aligned and looked up
 * in the glyph atlas. Fonts are shared and carry a current pixel size, so the size is set again
 * before a font's metrics are read or its text is shaped.
 */
#include "text/TextLayout.h"

#include <hb.h>

#include <algorithm>
#include <cmath>

#include "text/Font.h"
#include "text/GlyphAtlas.h"

namespace engine {
namespace {

constexpr char32_t kEllipsis = U'\u2026';

// One shaped glyph before it is placed on a line.
struct Item {
    // Stays null for a newline item, which BreakLines consumes and never stores in a line.
    Font* font = nullptr;
    std::uint32_t glyph = 0;
    int pixelSize = 0;
    float advance = 0, offsetX = 0, offsetY = 0;
    float ascender = 0, lineHeight = 0;
    // Counted in code points of the parsed text, with tags already removed.
    std::size_t character = 0;
    char32_t codepoint = 0;
    TextStyle style;
    std::optional<TextAlignment> alignment;
    bool newline = false;
    bool inserted = false;  // the ellipsis, which shows no character of the text
};

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }
// Text without spaces between words may break between any two of these characters.
bool BreaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// A script is drawn at 60% of its size, so 20 becomes 12. The clamp also bounds a label's own font
// size, which no tag has limited.
int PixelSizeOf(const TextStyle& style, float baseSize) {
    float size = style.size > 0 ? style.size : baseSize;
    if (style.script != 0) size *= 0.6f;
    return std::clamp(static_cast<int>(std::lround(size)), 1, static_cast<int>(kMaxTagSize));
}

FontStyle FontStyleOf(const TextStyle& style) { return {style.bold, style.italic}; }

class Shaper {
public:
    // The settings and result are held by reference and must outlive the Shaper. One HarfBuzz
    // buffer serves all segments and is cleared before each.
    Shaper(const TextLayoutSettings& settings, TextLayoutResult& result)
        : settings_(settings), result_(result), buffer_(hb_buffer_create()) {}
    ~Shaper() { hb_buffer_destroy(buffer_); }

    // Shapes one run, splitting it wherever the font that has the character changes.
    void Shape(const TextRun& run, std::size_t firstCharacter, std::vector<Item>& items) {
        const FontStyle fontStyle = FontStyleOf(run.style);
        const int pixelSize = PixelSizeOf(run.style, settings_.fontSize);
        std::size_t start = 0;
        while (start < run.text.size()) {
            // A newline is not shaped. It carries the main font's metrics at the run's size, so an
            // empty line inside large text is as tall as that text.
            if (run.text[start] == U'\n') {
                Item item;
                item.newline = true;
                item.character = firstCharacter + start;
                item.codepoint = U'\n';
                item.style = run.style;
                item.alignment = run.alignment;
                Font& main = FontLibrary::Instance().MainFont(settings_.family, fontStyle);
                main.SetPixelSize(pixelSize);
                item.ascender = main.Ascender();
                item.lineHeight = main.LineHeight();
                items.push_back(item);
                ++start;
                continue;
            }
            // If the main font lacks only the third character of four, this makes three segments:
            // the first two characters, the third in its fallback font, and the last.
            Font* font = FontFor(run.text[start], fontStyle);
            std::size_t end = start + 1;
            while (end < run.text.size() && run.text[end] != U'\n' && FontFor(run.text[end], fontStyle) == font) ++end;
            ShapeSegment(run, firstCharacter, start, end, *font, pixelSize, items);
            start = end;
        }
    }

    Item ShapeEllipsis(const TextStyle& style, std::optional<TextAlignment> alignment, std::size_t character) {
        std::vector<Item> items;
        TextRun run{std::u32string(1, kEllipsis), style, alignment};
        Shape(run, character, items);
        return items.empty() ? Item{} : items.front();
    }

private:
    // Never returns null. A character no font has is listed once in the result and shaped with the
    // main font, which shows its missing-glyph shape.
    Font* FontFor(char32_t c, FontStyle style) {
        Font* font = FontLibrary::Instance().FontFor(settings_.family, style, c);
        if (font) return font;
        if (result_.missingCharacters.find(c) == std::u32string::npos) result_.missingCharacters.push_back(c);
        return &FontLibrary::Instance().MainFont(settings_.family, style);
    }

    void ShapeSegment(const TextRun& run, std::size_t firstCharacter, std::size_t start, std::size_t end, Font& font,
                      int pixelSize, std::vector<Item>& items) {
        font.SetPixelSize(pixelSize);
        hb_buffer_clear_contents(buffer_);
        // HarfBuzz gets the whole run plus the segment's range, so it can see the neighbouring
        // text. Clusters then index the run rather than the segment, which is why they can be
        // added straight to firstCharacter.
        hb_buffer_add_utf32(buffer_, reinterpret_cast<const std::uint32_t*>(run.text.data()),
                            static_cast<int>(run.text.size()), static_cast<unsigned>(start),
                            static_cast<int>(end - start));
        hb_buffer_guess_segment_properties(buffer_);
        hb_shape(font.shaper(), buffer_, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer_, &count);
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer_, &count);
        const TextStyle& style = run.style;
        // Based on the already reduced size: a superscript in a 20 pixel label is 12 pixels and
        // rises by 6.6.
        const float scriptShift =
            style.script > 0 ? pixelSize * 0.55f : style.script < 0 ? -pixelSize * 0.25f : 0.0f;
        for (unsigned i = 0; i < count; ++i) {
            Item item;
            item.font = &font;
            item.glyph = infos[i].codepoint;
            item.pixelSize = pixelSize;
            // A ligature gives one item for several characters, and one character may give several
            // items, so these indexes can skip or repeat.
            item.character = firstCharacter + infos[i].cluster;
            item.codepoint = run.text[infos[i].cluster];
            // Positions come in 1/64 pixel units, so 640 is 10 pixels.
            item.advance = positions[i].x_advance / 64.0f;
            item.offsetX = positions[i].x_offset / 64.0f;
            item.offsetY = positions[i].y_offset / 64.0f + style.verticalOffset + scriptShift;
            if (style.monospace > 0) {
                // Centres the glyph in its cell: an advance of 8 in a cell of 12 moves it right by
                // 2. Character spacing is then added on top of the cell width.
                item.offsetX += (style.monospace - item.advance) / 2;
                item.advance = style.monospace;
            }
            item.advance += style.characterSpacing;
            item.ascender = font.Ascender();
            item.lineHeight = font.LineHeight();
            item.style = style;
            item.alignment = run.alignment;
            items.push_back(item);
        }
    }

    const TextLayoutSettings& settings_;
    TextLayoutResult& result_;
    hb_buffer_t* buffer_;
};

struct Line {
    std::vector<Item> items;
    float width = 0;
    float ascender = 0;
    float lineHeight = 0;
    std::optional<TextAlignment> alignment;
};

float WidthOf(const std::vector<Item>& items) {
    float width = 0;
    for (const Item& item : items) width += item.advance;
    return width;
}

// Trailing spaces take no room at a line's end.
float VisibleWidth(const std::vector<Item>& items) {
    std::size_t end = items.size();
    while (end > 0 && IsSpace(items[end - 1].codepoint)) --end;
    float width = 0;
    for (std::size_t i = 0; i < end; ++i) width += items[i].advance;
    return width;
}

// The defaults act as minimums, so small text does not pull lines closer together. The height is
// multiplied by spacing here, so a caller that finishes a line again must first divide its old
// height by the spacing.
void FinishLine(Line& line, float defaultAscender, float defaultHeight, float spacing) {
    line.ascender = defaultAscender;
    line.lineHeight = defaultHeight;
    for (const Item& item : line.items) {
        line.ascender = std::max(line.ascender, item.ascender);
        line.lineHeight = std::max(line.lineHeight, item.lineHeight);
        // The first item with an alignment decides for the line, unless its newline already did.
        if (!line.alignment) line.alignment = item.alignment;
    }
    line.lineHeight *= spacing;
    line.width = VisibleWidth(line.items);
}

std::vector<Line> BreakLines(const std::vector<Item>& items, const TextLayoutSettings& settings, float ascender,
                             float lineHeight) {
    // There is always at least one line, so empty text still has a height, and text ending in a
    // newline gets an empty last line.
    std::vector<Line> lines(1);
    const bool wrap = settings.wrap && settings.width > 0;
    for (const Item& item : items) {
        Line* line = &lines.back();
        if (item.newline) {
            if (!line->alignment) line->alignment = item.alignment;
            // These metrics matter only if the line stays empty; a line with items takes its own
            // from them below.
            line->ascender = item.ascender;
            line->lineHeight = item.lineHeight;
            lines.emplace_back();
            continue;
        }
        // Spaces never cause a break and may hang past the edge, since they do not count at a
        // line's end. The next visible character then wraps.
        if (wrap && !IsSpace(item.codepoint) && !line->items.empty() &&
            WidthOf(line->items) + item.advance > settings.width) {
            // Break after the last space, or between characters that allow it, or (a word longer
            // than the box) right here.
            std::size_t cut = line->items.size();
            // Here i is the number of items that stay. When "the qui" is followed by a "c" that
            // does not fit, the space is found at i = 4, so "qui" moves down and the "c" joins it.
            // The last condition covers the gap between the final item and the new one, so it is
            // tested only at the end.
            for (std::size_t i = line->items.size(); i > 0; --i) {
                const Item& previous = line->items[i - 1];
                if (IsSpace(previous.codepoint) || BreaksAnywhere(previous.codepoint) ||
                    (i == line->items.size() && BreaksAnywhere(item.codepoint))) {
                    cut = i;
                    break;
                }
            }
            if (cut == 0) cut = line->items.size();
            Line next;
            next.items.assign(line->items.begin() + static_cast<std::ptrdiff_t>(cut), line->items.end());
            line->items.resize(cut);
            lines.push_back(std::move(next));
            // Adding a line may move the vector's storage, so the old pointer can no longer be
            // used.
            line = &lines.back();
        }
        line->items.push_back(item);
    }
    for (Line& line : lines) {
        const float keepAscender = line.items.empty() && line.ascender > 0 ? line.ascender : ascender;
        const float keepHeight = line.items.empty() && line.lineHeight > 0 ? line.lineHeight : lineHeight;
        FinishLine(line, keepAscender, keepHeight, settings.lineSpacing);
    }
    return lines;
}

void EmitDecoration(TextLayoutResult& result, const Item& first, float x0, float x1, float y, float thickness,
                    const TextColor& color) {
    // Both corners of the quad use the centre of the solid block in page 0, so the whole bar has
    // full coverage whatever its size.
    const float u = (GlyphAtlas::kSolidX + 0.5f) / AtlasPage::kSize;
    const float v = (GlyphAtlas::kSolidY + 0.5f) / AtlasPage::kSize;
    result.glyphs.push_back({0, x0, y, x1, y + thickness, u, v, u, v, color, first.character});
}

// An alpha tag scales whichever colour applies: 0.5 on a colour with alpha 0.5 gives 0.25.
TextColor ColorOf(const Item& item, const TextColor& base) {
    TextColor color = item.style.color.value_or(base);
    if (item.style.alpha) color.a *= *item.style.alpha;
    return color;
}

}  // namespace

// Takes the last stop at or before the character, so an index inside a ligature falls back to the
// ligature's start. Where a wrapped line's end and the next line's start share an index, the later
// stop wins and the caret goes to the new line. With no such stop, a default CaretStop is
// returned.
CaretStop TextLayoutResult::CaretAt(std::size_t character) const {
    CaretStop best;
    for (const CaretStop& stop : caretStops) {
        if (stop.character <= character) best = stop;
    }
    return best;
}

TextLayoutResult LayoutText(const std::string& text, const TextLayoutSettings& settings) {
    TextLayoutResult result;
    GlyphAtlas& atlas = GlyphAtlas::Instance();
    // Underlines draw from page 0, which must exist even if no glyph is ever packed.
    atlas.EnsureFirstPage();
    const std::vector<TextRun> runs = ParseRichText(text, settings.fontSize, settings.richText);

    Shaper shaper(settings, result);
    std::vector<Item> items;
    std::size_t character = 0;
    for (const TextRun& run : runs) {
        shaper.Shape(run, character, items);
        character += run.text.size();
    }
    result.characterCount = character;

    Font& main = FontLibrary::Instance().MainFont(settings.family, {});
    // Shaping may have left this shared font at another size, so it is set before the metrics are
    // read.
    main.SetPixelSize(PixelSizeOf({}, settings.fontSize));
    const float mainAscender = main.Ascender();
    const float mainLineHeight = main.LineHeight();

    {
        // Laid out once without wrapping, so that only explicit newlines split the text, to learn
        // how wide it would like to be.
        TextLayoutSettings unwrapped = settings;
        unwrapped.wrap = false;
        for (const Line& line : BreakLines(items, unwrapped, mainAscender, mainLineHeight)) {
            result.preferredWidth = std::max(result.preferredWidth, line.width);
        }
    }
    std::vector<Line> lines = BreakLines(items, settings, mainAscender, mainLineHeight);

    // Cut lines that do not fit the box's height, then shorten the last kept line for the ellipsis.
    const bool cuts = settings.overflow != TextOverflow::Overflow;
    if (cuts && settings.height > 0) {
        // Whole lines are kept while they fit: with lines of 20, a height of 50 keeps two. The
        // 0.01 absorbs float rounding when the lines fill the box exactly.
        float used = 0;
        std::size_t keep = 0;
        while (keep < lines.size() && used + lines[keep].lineHeight <= settings.height + 0.01f) used += lines[keep++].lineHeight;
        if (keep == 0) keep = 1;  // the first line is always shown, clipped if need be
        if (keep < lines.size()) {
            // Losing only blank lines does not count as truncation, so it brings no ellipsis.
            bool droppedText = false;
            for (std::size_t i = keep; i < lines.size(); ++i) droppedText |= !lines[i].items.empty();
            lines.resize(keep);
            result.truncated = droppedText || result.truncated;
        }
    }
    if (cuts && settings.width > 0) {
        for (Line& line : lines) {
            if (line.width > settings.width + 0.01f) {
                result.truncated = true;
                while (!line.items.empty() && VisibleWidth(line.items) > settings.width) line.items.pop_back();
                // The stored height already includes the spacing, so it is divided out before
                // FinishLine multiplies it in again.
                FinishLine(line, line.ascender, line.lineHeight / settings.lineSpacing, settings.lineSpacing);
            }
        }
    }
    if (settings.overflow == TextOverflow::Ellipsis && result.truncated && !lines.empty()) {
        // The ellipsis goes on the last kept line, even when a line above it was the one cut.
        Line& last = lines.back();
        // This may point at the last item of the line, so the ellipsis must be shaped before items
        // are removed below. It copies that item's style, or that of the first item of the text
        // when the line is empty.
        const Item* styleSource = last.items.empty() ? (items.empty() ? nullptr : &items.front()) : &last.items.back();
        static const TextStyle kPlain;
        Item dots = shaper.ShapeEllipsis(styleSource ? styleSource->style : kPlain, last.alignment,
                                         styleSource ? styleSource->character : 0);
        dots.inserted = true;
        // Items are removed until the ellipsis fits, then trailing spaces go too, so it sits right
        // against the last word. Without a width the limit is too large to matter.
        const float limit = settings.width > 0 ? settings.width : 1e30f;
        while (!last.items.empty() && VisibleWidth(last.items) + dots.advance > limit) last.items.pop_back();
        while (!last.items.empty() && IsSpace(last.items.back().codepoint)) last.items.pop_back();
        if (dots.font) last.items.push_back(dots);
        FinishLine(last, last.ascender, last.lineHeight / settings.lineSpacing, settings.lineSpacing);
    }

    float total = 0;
    for (const Line& line : lines) {
        total += line.lineHeight;
        result.width = std::max(result.width, line.width);
    }
    result.height = total;
    // Without a box width, lines are aligned against the widest one.
    const float boxWidth = settings.width > 0 ? settings.width : result.width;
    float top = 0;
    if (settings.height > 0 && settings.verticalAlignment != VerticalAlignment::Top) {
        // Negative when the text is taller than the box: 60 in a box of 40 starts at -10 for
        // Middle, so it sticks out equally above and below.
        top = (settings.height - total) * (settings.verticalAlignment == VerticalAlignment::Middle ? 0.5f : 1.0f);
    }
    const float texel = 1.0f / AtlasPage::kSize;
    std::size_t drawnEnd = 0;  // one past the last character drawn
    for (const Line& line : lines) {
        const TextAlignment alignment = line.alignment.value_or(settings.alignment);
        float x = alignment == TextAlignment::Left     ? 0
                  : alignment == TextAlignment::Center ? (boxWidth - line.width) / 2
                                                       : boxWidth - line.width;
        const float baseline = top + line.ascender;
        const std::size_t lineEnd = line.items.empty() ? drawnEnd : line.items.back().character + 1;
        for (const Item& item : line.items) {
            // The ellipsis stands for no character, so it gets no caret stop and does not count as
            // drawn text.
            if (!item.inserted) result.caretStops.push_back({item.character, x, top, top + line.lineHeight});
            if (!item.inserted) drawnEnd = std::max(drawnEnd, item.character + 1);
            const TextColor color = ColorOf(item, settings.color);
            const AtlasGlyph& glyph = atlas.Get(*item.font, item.glyph, item.pixelSize);
            if (glyph.page >= 0) {
                // Glyphs snap to whole pixels to stay sharp, while x itself stays unrounded so
                // that errors do not add up along the line. Item offsets point up and the box
                // points down, hence the subtraction for gy.
                const float gx = std::round(x + item.offsetX) + static_cast<float>(glyph.bearingX);
                const float gy = std::round(baseline - item.offsetY) - static_cast<float>(glyph.bearingY);
                result.glyphs.push_back({glyph.page, gx, gy, gx + glyph.width, gy + glyph.height,
                                         glyph.x * texel, glyph.y * texel, (glyph.x + glyph.width) * texel,
                                         (glyph.y + glyph.height) * texel, color, item.character});
            }
            // One pixel up to size 14, then growing with the size: 28 gives 2. The bars are drawn
            // outside the glyph check, so spaces are underlined as well.
            const float thickness = std::max(1.0f, item.pixelSize / 14.0f);
            if (item.style.underline) {
                EmitDecoration(result, item, x, x + item.advance, baseline + item.pixelSize * 0.12f, thickness, color);
            }
            if (item.style.strikethrough) {
                EmitDecoration(result, item, x, x + item.advance, baseline - item.pixelSize * 0.3f, thickness, color);
            }
            x += item.advance;
        }
        // One more stop per line lets the caret stand after the last character.
        result.caretStops.push_back({lineEnd, x, top, top + line.lineHeight});
        top += line.lineHeight;
    }
    // Text that was not cut reports its full count, including newlines, which are never drawn.
    result.visibleCharacters = result.truncated ? drawnEnd : result.characterCount;
    return result;
}

}  // namespace engine
