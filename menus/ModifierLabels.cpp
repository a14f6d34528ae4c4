/*
 * Splits a set of modifier flags into single values, names each by an untranslated key, and turns
 * that key into a translated, sized and coloured label. The three steps are separate calls, and
 * the caller measures the text between naming and final styling. RotateScript stands apart from
 * this and only advances an angle.
 */
#include "menus/ModifierLabels.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "shell/Localizer.h"

namespace zanvel {

using StrikeCore::Instrument;
using StrikeCore::Modifier;

std::string GetModifierName(Modifier modifier, Instrument instrument) {
    // Values 0x2 to 0x10 name different modifiers on drums: 0x8 is "All Kicks" there and "All
    // Taps" elsewhere. A combined value such as 0x6 matches no case and ends as "Unknown".
    const bool drums = instrument == Instrument::Drums || instrument == Instrument::ProDrums;
    switch (static_cast<std::int32_t>(modifier)) {
        case 0: return "Gamepad Mode";
        case 0x1: return "No Modifiers";
        case 0x2: return drums ? "2x Kick" : "All Strums";
        case 0x4: return drums ? "No Kick" : "All HOPOs";
        case 0x8: return drums ? "All Kicks" : "All Taps";
        case 0x10: return drums ? "Deadly Dynamics" : "All Opens";
        case 0x20: return "Mirror Mode";
        case 0x40: return "Note Shuffle";
        case 0x80: return "HOPOs To Taps";
        case 0x100: return "Lights Out";
        case 0x200: return "ModChart Full";
        case 0x400: return "ModChart Lite";
        case 0x800: return "ModChart Prep";
        case 0x1000: return "Precision Mode";
        case 0x2000: return "Drunk Mode";
        case 0x4000: return "Auto Strum";
        case 0x8000: return "Brutal Mode";
        case 0x10000: return "Dropless Sustains";
        case 0x20000: return "Strumless HOPOs";
        case 0x40000: return "Double Notes";
        case 0x80000: return "No Ghosting";
        default: return "Unknown";
    }
}

std::vector<Modifier> ModifierLabelValues(Modifier modifiers, bool gamepadMode) {
    std::vector<Modifier> values;
    if (gamepadMode) values.push_back(Modifier::Unknown);
    auto bits = static_cast<std::uint32_t>(modifiers);
    // None stands alone: shown only as the whole set and only without the gamepad label.
    if (bits == static_cast<std::uint32_t>(Modifier::None)) {
        if (!gamepadMode) values.push_back(Modifier::None);
        return values;
    }
    // Clearing None keeps it from getting a label beside real modifiers.
    bits &= ~static_cast<std::uint32_t>(Modifier::None);
    while (bits != 0) {
        // This isolates the lowest set bit, and the last line of the loop clears it: 0x120 gives
        // 0x20, then 0x100, then stops at 0.
        const std::uint32_t lowest = bits & (~bits + 1);
        values.push_back(static_cast<Modifier>(lowest));
        bits &= bits - 1;
    }
    return values;
}

ModifierLabelStyle StyleModifierLabel(Modifier modifier, Instrument instrument, float textWidth) {
    ModifierLabelStyle style;
    style.text = Localizer::Instance().Translate(GetModifierName(modifier, instrument));
    style.width = textWidth + 10.0f;
    style.background = DisablesScores(modifier) ? engine::Color{0.643f, 0.0f, 0.0f, 1.0f}
                                                : engine::Color{0.105f, 0.105f, 0.105f, 1.0f};
    return style;
}

void RotateScript::Step(float deltaSeconds) {
    if (accelerate) speed += 1.0f;
    // The remainder keeps the sign of the motion: 350 plus 20 becomes 10, while turning backwards
    // gives angles between -360 and 0.
    angle = std::fmod(angle + speed * deltaSeconds, 360.0f);
}

}  // namespace zanvel
