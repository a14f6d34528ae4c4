/*
 * Turns fret masks and hit notes into what the neck's buttons, flames and lightning display. Held
 * masks go through ShowHeldFrets, which remembers the last one and skips repeats;
 * SweepFretsRoutine drives that same path with one-bit masks. ApplyLeftyFlip reorders the lists
 * instead of the masks, so the other methods index by column alike for either hand.
 */
#include "highway/GHLNeckController.h"

#include <algorithm>
#include <utility>

#include "charts/Note.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "highway/SixFretButton.h"
#include "highway/SpriteFrameAnimator.h"
#include "shell/GameSettings.h"

namespace zanvel {

void GHLNeckController::ShowHeldFrets(std::uint16_t mask) {
    if (mask == shownFretMask) return;
    for (int column = 0; column < ColumnCount; ++column) {
        // Bits 0 to 2 are the black row and bits 3 to 5 the white: mask 17 (bits 0 and 4) gives
        // column 0 BlackHeld, column 1 WhiteHeld and column 2 zero.
        unsigned state = ((mask >> column) & 1u) * SixFretButton::BlackHeld | ((mask >> (column + 3)) & 1u) * SixFretButton::WhiteHeld;
        // A released button stays at 0, without the hand flag.
        if (lefty && state != 0) state |= SixFretButton::LeftHanded;
        if (auto* button = dynamic_cast<SixFretButton*>(At(frets, column))) button->ShowPressedState(palette, column, state);
    }
    shownFretMask = mask;
}

void GHLNeckController::ShowNoteHit(const Note& note, bool completesSpPhrase, bool spLook) {
    if (!SettingOn(GameSettings::flames)) return;
    static constexpr std::uint16_t ColumnMasks[ColumnCount] = {0x09, 0x12, 0x24};
    for (int column = 0; column < ColumnCount; ++column) {
        if ((note.mask & ColumnMasks[column]) == 0) continue;
        if (SpriteFrameAnimator* flame = At(hitFlameAnimators, column)) flame->PlayWithColor(spLook);
        if (completesSpPhrase) {
            if (SpriteFrameAnimator* lightning = At(lightningAnimators, column)) lightning->Play();
        }
    }
    // Bit 6 matches none of the column masks, so an open note gets its effects here: both flame
    // halves, and lightning on the middle column alone.
    if ((note.mask & OpenMask) != 0) {
        for (const int half : {3, 4}) {
            if (SpriteFrameAnimator* flame = At(hitFlameAnimators, half)) flame->PlayWithColor(spLook);
        }
        if (completesSpPhrase) {
            if (SpriteFrameAnimator* lightning = At(lightningAnimators, 1)) lightning->Play();
        }
    }
}

void GHLNeckController::ApplyLeftyFlip() {
    std::reverse(frets.begin(), frets.end());
    std::reverse(lightningAnimators.begin(), lightningAnimators.end());
    // A full reverse would carry the open halves at 3 and 4 into column slots.
    if (hitFlameAnimators.size() >= 3) std::swap(hitFlameAnimators[0], hitFlameAnimators[2]);
    lefty = true;
}

void GHLNeckController::HideFrets() {
    for (int i = 0; i < static_cast<int>(frets.size()); ++i) {
        Deactivate(At(frets, i));
        Deactivate(At(hitFlameAnimators, i));
        Deactivate(At(lightningAnimators, i));
    }
    Deactivate(At(hitFlameAnimators, 3));
    Deactivate(At(hitFlameAnimators, 4));
}

engine::Routine GHLNeckController::SweepFretsRoutine() {
    // Lights black 0, 1, 2 and white 0, 1, 2 in turn, and ends released (64 presses none).
    std::uint16_t value = 1;
    float start = engine::Time::realtimeSinceStartup();
    while (value < 128) {
        // Runs every frame, but the repeat test in ShowHeldFrets makes it cheap until the value
        // doubles.
        ShowHeldFrets(value);
        if (engine::Time::realtimeSinceStartup() - start > sweepStepTime) {
            value = static_cast<std::uint16_t>(value * 2);
            start = engine::Time::realtimeSinceStartup();
        }
        co_await engine::NextFrame{};
    }
}

}  // namespace zanvel
