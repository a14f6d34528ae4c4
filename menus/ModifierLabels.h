#pragma once
// The labels of the gameplay modifiers a player has on: the display key of each modifier (the four low
// bits read as drum modifiers for the drum instruments), the row of labels under a player's panel, and
// the style of one label. Also the spinning of decorative images.
#include <string>
#include <vector>

#include "StrikeCore/Instrument.h"
#include "StrikeCore/Modifier.h"
#include "render/Image.h"

namespace zanvel {

// The untranslated display key of one modifier value ("Gamepad Mode" for 0, "Unknown" for a value
// that names no single modifier).
std::string GetModifierName(StrikeCore::Modifier modifier, StrikeCore::Instrument instrument);

// The modifiers shown as labels, in order: "Gamepad Mode" (value 0) first in gamepad mode, then every
// set flag lowest first; `None` only when it is the whole set and gamepad mode is off.
std::vector<StrikeCore::Modifier> ModifierLabelValues(StrikeCore::Modifier modifiers, bool gamepadMode);

// One label of the row: the translated name, its layout width and its background.
struct ModifierLabelStyle {
    std::string text;
    float width = 0;
    engine::Color background;
};
// Modifiers that disable scores get a red background, all others a dark grey one; the width is the
// text's own width plus 10.
ModifierLabelStyle StyleModifierLabel(StrikeCore::Modifier modifier, StrikeCore::Instrument instrument,
                                      float textWidth);
inline bool DisablesScores(StrikeCore::Modifier modifier) {
    return modifier == StrikeCore::Modifier::DrunkMode || modifier == StrikeCore::Modifier::AutoStrum;
}

// A decorative image turning about its depth axis; with `accelerate` the speed grows by 1 each frame
// from 0 at enable.
struct RotateScript {
    float speed = 0;  // degrees per second
    bool accelerate = false;
    float angle = 0;  // degrees

    void OnEnable() {
        if (accelerate) speed = 0;
    }
    void Step(float deltaSeconds);
};

}  // namespace zanvel
