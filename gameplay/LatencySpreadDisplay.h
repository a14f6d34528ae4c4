#pragma once
// The row of markers under the calibration highway: one per hit, placed left (early) or right (late)
// of the centre by its offset, so the player sees how tightly the hits gather.
#include <vector>

#include "engine/Component.h"

namespace engine {
class GameObject;
}

namespace zanvel {

class LatencySpreadDisplay : public engine::Component {
public:
    // Copied for each marker; set in the scene.
    engine::GameObject* markerTemplate = nullptr;
    float scale = 128;  // units of the display per second of offset

    void AddSample(float offsetSeconds);
    void Clear();
    const std::vector<engine::GameObject*>& markers() const { return markers_; }

private:
    std::vector<engine::GameObject*> markers_;
};

}  // namespace zanvel
