/*
 * Keeps this object's scale and depth in step with the player's hit window, or destroys the object
 * when the setting is off or no player is set.
 */
#include "highway/VisibleHitWindow.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "gameplay/BasePlayer.h"
#include "gameplay/GameManager.h"
#include "gameplay/PlayerProfile.h"
#include "render/SpriteRenderer.h"
#include "shell/GameSettings.h"

namespace zanvel {

void VisibleHitWindow::Start() {
    if (!GameSettings::showHitWindow || !GameSettings::showHitWindow->GetBoolValue() || !player) {
        engine::Object::Destroy(gameObject());
        return;
    }
    manager_ = GameManager::Find();
    // Read once, so later changes of the profile's speed don't reach the band; without a profile
    // it stays 0 and the band has no length.
    if (player->Slot() && player->Slot()->profile) noteSpeed_ = player->Profile().noteSpeed.CurrentValue();
    if (auto* renderer = gameObject()->GetComponent<engine::SpriteRenderer>()) renderer->SetEnabled(true);
    // Sizes the band at once instead of leaving its initial scale until the next update.
    Update();
}

void VisibleHitWindow::Update() {
    const float speed = static_cast<float>(noteSpeed_);
    const float videoOffset = manager_ ? manager_->visualOffset : 0.0f;
    engine::Transform* own = transform();
    own->SetLocalScale({own->localScale().x, player->windowSize * speed, 0});
    own->SetLocalPosition({0, own->localPosition().y, baseDepth - videoOffset * speed});
}

}  // namespace zanvel
