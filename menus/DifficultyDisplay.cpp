/*
 * Turns an intensity into the look of the pie. ShowDifficulty sets frame, icon, fill and number
 * once per call and leaves animate_ to tell Update whether it has to drive the colour. Up to 18
 * the colour is fixed by tier; above that Update reads it from the wtfTier gradient on every
 * frame.
 */
#include "menus/DifficultyDisplay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Time.h"
#include "shell/GlobalVariables.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace zanvel {

using StrikeCore::Instrument;

// The keys must be in ascending order of time, since the first one at or past t ends the search.
// Outside their range the end colours hold. With keys at 0 and 0.5, t = 0.2 gives f = 0.4, so 40%
// of the way to the second colour.
engine::Color ColorGradient::Evaluate(float t) const {
    if (keys.empty()) return engine::Color(1.0f);
    if (t <= keys.front().time) return keys.front().color;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            const float span = b.time - a.time;
            const float f = span > 0 ? (t - a.time) / span : 1.0f;
            return a.color + (b.color - a.color) * f;
        }
    }
    return keys.back().color;
}

// Intensity 8 gives 7 % 6 + 1 = 2 steps, a third of the pie; 6, 12 and 18 give 6 steps, a full
// one. The cap at 18 keeps 19 and above full.
float DifficultyDisplay::PieFill(int intensity) {
    // C++ keeps the dividend's sign in %, so -1 gives a negative fill: an unknown intensity fills nothing.
    const int steps = (std::min(intensity, 18) - 1) % 6 + 1;
    return std::clamp(static_cast<float>(steps) / 6.0f, 0.0f, 1.0f);
}

void DifficultyDisplay::SetSprite(engine::ui::Image* image, const std::optional<engine::Sprite>& sprite) {
    if (image) image->sprite = sprite;
}

void DifficultyDisplay::ShowDifficulty(int intensity, bool ignoreCommonInstrument, bool selected) {
    const GlobalVariables* state = GlobalVariables::instance;
    const Instrument common = state ? state->GetCommonInstrument() : Instrument::None;
    const bool chosenInOptions = state && state->instrumentFilterChosen;
    // A selected display is never dimmed. Otherwise a filter chosen in the options dims it even
    // with ignoreCommonInstrument set; that flag only waives the match with the common instrument.
    const bool inactive =
        !selected && ((instrument != common && !ignoreCommonInstrument) || chosenInOptions);
    SetSprite(frame, inactive ? inactiveFrame : activeFrame);

    animate_ = false;
    engine::Color colour;
    if (intensity <= 0) {
        colour = {0, 0, 0, 1};
    } else if (intensity <= 6) {
        colour = tier1Color;
    } else if (intensity <= 12) {
        colour = tier2Color;
    } else if (intensity <= 18) {
        colour = tier3Color;
    } else {
        animate_ = true;
    }
    if (!animate_) {
        if (radialFill) radialFill->color = colour;
        const bool tier3 = intensity >= 13;
        SetSprite(pieMask, tier3 ? tier3mask : pieMaskDefault);
        SetSprite(pieOutline, tier3 ? tier3outline : pieOutlineDefault);
    }
    SetSprite(instrumentIcon, IconFor(instrument));
    if (radialFill) radialFill->fillAmount = PieFill(intensity);
    if (difficultyText) difficultyText->text = intensity == -1 ? "?" : std::to_string(intensity);
}

const std::optional<engine::Sprite>& DifficultyDisplay::IconFor(Instrument value) const {
    switch (value) {
        case Instrument::Guitar: return guitarIcon;
        case Instrument::Bass: return bassIcon;
        case Instrument::Rhythm: return rhythmIcon;
        case Instrument::GuitarCoop: return guitarCoopIcon;
        case Instrument::GHLGuitar: return ghlGuitarIcon;
        case Instrument::GHLBass: return ghlBassIcon;
        case Instrument::Drums: return drumsRegIcon;
        case Instrument::Keys: return keysIcon;
        case Instrument::ProDrums: return drumsIcon;
        case Instrument::GHLRhythm: return ghlRhythmIcon;
        case Instrument::GHLGuitarCoop: return ghlCoopIcon;
        default: return noPartIcon;
    }
}

void DifficultyDisplay::Start() { SetSprite(instrumentIcon, IconFor(instrument)); }

void DifficultyDisplay::Update() {
    if (!animate_ || !radialFill) return;
    const float t = engine::Time::timeSinceLevelLoad() * 0.55f;
    // Taking the fractional part makes the gradient repeat about every 1.8 seconds: 5 seconds
    // after the level loaded, t is 2.75 and the position 0.75.
    radialFill->color = wtfTier.Evaluate(t - std::floor(t));
}

}  // namespace zanvel
