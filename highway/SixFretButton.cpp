/*
 * Shows a column's press by choosing sprites and colours for two stacked renderers. Start finds
 * the base renderer, remembers its colour as a tint and creates the overlay if none was assigned.
 * ShowPressedState needs both renderers and does nothing before they exist; it and Release clear
 * the sprites to show the button at rest.
 */
#include "highway/SixFretButton.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "render/SpriteRenderer.h"

namespace zanvel {
namespace {

engine::Color Tinted(const engine::Color& color, const engine::Color& tint) {
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
}

}  // namespace

void SixFretButton::Start() {
    if (!baseRenderer) baseRenderer = gameObject()->GetComponent<engine::SpriteRenderer>();
    if (!baseRenderer) return;
    // The tint has to be taken before the first press, because ShowPressedState overwrites the
    // renderer's colour. Multiplying by the current colour instead would darken a 0.5 tint to 0.25
    // on the second press.
    baseTint = baseRenderer->color;
    if (!overlayRenderer) {
        engine::GameObject* child = engine::GameObject::Create("CatcherOverlay", transform());
        child->transform()->SetLocalPosition({0, 0, -0.001f});
        child->SetTag(gameObject()->tag());
        overlayRenderer = child->AddComponent<engine::SpriteRenderer>();
        overlayRenderer->color = baseRenderer->color;
        overlayRenderer->sortingLayerID = baseRenderer->sortingLayerID;
        overlayRenderer->sortingOrder = baseRenderer->sortingOrder + 1;
        overlayRenderer->sharedMaterial = baseRenderer->sharedMaterial;
    }
}

void SixFretButton::Release() {
    BaseFretAnimator::Release();
    if (baseRenderer) baseRenderer->sprite.reset();
    if (overlayRenderer) overlayRenderer->sprite.reset();
}

void SixFretButton::ShowPressedState(const NoteColorPalette* colors, int column, unsigned state) {
    if (!baseRenderer || !overlayRenderer) return;
    // The column is checked before it becomes an unsigned index. The palette holds the three black
    // colours first and the white ones after them, so column 1 reads entries 1 and 4.
    if ((state & (BlackHeld | WhiteHeld)) == 0 || column < 0 || column > 2) {
        baseRenderer->sprite.reset();
        overlayRenderer->sprite.reset();
        return;
    }
    const auto c = static_cast<std::size_t>(column);
    const engine::Color black = colors ? colors->sixFretStrikerBaseColors[c] : engine::Color(1);
    const engine::Color white = colors ? colors->sixFretStrikerBaseColors[c + 3] : engine::Color(1);
    const bool lefty = (state & LeftHanded) != 0;
    engine::Color baseColor = black, overlayColor = white;
    if ((state & BlackHeld) != 0 && (state & WhiteHeld) != 0) {
        baseRenderer->sprite = bothPressedSprite;
        overlayRenderer->sprite = lefty ? bothOverlaySpriteLefty : bothOverlaySprite;
    } else if (lefty != ((state & BlackHeld) != 0)) {
        baseRenderer->sprite = singlePressSpriteA;
        overlayRenderer->sprite = overlaySpriteA;
    } else {
        baseRenderer->sprite = singlePressSpriteB;
        overlayRenderer->sprite = overlaySpriteB;
        baseColor = white;
        overlayColor = black;
    }
    baseRenderer->color = Tinted(baseColor, baseTint);
    overlayRenderer->color = Tinted(overlayColor, baseTint);
}

}  // namespace zanvel
