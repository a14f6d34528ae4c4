/*
 * Hits and misses only move the score and its level; Update then walks the shown value toward that
 * level's entry and hands the manager that fraction of its far limit.
 */
#include "highway/BrutalFader.h"

#include <algorithm>

#include "engine/Time.h"
#include "highway/TrackFadeManager.h"

namespace zanvel {

void BrutalFader::Start() {
    if (brutalMode) {
        ResetFade();
    } else {
        SetEnabled(false);
    }
}

void BrutalFader::ResetFade() {
    // 63 / 14 gives level 4, the entry 0.0, so the fade starts off; eight hits in a row bring 55
    // and level 3.
    missScore = 63;
    level = 4;
    current = levels[4];
    if (!manager) return;
    manager->targetLayer = FadeLayer::Notes;
    manager->near = current;
    manager->SetCloseFade(0);
}

void BrutalFader::OnNoteHit() {
    missScore = std::max(0, missScore - 1);
    level = missScore / 14;
}

void BrutalFader::OnNoteMissed() {
    missScore = std::min(MaxMissScore, missScore + 3);
    level = missScore / 14;
}

void BrutalFader::Update() {
    const float target = levels[static_cast<std::size_t>(std::clamp(level, 0, 4))];
    if (current == target) return;
    const float step = 0.5f * engine::Time::deltaTime();
    // Landing exactly on the target within one step lets the equality test above end the work.
    current = std::abs(target - current) < step ? target : current + (target > current ? step : -step);
    if (!manager) return;
    manager->near = std::clamp(current, 0.0f, 1.0f) * manager->far;
    manager->targetLayer = FadeLayer::Notes;
    manager->SetCloseFade(level == 4 ? 0.0f : 1.75f);
}

}  // namespace zanvel
