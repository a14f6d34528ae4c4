#pragma once
// A number drawn with digit sprites in a fixed row of positions, position 0 the rightmost. Leading
// zeros are blank, 0 shows a single zero, and with separators on, positions 3 and 7 hold the group
// separator when a digit follows it. Only positions whose glyph changes are redrawn.
#include <vector>

#include "engine/Component.h"
#include "render/Sprite.h"

namespace engine::ui {
class Image;
}

namespace zanvel {

class SpriteFont final : public engine::Component {
public:
    static constexpr int Blank = -1;
    static constexpr int Separator = -2;
    static constexpr int SeparatorGlyph = 10;

    // Index 0 the least significant position; a null renderer only records its glyph.
    std::vector<engine::ui::Image*> digitRenderers;
    // 0 to 9 the digits, 10 the group separator.
    std::vector<engine::Sprite> glyphs;
    int maximumValue = 999999999;
    bool separators = false;
    bool randomDigits = false;
    // Drawn glyph per position: 0 to 9, Blank or Separator.
    std::vector<int> shownGlyphs;

    // Does nothing while the component is inactive or disabled.
    void SetNumber(int value);
    int lastValue() const { return lastValue_; }

protected:
    void Awake() override;
    void Start() override;

private:
    void Show(size_t position, int glyph);
    int lastValue_ = -1;
};

}  // namespace zanvel
