#include "ui/Text.h"

#include "ui/Canvas.h"
#include "ui/GlyphTextures.h"
#include "ui/RectTransform.h"

namespace engine::ui {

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
    settings.color = {color.r, color.g, color.b, 1};
    settings.alignment = alignment;
    settings.verticalAlignment = verticalAlignment;
    settings.width = r.width * scale;
    settings.height = r.height * scale;
    settings.wrap = wrap;
    settings.overflow = overflow;
    settings.richText = richText;
    settings.lineSpacing = lineSpacing;
    if (!valid_ || scale != scale_ || !(settings == settings_) || laidOut_ != text) {
        layout_ = LayoutText(text, settings);
        settings_ = settings;
        laidOut_ = text;
        scale_ = scale;
        valid_ = true;
    }
    return layout_;
}

float Text::preferredWidth() { return layout().preferredWidth / scale_; }
float Text::renderedWidth() { return layout().width / scale_; }
float Text::renderedHeight() { return layout().height / scale_; }

void Text::Populate(UIDrawer& drawer) {
    const TextLayoutResult& result = layout();
    const Rect r = rectTransform()->rect();
    const float top = r.y + r.height;
    const float inverse = 1.0f / scale_;
    for (const PositionedGlyph& glyph : result.glyphs) {
        Texture* page = GlyphTextures::Page(glyph.page);
        if (!page) continue;
        const Color tint{glyph.color.r, glyph.color.g, glyph.color.b, glyph.color.a * color.a};
        // Layout rows count down from the box's top; atlas rows count down from the page's top,
        // which the upload puts at v = 1.
        drawer.AddQuad(page, MakeQuad(r.x + glyph.x0 * inverse, top - glyph.y1 * inverse, r.x + glyph.x1 * inverse,
                                      top - glyph.y0 * inverse, tint, glyph.u0, 1 - glyph.v1, glyph.u1, 1 - glyph.v0));
    }
}

}  // namespace engine::ui
