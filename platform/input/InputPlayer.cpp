/*
 * Merges the bindings of a player's controllers into one state per action. Update alone writes
 * those states and the getters only read them, so map changes and injected values show at the next
 * Update. Long-press and repeat queries compare the times of the last two updates, which lets them
 * fire in the frame that crosses a threshold however uneven the frames are.
 */
#include "input/InputPlayer.h"

#include <algorithm>
#include <cmath>


namespace engine {

namespace {
// Frame times add up with rounding error; a hold that reaches a threshold to within this counts.
constexpr double kTimeSlack = 1e-9;
}  // namespace

InputPlayer::InputPlayer(int id, bool system, const ControllerMapStore& store)
    : id_(id), system_(system), store_(store) {}

bool InputPlayer::GetButton(int action) const { return ValidAction(action) && actions_[action].held; }
bool InputPlayer::GetButtonDown(int action) const { return ValidAction(action) && actions_[action].pressed; }
bool InputPlayer::GetButtonUp(int action) const { return ValidAction(action) && actions_[action].released; }
float InputPlayer::GetAxis(int action) const { return ValidAction(action) ? actions_[action].axis : 0.0f; }

double InputPlayer::GetButtonTimePressed(int action) const {
    if (!GetButton(action)) return 0.0;
    return now_ - actions_[action].heldSince;
}

bool InputPlayer::GetButtonLongPressDown(int action, double seconds) const {
    if (!GetButton(action)) return false;
    const ActionState& a = actions_[action];
    // For 0.5 seconds, holds of 0.49 and then 0.51 give true in the second frame only. With a
    // threshold of 0, the pressed test covers an update at the same time as the one before, such
    // as a first update at time 0.
    return now_ - a.heldSince + kTimeSlack >= seconds &&
           (a.pressed || previousNow_ - a.heldSince + kTimeSlack < seconds);
}

// Counts the repeats due after a hold. 0.55 seconds gives 1 + floor(0.25 / 0.1) = 3, for the
// repeats at 0.3, 0.4 and 0.5.
int InputPlayer::RepeatCount(double heldFor) {
    heldFor += kTimeSlack;
    if (heldFor < RepeatDelay) return 0;
    return 1 + static_cast<int>(std::floor((heldFor - RepeatDelay) / RepeatInterval));
}

bool InputPlayer::GetButtonRepeating(int action) const {
    if (!GetButton(action)) return false;
    const ActionState& a = actions_[action];
    if (a.pressed) return true;
    return RepeatCount(now_ - a.heldSince) > RepeatCount(previousNow_ - a.heldSince);
}

bool InputPlayer::GetAnyButtonDown() const {
    return std::any_of(actions_.begin(), actions_.end(), [](const ActionState& a) { return a.pressed; });
}

bool InputPlayer::GetAnyButton() const {
    return std::any_of(actions_.begin(), actions_.end(), [](const ActionState& a) { return a.held; });
}

// A null or already assigned controller is ignored, and a duplicate keeps its current map. The
// bare pointer is stored, so remove the controller before it is destroyed.
void InputPlayer::AddController(Controller* controller) {
    if (!controller || HasController(controller)) return;
    controllers_.push_back(controller);
    controller->SetMap(store_.LoadOrDefault(*controller, layout_));
}

void InputPlayer::RemoveController(const Controller* controller) {
    std::erase(controllers_, controller);
}

bool InputPlayer::HasController(const Controller* controller) const {
    return std::find(controllers_.begin(), controllers_.end(), controller) != controllers_.end();
}

bool InputPlayer::JoystickMapsBindButtons(std::span<const int> actions) const {
    return std::any_of(controllers_.begin(), controllers_.end(), [&](const Controller* c) {
        // A single joystick has to bind all the actions; bindings are not pooled across joysticks.
        return c->kind() == ControllerKind::Joystick &&
               std::all_of(actions.begin(), actions.end(), [&](int a) { return c->map().BindsButton(a); });
    });
}

void InputPlayer::SetMapLayout(MapLayout layout) {
    if (layout == layout_) return;
    layout_ = layout;
    ReloadMaps();
}

void InputPlayer::ReloadMaps() {
    for (Controller* c : controllers_) c->SetMap(store_.LoadOrDefault(*c, layout_));
}

void InputPlayer::SetInjectedAction(int action, float value) {
    if (!ValidAction(action)) return;
    if (!injected_) {
        // One axis per action, read as it is written.
        injected_ = std::make_unique<Controller>(DeviceKind::Custom, "injected", "Injected actions");
        // The injected controller stays out of controllers_, so ReloadMaps never replaces this
        // identity map.
        ControllerMap identity;
        for (int a = 0; a < InputAction::Count; ++a) identity.Add({a, {ElementType::Axis, a}, AxisPole::Full, 0.0f});
        injected_->SetMap(std::move(identity));
    }
    injected_->SetElementValue(action, value);
}

void InputPlayer::Update(double now, bool keyboardEnabled) {
    previousNow_ = now_;
    now_ = now;
    std::array<bool, InputAction::Count> held{};
    std::array<bool, InputAction::Count> pressed{};
    std::array<float, InputAction::Count> axis{};

    auto evaluate = [&](Controller& c, bool counts) {
        const auto& bindings = c.map().bindings();
        for (std::size_t i = 0; i < bindings.size(); ++i) {
            // Every binding is walked even when its controller is switched off, so switching it back
            // on does not turn a key that is already down into a press.
            BindingFrame frame = c.EvaluateBinding(i);
            if (!counts) continue;
            const ActionBinding& b = bindings[i];
            if (!ValidAction(b.action)) continue;
            if (frame.pressed) {
                pressed[b.action] = true;
                if (&c != injected_.get()) lastActiveKind_ = c.kind();
            }
            held[b.action] = held[b.action] || frame.held;
            float value = b.AxisValue(c.GetElementValue(b.element));
            // The largest deflection wins with its sign kept: 0.5 and -0.8 give -0.8.
            if (std::fabs(value) > std::fabs(axis[b.action])) axis[b.action] = value;
        }
    };
    for (Controller* c : controllers_) evaluate(*c, keyboardEnabled || c->kind() != ControllerKind::Keyboard);
    if (injected_) {
        evaluate(*injected_, true);
        injected_->EndFrame();
    }

    for (int a = 0; a < InputAction::Count; ++a) {
        ActionState& s = actions_[a];
        bool wasHeld = s.held;
        s.pressed = pressed[a];
        s.held = held[a];
        // Release is judged on the merged state: with two keys bound to one action, letting go of
        // one while the other is down releases nothing.
        s.released = wasHeld && !held[a];
        s.axis = axis[a];
        // A hold can begin without a press, as when the keyboard is switched back on with a key
        // down, and still needs a start time. A press from a second binding restarts a hold
        // already running.
        if (s.pressed || (s.held && !wasHeld)) s.heldSince = now;
    }
}

}  // namespace engine
