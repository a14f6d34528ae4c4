#pragma once
// The fade limits of one player's highway: everything on it shows only between the near and far
// distances from the strike line and fades out over the fade distances at either end. The manager
// pushes the limits to every registered fadeable at its start and whenever one changes.
#include <vector>

#include "engine/Component.h"
#include "highway/IFadeable.h"

namespace zanvel {

class PlayerSlot;

class TrackFadeManager final : public engine::Component {
public:
    // Adds a receiver. One registered after the manager's start gets the current limits at once,
    // so the order in which the scene starts its components does not matter.
    void Register(IFadeable* fadeable);
    void Unregister(IFadeable* fadeable);
    void SetCloseFade(float distance);
    void PushFade(FadeLayer layer, float nearValue, float farValue, float fade, float close);

    PlayerSlot* playerSlot = nullptr;  // set by the gameplay driver; none keeps the scene's far
    float near = 0;
    float far = 0;
    float fadeDistance = 0;
    float fadeCloseDistance = 0;
    FadeLayer targetLayer = FadeLayer::All;

protected:
    void Start() override;
    void Update() override;

private:
    std::vector<IFadeable*> fadeables_;
    float lastNear_ = 0, lastFar_ = 0, lastFade_ = 0, lastClose_ = 0;
    float startNear_ = 0, startFar_ = 0, startFade_ = 0;
    bool started_ = false;
};

}  // namespace zanvel
