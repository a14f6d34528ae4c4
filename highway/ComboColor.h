#pragma once
// The combo ring beside a highway: a ring that fills in tenths of ten notes, with the multiplier
// figure and its glow inside, in the colour of the multiplier or of star power.
#include <array>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "highway/NoteColorPalette.h"
#include "render/Sprite.h"

namespace engine {
class SpriteRenderer;
}

namespace zanvel {

class ComboColor final : public engine::Component, public INotePaletteHolder {
public:
    static constexpr int RingStates = 11;
    static constexpr float TableAlpha = 0.85f;

    NoteColorPalette* Palette() const override { return palette; }
    void SetPalette(NoteColorPalette* value) override { palette = value; }
    // Called again with the same combo after `starPowerOn` changes, so it never skips a repeat.
    void SetCombo(int combo);

    // What the last SetCombo showed.
    int RingIndex() const { return ringIndex_; }
    int ShownMultiplier() const { return shownMultiplier_; }

    engine::SpriteRenderer* ringRenderer = nullptr;
    engine::SpriteRenderer* multiplierRenderer = nullptr;
    engine::SpriteRenderer* glowRenderer = nullptr;
    std::vector<engine::Sprite> ringSprites;  // 0 to 10, 10 full
    // Indexed by the multiplier shown (2 to 8); an index without a sprite shows none.
    std::vector<std::optional<engine::Sprite>> multiplierSprites, glowSprites;
    std::array<engine::Color, 6> comboColors{}, glowColors{};
    engine::Color currentColor{1.0f}, currentGlow{1.0f};
    bool starPowerOn = false;
    int lastCombo = 0;
    int maxMultiplier = 4;
    NoteColorPalette* palette = nullptr;

protected:
    void Start() override;

private:
    void FillColorTables();
    int ringIndex_ = 0;
    int shownMultiplier_ = 0;
};

}  // namespace zanvel
