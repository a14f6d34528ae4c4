/*
 * Lays text out in target pixels and turns the result into quads in canvas units. layout()
 * rebuilds its cached result when an input differs and raises a version number; the glyph quads
 * form a second cache, checked against that number, the rectangle and the alpha. BuildGlyphQuads
 * reads the cached layout and scale directly, so layout() has to run before it, as it does in
 * Populate.
 */
#include "ui/Text.h"

#include <algorithm>
#include <cmath>

#include "ui/Canvas.h"
#include "ui/GlyphTextures.h"
#include "ui/RectTransform.h"

namespace engine::ui {

// Falls back to 1 without a rectangle or canvas, so one canvas unit then counts as one pixel.
float Text::Scale() const {
    const RectTransform* rect = rectTransform();
    const Canvas* canvas = rect ? rect->canvas() : nullptr;
    return canvas ? canvas->scaleFactor() : 1.0f;
}

const TextLayoutResult& Text::layout() {
    const float scale = Scale();
    const Rect r = rectTransform() ? rectTransform()->rect() : Rect{};
    TextLayoutSettings settings;
    settings.family = font;
    settings.fontSize = fontSize * scale;
    // Alpha is fixed at 1 here, so fading color.a leaves the layout cached; BuildGlyphQuads
    // multiplies the alpha in later.
    settings.color = {color.r, color.g, color.b, 1};
    settings.alignment = alignment;
    settings.verticalAlignment = verticalAlignment;
    settings.width = r.width * scale;
    settings.height = r.height * scale;
    settings.wrap = wrap;
    settings.overflow = overflow;
    settings.richText = richText;
    settings.lineSpacing = lineSpacing;
    // The scale needs its own test because the settings hold only products: size 20 at scale 2 and
    // size 40 at scale 1 both give 40, yet the way back to canvas units differs.
    if (!valid_ || scale != scale_ || !(settings == settings_) || laidOut_ != text) {
        layout_ = LayoutText(text, settings);
        settings_ = settings;
        laidOut_ = text;
        scale_ = scale;
        valid_ = true;
        ++layoutVersion_;
    }
    return layout_;
}

float Text::preferredWidth() { return layout().preferredWidth / scale_; }
float Text::renderedWidth() { return layout().width / scale_; }
float Text::renderedHeight() { return layout().height / scale_; }

// Layout y grows downward and canvas y upward, so y1 gives the lower edge. With top 60 and scale
// 2, a glyph from y0 = 4 to y1 = 24 spans 48 to 58.
void Text::BuildGlyphQuads(const Rect& r) {
    const float top = r.y + r.height;
    const float inverse = 1.0f / scale_;
    glyphQuads_.clear();
    glyphPages_.clear();
    for (const PositionedGlyph& glyph : layout_.glyphs) {
        const Color tint{glyph.color.r, glyph.color.g, glyph.color.b, glyph.color.a * color.a};
        // Layout rows count down from the box's top; atlas rows count down from the page's top,
        // which the upload puts at v = 1.
        glyphQuads_.push_back(MakeQuad(r.x + glyph.x0 * inverse, top - glyph.y1 * inverse, r.x + glyph.x1 * inverse,
                                       top - glyph.y0 * inverse, tint, glyph.u0, 1 - glyph.v1, glyph.u1, 1 - glyph.v0));
        glyphPages_.push_back(glyph.page);
    }
    quadsVersion_ = layoutVersion_;
    quadsRect_ = r;
    quadsAlpha_ = color.a;
}

int Text::CaretPositionAt(glm::vec2 canvasPoint) {
    const TextLayoutResult& result = layout();
    RectTransform* rect = rectTransform();
    if (!rect || result.caretStops.empty()) return 0;
    const glm::vec4 local = glm::inverse(rect->localToCanvasMatrix()) * glm::vec4(canvasPoint, 0, 1);
    const Rect r = rect->rect();
    // Into the layout's target pixels, measured from the rectangle's top left.
    const float x = (local.x - r.x) * scale_, y = (r.y + r.height - local.y) * scale_;
    auto lineDistance = [y](const CaretStop& stop) { return y < stop.top ? stop.top - y : y > stop.bottom ? y - stop.bottom : 0.0f; };
    const CaretStop* best = &result.caretStops.front();
    for (const CaretStop& stop : result.caretStops) {
        const float line = lineDistance(stop), bestLine = lineDistance(*best);
        // Line distance decides first and x only breaks ties, so a point past the end of a short
        // line stays on that line. On a full tie the earlier stop wins.
        if (line < bestLine || (line == bestLine && std::abs(stop.x - x) < std::abs(best->x - x))) best = &stop;
    }
    return static_cast<int>(best->character);
}

void Text::Populate(UIDrawer& drawer) {
    const TextLayoutResult& result = layout();
    const Rect r = rectTransform()->rect();
    const float top = r.y + r.height;
    const float inverse = 1.0f / scale_;
    if (caretPosition >= 0 && selectionAnchor >= 0 && selectionAnchor != caretPosition) {
        // One bar per stretch of line between the two ends.
        const auto from = static_cast<std::size_t>(std::min(caretPosition, selectionAnchor));
        const auto to = static_cast<std::size_t>(std::max(caretPosition, selectionAnchor));
        for (std::size_t i = 0; i + 1 < result.caretStops.size(); ++i) {
            const CaretStop& a = result.caretStops[i];
            const CaretStop& b = result.caretStops[i + 1];
            // The range is half open: ends 2 and 5 cover stops 2, 3 and 4, each reaching to the
            // stop after it. Stops with different tops lie on different lines, and a bar between
            // them would cut across the text.
            if (a.character < from || a.character >= to || a.top != b.top) continue;
            drawer.AddQuad(nullptr, MakeQuad(r.x + a.x * inverse, top - a.bottom * inverse, r.x + b.x * inverse,
                                             top - a.top * inverse, selectionColor));
        }
    }
    if (quadsVersion_ != layoutVersion_ || !(quadsRect_ == r) || quadsAlpha_ != color.a) BuildGlyphQuads(r);
    for (std::size_t i = 0; i < glyphQuads_.size(); ++i) {
        // Asked every frame: the page is uploaded again when glyphs were added to it.
        if (Texture* page = GlyphTextures::Page(glyphPages_[i])) drawer.AddQuad(page, glyphQuads_[i]);
    }
    if (caretPosition >= 0) {
        const CaretStop stop = result.CaretAt(static_cast<std::size_t>(caretPosition));
        // Size 36 at scale 1 gives 2.25 units; at scale 0.5 the minimum of 4 units takes over.
        const float width = std::max(fontSize / 16, 2 * inverse);  // at least two target pixels
        drawer.AddQuad(nullptr, MakeQuad(r.x + stop.x * inverse, top - stop.bottom * inverse, r.x + stop.x * inverse + width,
                                         top - stop.top * inverse, caretColor));
    }
}

}  // namespace engine::ui
