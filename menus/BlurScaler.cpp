#include "menus/BlurScaler.h"

#include "ui/Image.h"

namespace zanvel {

void BlurScaler::OnEnable() {
    blur_.Start();
    LateUpdate();
}

void BlurScaler::LateUpdate() {
    if (!receiver) return;
    receiver->texture = blur_.texture();
    receiver->SetEnabled(receiver->texture != nullptr);
}

void BlurScaler::OnDisable() {
    blur_.Stop();
    if (receiver) receiver->texture = nullptr;
}

}  // namespace zanvel
