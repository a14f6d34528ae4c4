#include "menus/BlurScaler.h"

#include "engine/Time.h"
#include "ui/Image.h"

namespace zanvel {

void BlurScaler::OnEnable() {
    // Switched off and on again in one frame (a fader restarting its object), the copy is still the
    // scene's: the picture must not flash unblurred for a frame.
    blur_.Start(disabledFrame_ == engine::Time::frameCount());
    LateUpdate();
}

void BlurScaler::LateUpdate() {
    if (!receiver) return;
    receiver->texture = blur_.texture();
    receiver->SetEnabled(receiver->texture != nullptr);
}

void BlurScaler::OnDisable() {
    disabledFrame_ = engine::Time::frameCount();
    blur_.Stop();
    if (receiver) receiver->texture = nullptr;
}

}  // namespace zanvel
