/*
 * Puts the background chosen in the game settings on a raw image, polling the setting every frame.
 * Start forces the first application; Update then reapplies only a changed value and advances the
 * animated material while the image uses it.
 */
#include "menus/BlackMenu.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "render/Material.h"
#include "shell/GameSettings.h"
#include "ui/Image.h"

namespace zanvel {

namespace {
int SettingValue() { return GameSettings::menuBackground ? GameSettings::menuBackground->CurrentValue() : 1; }
}  // namespace

bool BlackMenu::IsPlainBlackBackground() { return SettingValue() == PlainBlack; }

void BlackMenu::Start() {
    if (!image) image = gameObject()->GetComponent<engine::ui::RawImage>();
    Apply(true);
}

void BlackMenu::Update() {
    Apply(false);
    if (image && animatedMaterial && image->material == animatedMaterial) {
        // Wrapping in double before narrowing keeps fine time steps in a long session: 1250.5
        // seconds becomes 50.5.
        animatedMaterial->SetFloat("_uTime", static_cast<float>(std::fmod(engine::Time::unscaledTimeAsDouble(), AnimationPeriod)));
    }
}

engine::Texture* BlackMenu::Background(int value) {
    // The reference writes a loaded texture back into the array. A null result is not remembered,
    // so a later call tries again.
    engine::Texture*& texture = backgrounds[static_cast<size_t>(value)];
    if (!texture && loadBackground) texture = loadBackground(value);
    return texture;
}

void BlackMenu::Apply(bool force) {
    const int value = SettingValue();
    if (!image || (!force && value == lastValue)) return;
    // Resetting material and colour first keeps the animation or the black tint from carrying over
    // into a picture.
    image->material = defaultMaterial;
    image->color = engine::Color(1.0f);
    if (value == 0) {
        image->material = animatedMaterial;
        image->texture = Background(0);
    } else if (value >= 1 && value <= 13) {
        image->texture = Background(value);
    } else if (value == PlainBlack) {
        image->texture = nullptr;
        image->color = {0, 0, 0, 1};
    }
    lastValue = value;
}

}  // namespace zanvel
