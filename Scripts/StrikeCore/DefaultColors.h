/*
 * Holds colour constants as compile-time HexColor values, each built from three bytes in the order
 * red, green, blue: BLUE is 0x00, 0x89, 0xFF, so no red, a medium green and full blue. Nothing
 * here runs or keeps state. No constant is defined through another, so changing one leaves others
 * with the same bytes as they were.
 */
#pragma once
// The named default colours of a colour profile.
#include "StrikeCore/HexColor.h"

namespace StrikeCore {

// Static constexpr members are implicitly inline, so many source files can include this header
// without a separate definition. HexColor must stay constructible at compile time for this to
// work.
struct DefaultColors {
    static constexpr HexColor GREEN = HexColor{0x00, 0xFF, 0x00};
    static constexpr HexColor RED = HexColor{0xFF, 0x00, 0x00};
    static constexpr HexColor YELLOW = HexColor{0xFF, 0xFF, 0x00};
    static constexpr HexColor BLUE = HexColor{0x00, 0x89, 0xFF};
    static constexpr HexColor ORANGE = HexColor{0xFF, 0xB3, 0x00};
    static constexpr HexColor PURPLE = HexColor{0xBA, 0x00, 0xFF};
    // Same bytes as GREEN. The red, yellow, blue and orange _ANIM colours below are lighter than
    // their plain ones: the two 0x00 parts of RED become 0x8B in RED_ANIM.
    static constexpr HexColor GREEN_ANIM = HexColor{0x00, 0xFF, 0x00};
    static constexpr HexColor RED_ANIM = HexColor{0xFF, 0x8B, 0x8B};
    static constexpr HexColor YELLOW_ANIM = HexColor{0xFF, 0xFF, 0x57};
    static constexpr HexColor BLUE_ANIM = HexColor{0x77, 0xD1, 0xFF};
    static constexpr HexColor ORANGE_ANIM = HexColor{0xFF, 0xBE, 0x28};
    // The _CYM shades differ from the plain ones: BLUE_CYM has 0x63 for green where BLUE has 0x89.
    // Neither this group nor the _TOM group has an orange.
    static constexpr HexColor RED_CYM = HexColor{0xFF, 0x46, 0x63};
    static constexpr HexColor YELLOW_CYM = HexColor{0xFF, 0xE5, 0x31};
    static constexpr HexColor BLUE_CYM = HexColor{0x1D, 0x63, 0xFF};
    static constexpr HexColor GREEN_CYM = HexColor{0x0C, 0xFF, 0x0C};
    // Same bytes as RED_ANIM, while the yellow, blue and green entries after it differ from their
    // plain _ANIM counterparts.
    static constexpr HexColor RED_CYM_ANIM = HexColor{0xFF, 0x8B, 0x8B};
    static constexpr HexColor YELLOW_CYM_ANIM = HexColor{0xFF, 0xEF, 0x5B};
    static constexpr HexColor BLUE_CYM_ANIM = HexColor{0x60, 0x9E, 0xFF};
    static constexpr HexColor GREEN_CYM_ANIM = HexColor{0xA5, 0xFF, 0x7B};
    // The four _TOM values repeat RED, YELLOW, BLUE and GREEN byte for byte, so a change to a
    // plain colour must be repeated here if the two are to stay equal.
    static constexpr HexColor RED_TOM = HexColor{0xFF, 0x00, 0x00};
    static constexpr HexColor YELLOW_TOM = HexColor{0xFF, 0xFF, 0x00};
    static constexpr HexColor BLUE_TOM = HexColor{0x00, 0x89, 0xFF};
    static constexpr HexColor GREEN_TOM = HexColor{0x00, 0xFF, 0x00};
    static constexpr HexColor RED_TOM_ANIM = HexColor{0xFF, 0x2F, 0x2F};
    static constexpr HexColor YELLOW_TOM_ANIM = HexColor{0xFF, 0xFF, 0x26};
    // Not lighter in every part: against BLUE_TOM red rises from 0x00 to 0x26, but green drops
    // from 0x89 to 0x85.
    static constexpr HexColor BLUE_TOM_ANIM = HexColor{0x26, 0x85, 0xFF};
    static constexpr HexColor GREEN_TOM_ANIM = HexColor{0x19, 0xFF, 0x19};
    static constexpr HexColor GREEN_SUSTAIN = HexColor{0x00, 0xFF, 0x00};
    static constexpr HexColor RED_SUSTAIN = HexColor{0xFF, 0x00, 0x00};
    static constexpr HexColor YELLOW_SUSTAIN = HexColor{0xFF, 0xFF, 0x00};
    // The green, red and yellow sustains equal their plain colours; this one and ORANGE_SUSTAIN do
    // not. Green is 0xC5 here against 0x89 in BLUE.
    static constexpr HexColor BLUE_SUSTAIN = HexColor{0x00, 0xC5, 0xFF};
    static constexpr HexColor ORANGE_SUSTAIN = HexColor{0xFF, 0xD2, 0x3B};
    static constexpr HexColor OPEN_SUSTAIN = HexColor{0xDB, 0x33, 0xF9};
    static constexpr HexColor SP = HexColor{0x00, 0xFF, 0xFF};
    static constexpr HexColor SP_ALT = HexColor{0xFF, 0xFF, 0xFF};
    static constexpr HexColor SP_ACT_ANIM = HexColor{0x00, 0xC1, 0xE5};
    static constexpr HexColor SP_ACT_ANIM_FLASH = HexColor{0x00, 0x29, 0xBF};
    static constexpr HexColor SP_BAR_COLOR = HexColor{0x00, 0x48, 0x48};
    static constexpr HexColor SP_BAR_ELEC = HexColor{0xB2, 0xB2, 0xB2};
    static constexpr HexColor SP_BAR_LOWER_ARROW = HexColor{0x00, 0xFF, 0xFF};  // not used by any colour setting
    static constexpr HexColor SP_BAR_UPPER_ARROW = HexColor{0x7F, 0xFF, 0xFF};
    static constexpr HexColor SP_ANIM = HexColor{0x51, 0xFF, 0xFF};
    static constexpr HexColor SP_ACTIVE_CYM = HexColor{0x7C, 0xFF, 0xD6};
    // Equal to SP_ACTIVE_CYM, so switching between the two changes nothing in the colour.
    static constexpr HexColor SP_ACTIVE_CYM_ANIM = HexColor{0x7C, 0xFF, 0xD6};
    static constexpr HexColor DRUMS_KICK_BODY = HexColor{0xFF, 0x46, 0x00};
    // Equal to DRUMS_KICK_BODY, but a separate constant that can be changed alone.
    static constexpr HexColor DRUMS_KICK_SP_PHRASE = HexColor{0xFF, 0x46, 0x00};
    static constexpr HexColor DRUMS_KICK_SP_ACTIVE_PHRASE = HexColor{0xFF, 0xFF, 0xFF};
    static constexpr HexColor DRUMS_KICK_SP_ACTIVE = HexColor{0x00, 0x91, 0x78};
    static constexpr HexColor DRUMS_KICK_ANIM_PHRASE = HexColor{0xFF, 0xFF, 0x00};
    static constexpr HexColor DRUMS_KICK_ANIM_SP_ACTIVE_PHRASE = HexColor{0xFF, 0xFF, 0xFF};
    static constexpr HexColor DRUMS_KICK_ANIM_SP_ACTIVE = HexColor{0x00, 0xFF, 0xFF};
    static constexpr HexColor DRUMS_KICK_OVERLAY_SP_PHRASE = HexColor{0x00, 0xD7, 0xD7};
    static constexpr HexColor OPEN_HEAD_LIGHT = HexColor{0xFF, 0xCE, 0x86};
    static constexpr HexColor WHITE = HexColor{0xFF, 0xFF, 0xFF};
    static constexpr HexColor PARTICLES = HexColor{0xFF, 0x50, 0x00};
    static constexpr HexColor FLAMES = HexColor{0xFF, 0xB7, 0x6D};
    static constexpr HexColor HOLD_SPARKS = HexColor{0xFF, 0x12, 0x00};
    static constexpr HexColor COMBO_ONE = HexColor{0xFF, 0xDD, 0x00};
    static constexpr HexColor COMBO_TWO = HexColor{0xD5, 0x58, 0x00};
    static constexpr HexColor COMBO_THREE = HexColor{0x00, 0xFF, 0x00};
    static constexpr HexColor COMBO_FOUR = HexColor{0x87, 0x4E, 0x9E};
    static constexpr HexColor COMBO_SP = HexColor{0x00, 0xCC, 0xCC};
    // The glow colours start at COMBO_TWO; COMBO_ONE has no counterpart here.
    static constexpr HexColor COMBO_TWO_GLOW = HexColor{0xFF, 0xFF, 0x00};
    static constexpr HexColor COMBO_THREE_GLOW = HexColor{0xF0, 0xFF, 0xF0};
    static constexpr HexColor COMBO_FOUR_GLOW = HexColor{0xE8, 0xB1, 0xFF};
    static constexpr HexColor COMBO_SP_GLOW = HexColor{0xFF, 0xFF, 0xFF};
    // A dark grey rather than zero: each part is 0x3F, which is 63 of 255.
    static constexpr HexColor BLACK = HexColor{0x3F, 0x3F, 0x3F};
};

}  // namespace StrikeCore
