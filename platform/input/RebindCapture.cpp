/*
 * Start records where the axes rest, then OnElementChanged tests each change until one counts,
 * binds it, saves the map and reports through the callback. player_ doubles as the active flag.
 * Starting again or cancelling drops a waiting callback without calling it.
 */
#include "input/RebindCapture.h"

#include <algorithm>
#include <cmath>

#include "input/ControllerMapStore.h"
#include "input/InputPlayer.h"

namespace engine {

void RebindCapture::Start(InputPlayer& player, int action, bool forAxis, std::function<void(const RebindResult&)> done) {
    player_ = &player;
    action_ = action;
    forAxis_ = forAxis;
    done_ = std::move(done);
    rest_.clear();
    // Triggers and some guitar axes rest away from 0: remember where every axis stands now.
    for (const Controller* c : player.controllers())
        for (int i = 0; i < 256; ++i)
            if (const ElementState* s = c->FindElement({ElementType::Axis, i})) rest_.push_back({c, {ElementType::Axis, i}, s->value});
}

void RebindCapture::Cancel() {
    player_ = nullptr;
    done_ = nullptr;
    rest_.clear();
}

void RebindCapture::Forget(const Controller* controller) {
    std::erase_if(rest_, [&](const Rest& r) { return r.controller == controller; });
}

float RebindCapture::RestValue(const Controller* controller, InputElement element) const {
    for (const Rest& r : rest_)
        if (r.controller == controller && r.element == element) return r.value;
    return 0.0f;
}

bool RebindCapture::OnElementChanged(Controller& controller, InputElement element, float value,
                                     const ControllerMapStore& store) {
    if (!player_ || !player_->HasController(&controller)) return false;
    ActionBinding binding{action_, element};
    if (element.type == ElementType::Axis) {
        // With a rest of -1, a value of 0.6 has moved 1.6 and binds the positive side, or the
        // whole axis when forAxis_ is set. An axis without a recorded rest is measured from 0.
        float moved = value - RestValue(&controller, element);
        if (std::fabs(moved) < AxisTravel) return false;
        binding.pole = forAxis_ ? AxisPole::Full : (moved > 0 ? AxisPole::Positive : AxisPole::Negative);
        binding.threshold = AxisTravel;
    } else if (value == 0.0f) {
        return false;
    }
    ControllerMap map = controller.map();
    map.Replace(binding);
    controller.SetMap(map);
    RebindResult result{&controller, binding, store.Save(controller, player_->layout(), map)};
    // Cancel clears done_ and player_, so the callback is moved out first and runs last, when it
    // can already start another capture.
    auto done = std::move(done_);
    Cancel();
    if (done) done(result);
    return true;
}

}  // namespace engine
