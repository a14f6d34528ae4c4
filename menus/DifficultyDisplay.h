#pragma once
// The difficulty pie of one instrument: a ring filled in sixths whose colour and mask tell the tier
// (1-6, 7-12, 13-18; 19 and above animate through a gradient), the number (or "?" when unknown), the
// instrument's icon and a frame that is dimmed when the instrument is not the one being played.
#include <optional>
#include <vector>

#include "StrikeCore/Instrument.h"
#include "engine/Component.h"
#include "render/Image.h"
#include "render/Sprite.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace zanvel {

// Colours at positions 0 to 1, blended linearly between the keys.
struct ColorGradient {
    struct Key {
        float time = 0;
        engine::Color color{1.0f};
    };
    std::vector<Key> keys;
    engine::Color Evaluate(float t) const;
};

class DifficultyDisplay : public engine::Component {
public:
    engine::ui::Image* radialFill = nullptr;
    engine::ui::Text* difficultyText = nullptr;
    engine::ui::Image* diffIndicator = nullptr;
    float animSpeed = 0.15f;
    engine::ui::Image* instrumentIcon = nullptr;
    std::optional<engine::Sprite> guitarIcon, guitarCoopIcon, bassIcon, rhythmIcon, drumsIcon, drumsRegIcon,
        ghlGuitarIcon, ghlBassIcon, ghlRhythmIcon, ghlCoopIcon, keysIcon, noPartIcon;
    engine::Color tier1Color{0.33f, 0.80f, 0.42f, 1.0f};
    engine::Color tier2Color{0.98f, 0.74f, 0.22f, 1.0f};
    engine::Color tier3Color{0.93f, 0.29f, 0.27f, 1.0f};
    ColorGradient wtfTier;
    engine::ui::Image* pieMask = nullptr;
    engine::ui::Image* pieOutline = nullptr;
    std::optional<engine::Sprite> pieMaskDefault, pieOutlineDefault, tier3mask, tier3outline;
    float segmentsPerRing = 6.0f;
    StrikeCore::Instrument instrument = StrikeCore::Instrument::Guitar;
    engine::ui::Image* frame = nullptr;
    std::optional<engine::Sprite> inactiveFrame, activeFrame;

    void ShowDifficulty(int intensity, bool ignoreCommonInstrument, bool selected);

    // How much of the pie an intensity fills: one sixth per step within its tier, 0 for none.
    static float PieFill(int intensity);
    bool animate() const { return animate_; }

protected:
    void Start() override;
    void Update() override;

private:
    const std::optional<engine::Sprite>& IconFor(StrikeCore::Instrument instrument) const;
    void SetSprite(engine::ui::Image* image, const std::optional<engine::Sprite>& sprite);
    bool animate_ = false;
};

}  // namespace zanvel
