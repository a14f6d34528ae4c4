#pragma once
// The small highway of the video calibration run: notes scroll down towards the strike line at a
// fixed speed and take the hit colour once the player has hit them; the strike line flashes green as
// each note passes it. Notes come from a pool of 100 objects made when the renderer starts.
#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/Component.h"
#include "render/Image.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace engine::ui {
class Image;
}

namespace zanvel {

class Calibrator;

class CalVideoRenderer : public engine::Component {
public:
    static constexpr int PoolSize = 100;
    static constexpr float Speed = 42;  // highway units per second

    // Scene values. Makes one pool note under the given parent; its Image is tinted by the note's state.
    std::function<engine::GameObject*(engine::Transform*)> noteModel;
    engine::ui::Image* strikelineRenderer = nullptr;
    // The highway's near and far ends, in highway units from the strike line.
    float boardNearPos = -4;
    float boardFarPos = 64;
    // Where the strike line is, and canvas units per highway unit.
    glm::vec2 strikePosition{0, 0};
    float canvasPerUnit = 10;

    engine::Color normalMaterial{1, 1, 1, 1};
    engine::Color hitMaterial{1, 0, 1, 1};
    engine::Color flashMaterial{0, 1, 0, 1};
    engine::Color strikeLineMaterial{1, 1, 1, 1};

    int firstVisibleNote = 0;

    void UpdateNotes();
    const std::vector<engine::GameObject*>& pool() const { return pool_; }

protected:
    void Start() override;

private:
    void MakePool();

    Calibrator* calibrator_ = nullptr;
    std::vector<engine::GameObject*> pool_;
};

}  // namespace zanvel
