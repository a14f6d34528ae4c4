#pragma once
// The frame rate in the top right corner of the gameplay screen while the "Show FPS" setting
// (debug_fps) is on: frames counted over each half second of real frame time.
#include "engine/Component.h"

namespace engine {
class Transform;
namespace ui {
class Text;
}
}  // namespace engine

namespace zanvel {

class FpsDisplay final : public engine::Component {
public:
    static FpsDisplay* Build(engine::Transform* canvas);

    engine::ui::Text* label = nullptr;

protected:
    void Start() override;
    void Update() override;

private:
    int frames_ = 0;
    float elapsed_ = 0;
};

}  // namespace zanvel
