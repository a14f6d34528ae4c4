/*
 * Moves a strike-line button's head and restyles its layers to match its height. Press, Hit and
 * Release mostly set state; Tick turns that state into movement, drawing orders, light and
 * clipping once a frame. The drum version reuses all of this with its own palette entries and adds
 * a bounce when the position is applied, leaving the logical head height untouched.
 */
#include "highway/FretAnimator.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "render/SpriteRenderer.h"

namespace zanvel {
namespace {

void Show(engine::SpriteRenderer* renderer, bool shown) {
    if (renderer) renderer->SetEnabled(shown);
}

void Tint(engine::SpriteRenderer* renderer, const engine::Color& color) {
    if (renderer) renderer->color = color;
}

void Masked(engine::SpriteRenderer* renderer, bool masked) {
    if (renderer) renderer->maskInteraction = masked ? engine::SpriteMaskInteraction::VisibleInsideMask : engine::SpriteMaskInteraction::None;
}

}  // namespace

void FretAnimator::Start() {
    if (!head && headRenderer) head = headRenderer->transform();
    if (head) headPosition = head->localPosition();
    // The other heights are offsets from where the head stands now: a rest of 0.1 gives a pop
    // height of 0.1375 and a pressed height of 0.0825.
    restHeight = headPosition.y;
    popHeight = restHeight + PopRise;
    pressedHeight = restHeight - PressDepth;
    targetHeight = restHeight;
    ApplyColors();
    SetOrders(LowOrders);
}

void FretAnimator::Update() { Tick(engine::Time::deltaTime()); }

void FretAnimator::SetOrders(const std::array<int, 7>& orders) {
    // This sequence must match the order arrays in the header, which are applied by index.
    engine::SpriteRenderer* layers[] = {baseRenderer,      baseRimRenderer,   coverRenderer,   headRenderer,
                                        headCoverRenderer, headLightRenderer, coverTopRenderer};
    for (size_t i = 0; i < orders.size(); ++i) {
        if (layers[i]) layers[i]->sortingOrder = orders[i];
    }
}

void FretAnimator::Hit(bool sustain, bool open) {
    sustaining = sustain;
    // The head jumps to the top at once; only the way down is animated, by Tick.
    headPosition.y = popHeight;
    openLit = open;
}

void FretAnimator::Tick(float seconds) {
    // A sustained head is not moved at all. It stays up until sustaining is cleared, which Release
    // does not do.
    if (!sustaining) {
        targetHeight = pressed ? pressedHeight : restHeight;
        if (headPosition.y > targetHeight) {
            // Below rest the fall is twice as fast: at the default speed, pop to rest takes about
            // 0.14 s and rest to pressed about 0.03 s.
            const float fall = seconds * fallSpeed * (headPosition.y < restHeight ? 2.0f : 1.0f);
            // Lands on the target rather than dipping past it for a frame.
            headPosition.y = std::max(headPosition.y - fall, targetHeight);
        } else {
            // A head below its target snaps up, so a released button is back at rest in one tick.
            headPosition.y = targetHeight;
        }
    }
    if (headPosition.y > restHeight) {
        SetOrders(HighOrders);
    } else {
        openLit = false;
        SetOrders(LowOrders);
    }
    // This comes before UpdateHeadLight, which switches the light back on for an open hit. A held
    // fret clears openLit first and so shows its lane colour.
    Show(headLightRenderer, pressed);
    if (pressed) openLit = false;
    UpdateHeadLight();
    ApplyPosition(seconds);
    const bool sunk = headPosition.y < restHeight;
    Show(baseRimRenderer, !sunk);
    Masked(headRenderer, sunk);
    Masked(headCoverRenderer, sunk);
    Masked(headLightRenderer, sunk);
    if (headMask) headMask->SetEnabled(sunk);
}

void FretAnimator::ApplyColors() {
    if (palette) {
        // Start calls this, so palette and lane should be set by then. Without a palette the
        // sprites keep their own colours.
        ApplyLayerColors(palette->guitarStrikerBaseColors, palette->guitarStrikerCoverColors, palette->guitarStrikerHeadLightColors,
                         palette->guitarStrikerHeadCoverColors);
    }
}

void FretAnimator::UpdateHeadLight() {
    if (palette) {
        ShowHeadLight(palette->guitarStrikerHeadLightOpen, palette->guitarStrikerHeadLightColors, palette->guitarStrikerHeadCoverColors);
    }
}

void FretAnimator::TintLayers(const engine::Color& base, const engine::Color& cover, const engine::Color& light,
                              const engine::Color& headCover) {
    Tint(baseRenderer, base);
    Tint(baseRimRenderer, base);
    Tint(headRenderer, base);
    Tint(coverRenderer, cover);
    Tint(coverTopRenderer, cover);
    Tint(headLightRenderer, light);
    Tint(headCoverRenderer, headCover);
}

void FretAnimator::TintHead(const engine::Color& openColor, const engine::Color& light, const engine::Color& headCover) {
    if (openLit) {
        Show(headLightRenderer, true);
        Tint(headLightRenderer, openColor);
        Tint(headCoverRenderer, openColor);
    } else {
        Show(headCoverRenderer, true);
        Tint(headLightRenderer, light);
        Tint(headCoverRenderer, headCover);
    }
}

void FretAnimator::ApplyPosition(float) {
    if (head) head->SetLocalPosition(headPosition);
}

void DrumsFretAnimator::ApplyColors() {
    if (palette) {
        ApplyLayerColors(palette->drumStrikerBaseColors, palette->drumStrikerCoverColors, palette->drumStrikerHeadLightColors,
                         palette->drumStrikerHeadCoverColors);
    }
}

void DrumsFretAnimator::UpdateHeadLight() {
    if (palette) {
        ShowHeadLight(palette->drumStrikerHeadLightKick, palette->drumStrikerHeadLightColors, palette->drumStrikerHeadCoverColors);
    }
}

void DrumsFretAnimator::Hit(bool, bool open) {
    // Passing the current flag back leaves sustaining unchanged, so the argument is ignored for
    // drums.
    FretAnimator::Hit(sustaining, open);
    bounceDirection = 1;
    bounceTime = 0;
    bounceAmplitude = 0.015f;
}

void DrumsFretAnimator::Release() {
    FretAnimator::Release();
    // targetHeight still dates from the last Tick, so this asks whether the head had finished
    // sinking. If so it dips downwards; a head still falling gets no new bounce.
    if (headPosition.y <= targetHeight) {
        bounceDirection = -1;
        bounceTime = 0;
        bounceAmplitude = 0.013f;
    }
}

void DrumsFretAnimator::ApplyPosition(float seconds) {
    const float before = bounceTime;
    bounceTime += seconds;
    // The amplitude decays as dA/dt = -8 t A. Taken over the whole frame (A falls by
    // exp(-4 (t1^2 - t0^2))) it stays a decay at any frame rate; one step of the slope would
    // turn negative and grow once frame time x bounce time passes 1/8.
    bounceAmplitude *= std::exp(-4.0f * (bounceTime * bounceTime - before * before));
    const float span = 2.0f * bounceAmplitude;
    float offset = 0;
    // Once the amplitude has decayed to zero the wave is skipped, since fmod with a zero divisor
    // gives NaN.
    if (span > 0 && std::isfinite(span)) {
        float p = std::fmod(bounceTime * 0.9f, span);
        if (p < 0) p += span;
        p = std::clamp(p, 0.0f, span);
        // This is a triangle wave from 0 up to the amplitude and back, on one side of the head
        // height only. With amplitude 0.015 and p at 0.0225 the offset is 0.0075 in the bounce
        // direction.
        offset = bounceDirection * (bounceAmplitude - std::fabs(p - bounceAmplitude));
    }
    bounceOffset_ = std::isfinite(offset) ? offset : 0.0f;
    // The offset is added only to the transform. Stored in headPosition it would disturb the
    // height comparisons in Tick.
    if (head) head->SetLocalPosition(headPosition + glm::vec3(0, bounceOffset_, 0));
}

}  // namespace zanvel
