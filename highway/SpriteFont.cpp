/*
 * Splits a number into decimal digits from the right and hands each position its glyph. SetNumber
 * skips a value equal to the last one, and Show skips a position whose recorded glyph is
 * unchanged, so shownGlyphs must stay in step with what the renderers display.
 */
#include "highway/SpriteFont.h"

#include <algorithm>

#include "engine/Random.h"
#include "gameplay/GameplaySession.h"
#include "ui/Image.h"

namespace zanvel {

void SpriteFont::Awake() { shownGlyphs.assign(digitRenderers.size(), 9); }

void SpriteFont::Start() {
    SetNumber(0);
    const GameplaySession* session = GameplaySession::Current();
    // Set after the first draw; the digits then turn random only when a new value arrives.
    randomDigits = session && session->aprilFools;
}

void SpriteFont::SetNumber(int value) {
    if (!isActiveAndEnabled()) return;
    if (shownGlyphs.size() != digitRenderers.size()) shownGlyphs.assign(digitRenderers.size(), 9);
    // A negative number has no digits to show; it reads as 0.
    int v = std::clamp(value, 0, std::max(maximumValue, 0));
    if (v == lastValue_) return;
    lastValue_ = v;
    for (size_t i = 0; i < digitRenderers.size(); ++i) {
        // Tests what is left of the number, so inner zeros still show: 1005 gives 5, 0, 0 and then
        // 1.
        if (i != 0 && v == 0) {
            Show(i, Blank);
        } else if (separators && (i == 3 || i == 7)) {
            // A separator uses up a position but no digit: 1234567 fills positions 0 to 2 with 7,
            // 6, 5, position 3 with the separator and position 4 with 4.
            Show(i, Separator);
        } else {
            const int digit = randomDigits ? engine::Random::Range(0, 10) : v % 10;
            v /= 10;
            Show(i, digit);
        }
    }
}

void SpriteFont::Show(size_t position, int glyph) {
    if (shownGlyphs[position] == glyph) return;
    shownGlyphs[position] = glyph;
    engine::ui::Image* renderer = digitRenderers[position];
    if (!renderer) return;
    const int sprite = glyph == Separator ? SeparatorGlyph : glyph;
    // Blank is -1 and ends here, as does a separator when the glyph list has no entry 10.
    if (sprite < 0 || static_cast<size_t>(sprite) >= glyphs.size()) {
        renderer->SetEnabled(false);
        return;
    }
    renderer->sprite = glyphs[static_cast<size_t>(sprite)];
    renderer->SetEnabled(true);
}

}  // namespace zanvel
