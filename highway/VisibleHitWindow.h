#pragma once
// With the `show_hit_window` setting on, a soft band on the player's highway around the strike
// line as long as the player's hit window: every frame it is as deep as the window's seconds at
// the player's note speed, moved by the video calibration. With the setting off it removes itself.
#include "engine/Component.h"

namespace zanvel {

class BasePlayer;
class GameManager;

class VisibleHitWindow final : public engine::Component {
public:
    BasePlayer* player = nullptr;
    float baseDepth = 0;

protected:
    void Start() override;
    void Update() override;

private:
    GameManager* manager_ = nullptr;
    int noteSpeed_ = 0;
};

}  // namespace zanvel
