/*
 * Keeps one set of fade limits and hands it to the registered receivers. Start scales the far
 * limit by the player's highway length and pushes to all layers; from then on Update compares the
 * public fields with the last pushed values each frame and pushes to targetLayer when one differs.
 */
#include "highway/TrackFadeManager.h"

#include <algorithm>

#include "gameplay/PlayerProfile.h"
#include "gameplay/PlayerSlot.h"

namespace zanvel {

void TrackFadeManager::Register(IFadeable* fadeable) {
    fadeables_.push_back(fadeable);
    if (!started_) return;
    // The limits this receiver would hold had it been there from the start: the last push when it
    // reached the receiver's layer, else the start's.
    if (targetLayer == FadeLayer::All || fadeable->Layer() == targetLayer) {
        fadeable->ApplyFade(lastNear_, lastFar_, lastFade_, lastClose_);
    } else {
        fadeable->ApplyFade(startNear_, startFar_, startFade_, 0);
    }
}

void TrackFadeManager::Unregister(IFadeable* fadeable) {
    // Receivers are held as plain pointers, so each must unregister before it is destroyed.
    fadeables_.erase(std::remove(fadeables_.begin(), fadeables_.end(), fadeable), fadeables_.end());
}

void TrackFadeManager::Start() {
    // Scales the field in place: a far of 40 with a factor of 0.5 becomes 20, and later pushes use
    // 20.
    if (playerSlot && playerSlot->profile) far *= playerSlot->profile->highwayLength.GetFloatPercent();
    targetLayer = FadeLayer::All;
    fadeCloseDistance = 0;
    lastNear_ = near;
    lastFar_ = far;
    lastFade_ = fadeDistance;
    lastClose_ = 0;
    startNear_ = near;
    startFar_ = far;
    startFade_ = fadeDistance;
    started_ = true;
    PushFade(FadeLayer::All, near, far, fadeDistance, 0);
}

void TrackFadeManager::Update() {
    if (fadeDistance == lastFade_ && fadeCloseDistance == lastClose_ && far == lastFar_ && near == lastNear_) return;
    lastNear_ = near;
    lastFar_ = far;
    lastFade_ = fadeDistance;
    fadeCloseDistance = 0;
    lastClose_ = 0;
    PushFade(targetLayer, near, far, fadeDistance, 0);
}

void TrackFadeManager::SetCloseFade(float distance) {
    fadeCloseDistance = distance;
    lastNear_ = near;
    lastFar_ = far;
    lastFade_ = fadeDistance;
    // Recording the distance as already pushed keeps the next Update from seeing a change and
    // resetting the close fade to 0.
    lastClose_ = distance;
    PushFade(targetLayer, near, far, fadeDistance, distance);
}

void TrackFadeManager::PushFade(FadeLayer layer, float nearValue, float farValue, float fade, float close) {
    for (IFadeable* fadeable : fadeables_) {
        if (layer == FadeLayer::All || fadeable->Layer() == layer) fadeable->ApplyFade(nearValue, farValue, fade, close);
    }
}

}  // namespace zanvel
