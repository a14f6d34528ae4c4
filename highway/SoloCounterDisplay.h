#pragma once
// The solo read-out over one player's highway: a panel with the percentage of the running solo,
// pulsing when it changes, then the rating and the bonus points. It ticks the player's counter once
// a frame and draws what the counter shows.
#include <functional>

#include "engine/Component.h"

namespace engine {
class Camera;
namespace ui {
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace zanvel {

class SoloCounter;

class SoloCounterDisplay final : public engine::Component {
public:
    // Builds the read-out on a canvas of its own inside the highway camera's viewport; over a
    // highway longer than the default it takes the "Solo Move" place beside the highway's far part.
    static SoloCounterDisplay* Build(engine::GameObject* highwayRoot, engine::Camera* camera, SoloCounter* counter,
                                     std::function<double()> songTime, bool longHighway = false);

    SoloCounter* counter = nullptr;
    std::function<double()> songTime;
    engine::GameObject* soloHud = nullptr;
    engine::ui::Text* textObject = nullptr;
    engine::ui::RectTransform* panel = nullptr;  // widens to hold a long text

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace zanvel
