#pragma once
// Rebinding: waits for the next button, key, hat or axis that one player moves on any of their
// controllers, binds it to an action in that controller's map (in place of what the action had there)
// and saves the map.
#include <functional>
#include <optional>
#include <vector>

#include "input/Controller.h"
#include "input/ControllerMap.h"

namespace engine {

class InputPlayer;
class ControllerMapStore;

struct RebindResult {
    Controller* controller = nullptr;
    ActionBinding binding;
    bool saved = false;
};

class RebindCapture {
public:
    // An axis counts once it has moved this far from where it stood when the capture began.
    static constexpr float AxisTravel = 0.5f;

    // forAxis: the action is read as an axis, so a captured axis is bound whole; otherwise an axis is
    // bound as a button on the side it moved to.
    void Start(InputPlayer& player, int action, bool forAxis, std::function<void(const RebindResult&)> done);
    void Cancel();
    bool IsActive() const { return player_ != nullptr; }
    InputPlayer* player() const { return player_; }
    // A controller is going away: a capture waiting on its player's input goes on, but its rest
    // values are forgotten.
    void Forget(const Controller* controller);

    // Called after an element of a controller changed; true when it was captured.
    bool OnElementChanged(Controller& controller, InputElement element, float value, const ControllerMapStore& store);

private:
    float RestValue(const Controller* controller, InputElement element) const;

    InputPlayer* player_ = nullptr;
    int action_ = 0;
    bool forAxis_ = false;
    std::function<void(const RebindResult&)> done_;
    struct Rest {
        const Controller* controller;
        InputElement element;
        float value;
    };
    std::vector<Rest> rest_;
};

}  // namespace engine
