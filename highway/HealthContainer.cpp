/*
 * Turns a health value into a needle position and one lit zone. SetHealth drives it: it skips an
 * unchanged value, relights the zones through ZoneOf and ShowZone when the zone changes, then
 * moves the needle.
 */
#include "highway/HealthContainer.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "render/SpriteRenderer.h"

namespace zanvel {

void HealthContainer::Start() {
    lowThreshold = 1.0f / 3.0f;
    highThreshold = 0.72f;
    if (needle) needlePosition = needle->position();
    if (lowZone) lowZone->SetActive(false);
    if (highZone) highZone->SetActive(false);
}

HealthContainer::Zone HealthContainer::ZoneOf(float health) const {
    // A health exactly on a threshold belongs to the lower zone: 0.72 is still Middle.
    if (health <= lowThreshold) return Zone::Low;
    return health <= highThreshold ? Zone::Middle : Zone::High;
}

void HealthContainer::ShowZone(Zone zone) {
    shownZone_ = zone;
    if (lowZone) lowZone->SetActive(zone == Zone::Low);
    if (midZone) midZone->SetActive(zone == Zone::Middle);
    if (highZone) highZone->SetActive(zone == Zone::High);
    if (meterRenderer) meterRenderer->color = zone == Zone::Low ? lowColor : zone == Zone::Middle ? midColor : highColor;
}

void HealthContainer::SetHealth(float health) {
    // lastHealth starts at 0, so without anyShown_ a first health of 0 would be skipped.
    if (anyShown_ && health == lastHealth) return;
    anyShown_ = true;
    const Zone zone = ZoneOf(health);
    if (zone != shownZone_) ShowZone(zone);
    glm::vec3 position;
    // Each half of the range has its own straight path: 0.75 gives a share of 0.5, midway from
    // halfPosition to fullPosition.
    if (health >= 0.5f) {
        position = halfPosition + (fullPosition - halfPosition) * std::clamp((health - 0.5f) * 2, 0.0f, 1.0f);
    } else {
        position = emptyPosition + (halfPosition - emptyPosition) * std::clamp(2 * health, 0.0f, 1.0f);
    }
    if (needle) needle->SetLocalPosition(position);
    lastHealth = health;
}

}  // namespace zanvel
