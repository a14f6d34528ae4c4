/*
 * Turns a combo count into a ring state, a multiplier and a pair of colours, and pushes them to
 * the three renderers. Start copies the palette into two tables that share an index, and SetCombo
 * reads those tables, so a palette set after Start does not change the colours by itself. The star
 * power flag is read only inside SetCombo.
 */
#include "highway/ComboColor.h"

#include <algorithm>

#include "render/SpriteRenderer.h"
#include "shell/GameSettings.h"

namespace zanvel {
namespace {

template <typename T>
const T* Entry(const std::vector<T>& list, int index) {
    return index >= 0 && static_cast<size_t>(index) < list.size() ? &list[static_cast<size_t>(index)] : nullptr;
}

}  // namespace

void ComboColor::Start() {
    // The tables first: the ring shows its start state in the colour of the first multiplier.
    FillColorTables();
    SetCombo(0);
}

void ComboColor::FillColorTables() {
    if (!palette) return;
    comboColors = {engine::Color(0, 0, 0, 1), palette->comboOne,   palette->comboTwo,
                   palette->comboThree,        palette->comboFour, palette->comboSpActive};
    glowColors = {engine::Color(0), engine::Color(0), palette->comboTwoGlow, palette->comboThreeGlow, palette->comboFourGlow,
                  palette->comboSpActiveGlow};
    for (auto* table : {&comboColors, &glowColors}) {
        for (engine::Color& color : *table) color.a = TableAlpha;
    }
}

void ComboColor::SetCombo(int combo) {
    lastCombo = combo;
    const bool capped = combo / 10 + 1 >= maxMultiplier;
    // A full ten shows a full ring, not an empty one: combo 10 gives ring 10 and multiplier 2,
    // combo 13 gives ring 3. At the cap the ring stays full, so with a maximum of 4 it does from
    // combo 30 on.
    ringIndex_ = capped ? 10 : (combo % 10 == 0 && combo != 0 ? 10 : combo % 10);
    const int m = capped ? maxMultiplier : combo / 10 + 1;
    const bool spColors = starPowerOn && GameSettings::noteSpColors && GameSettings::noteSpColors->GetBoolValue();
    const size_t entry = spColors ? 5 : static_cast<size_t>(std::clamp(m, 0, 5));
    currentColor = comboColors[entry];
    currentGlow = glowColors[entry];
    // Star power doubles the figure even when the colour setting is off: 3 shows as 6.
    shownMultiplier_ = starPowerOn ? (m == 0 ? 2 : 2 * m) : m;

    if (ringRenderer) {
        // An index without a sprite leaves the ring as it was, while the figure and glow below are
        // cleared.
        if (const engine::Sprite* ring = Entry(ringSprites, ringIndex_)) ringRenderer->sprite = *ring;
        ringRenderer->color = currentColor;
    }
    const auto* figure = shownMultiplier_ > 1 ? Entry(multiplierSprites, shownMultiplier_) : nullptr;
    const auto* glow = shownMultiplier_ > 1 ? Entry(glowSprites, shownMultiplier_) : nullptr;
    if (multiplierRenderer) {
        multiplierRenderer->sprite = figure ? *figure : std::nullopt;
        multiplierRenderer->color = currentColor;
    }
    if (glowRenderer) {
        glowRenderer->sprite = glow ? *glow : std::nullopt;
        glowRenderer->color = currentGlow;
    }
}

}  // namespace zanvel
