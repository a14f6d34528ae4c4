#pragma once
// One person's view of the input: the controllers assigned to them and, per action id, whether it is
// held, went down or up this frame, and its axis value. Everything is worked out once per frame by
// the input update, so every reader in a frame sees the same answer.
#include <array>
#include <memory>
#include <span>
#include <vector>

#include "input/Controller.h"
#include "input/ControllerMap.h"
#include "input/ControllerMapStore.h"
#include "input/InputActions.h"

namespace engine {

class InputPlayer {
public:
    InputPlayer(int id, bool system, const ControllerMapStore& store);
    InputPlayer(const InputPlayer&) = delete;
    InputPlayer& operator=(const InputPlayer&) = delete;

    int id() const { return id_; }
    bool isSystem() const { return system_; }
    // Set while this person is seated in the game; the input layer itself never reads it.
    bool isPlaying = false;

    bool GetButton(int action) const;
    bool GetButtonDown(int action) const;
    bool GetButtonUp(int action) const;
    float GetAxis(int action) const;
    // True in the one frame in which the action has been held for the given time.
    bool GetButtonLongPressDown(int action, double seconds = 0.5) const;
    // True when the action goes down, then after RepeatDelay every RepeatInterval while it is held.
    bool GetButtonRepeating(int action) const;
    // How long the action has been held, 0 when it is not.
    double GetButtonTimePressed(int action) const;
    bool GetAnyButtonDown() const;
    bool GetAnyButton() const;

    static constexpr double RepeatDelay = 0.3;
    static constexpr double RepeatInterval = 0.1;

    // The kind of the controller that last pressed something (the keyboard until then).
    ControllerKind GetLastActiveControllerType() const { return lastActiveKind_; }

    const std::vector<Controller*>& controllers() const { return controllers_; }
    // Assigns a controller (not owned) and gives it this player's map for it.
    void AddController(Controller* controller);
    void RemoveController(const Controller* controller);
    bool HasController(const Controller* controller) const;
    // True when some joystick of this player binds a button (not an axis) to every one of the actions.
    bool JoystickMapsBindButtons(std::span<const int> actions) const;

    MapLayout layout() const { return layout_; }
    // Switches every controller of this player to its map for the layout.
    void SetMapLayout(MapLayout layout);
    // Reloads the maps of this player's controllers (after one was saved).
    void ReloadMaps();

    // Drives an action directly, as a controller would (scripted input and tests).
    void SetInjectedAction(int action, float value);

    // The per-frame evaluation; called by the input update.
    void Update(double now, bool keyboardEnabled);

private:
    struct ActionState {
        bool held = false;
        bool pressed = false;
        bool released = false;
        float axis = 0.0f;
        double heldSince = 0.0;
    };
    static bool ValidAction(int action) { return action >= 0 && action < InputAction::Count; }
    static int RepeatCount(double heldFor);

    int id_;
    bool system_;
    const ControllerMapStore& store_;
    std::vector<Controller*> controllers_;
    std::unique_ptr<Controller> injected_;
    MapLayout layout_ = MapLayout::Guitar;
    std::array<ActionState, InputAction::Count> actions_{};
    ControllerKind lastActiveKind_ = ControllerKind::Keyboard;
    double now_ = 0.0;
    double previousNow_ = 0.0;
};

}  // namespace engine
