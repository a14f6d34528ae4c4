#pragma once
// A rich-text label laid out in its rectangle. Glyphs are rasterised at the size they cover on the
// target, so text stays sharp at any canvas scale.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "render/Sprite.h"
#include "text/TextLayout.h"
#include "ui/Graphic.h"

namespace engine::ui {

class Text : public Graphic {
public:
    std::string text;
    std::string font = FontLibrary::kDefaultFamily;
    float fontSize = 36;  // canvas units
    TextAlignment alignment = TextAlignment::Left;
    VerticalAlignment verticalAlignment = VerticalAlignment::Top;
    bool wrap = true;
    TextOverflow overflow = TextOverflow::Overflow;
    bool richText = true;
    float lineSpacing = 1;
    // An editing caret before this character (-1: none), and a selection from it to the anchor.
    int caretPosition = -1;
    int selectionAnchor = -1;
    Color caretColor{1.0f};
    Color selectionColor{0.65f, 0.8f, 1.0f, 0.75f};

    // The layout at the canvas's current scale, in target pixels (see TextLayout), cached until
    // the text, a setting, the rectangle or the scale changes.
    const TextLayoutResult& layout();
    // Width the text needs on one line, and the width and height it is drawn with, in canvas units.
    float preferredWidth();
    float renderedWidth();
    float renderedHeight();
    // The caret position nearest a point in canvas units: on the line under the point (or the
    // nearest line), before the character whose edge is closest.
    int CaretPositionAt(glm::vec2 canvasPoint);

    void Populate(UIDrawer& drawer) override;

private:
    float Scale() const;
    // The glyph quads in its own units, made again only when the layout, the rectangle or the
    // alpha changes; each quad's atlas page beside it.
    void BuildGlyphQuads(const Rect& r);
    TextLayoutSettings settings_{};
    std::string laidOut_;
    float scale_ = 0;
    bool valid_ = false;
    TextLayoutResult layout_;
    std::uint64_t layoutVersion_ = 0;
    std::uint64_t quadsVersion_ = ~0ull;
    Rect quadsRect_{};
    float quadsAlpha_ = -1;
    std::vector<std::array<Vertex, 4>> glyphQuads_;
    std::vector<int> glyphPages_;
};

}  // namespace engine::ui
