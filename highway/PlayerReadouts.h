#pragma once
// The read-outs at the top of a player's column: the player's name (with the profile's display-name
// option, or in an online game with "showremotenames" on) and, when the profile asks for it, the
// accuracy of the last hit and the average of the recent ones.
#include <string>

#include "engine/Component.h"

namespace engine {
class Transform;
namespace ui {
class Text;
}
}  // namespace engine

namespace zanvel {

class BasePlayer;

class PlayerReadouts final : public engine::Component {
public:
    static PlayerReadouts* Build(engine::Transform* canvas, BasePlayer* player, float columnLeft, float columnRight);
    // "Accuracy: {0:0.0} ms\nAverage: {1:0.0} ms", late hits positive.
    static std::string AccuracyText(float lastOffset, float averageOffset);

    BasePlayer* player = nullptr;
    engine::ui::Text* nameText = nullptr;
    engine::ui::Text* accuracyText = nullptr;

protected:
    void Start() override;
    void Update() override;

private:
    std::size_t shownHits_ = 0;
};

}  // namespace zanvel
