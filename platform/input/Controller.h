#pragma once
// One input device: the keyboard, a joystick or game controller, or a custom controller whose element
// values the game writes (MIDI drum kits). It keeps every element's current value and the values it
// took since the last input update, in order, so a press and release inside one frame is not lost.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "input/ControllerMap.h"

namespace engine {

enum class ControllerKind : int { Keyboard, Joystick, Custom };
// Joysticks are told apart by what they report to be; a game controller has SDL's standard layout.
enum class DeviceKind : int { Keyboard, Gamepad, Guitar, Drums, Joystick, Custom };
std::string_view DeviceKindName(DeviceKind kind);

struct ElementState {
    float value = 0.0f;
    std::vector<float> frameValues;  // values set since the last input update, oldest first
};

// A binding's reading for one frame.
struct BindingFrame {
    bool pressed = false;  // went active at least once this frame
    bool held = false;     // active at the end of the frame, or pressed during it
};

// Goes through the values an element took this frame, starting from the binding's state at the end of
// the last frame; updates that state.
template <typename IsActive>
BindingFrame WalkEdges(bool& active, const ElementState& element, IsActive isActive) {
    BindingFrame frame;
    for (float v : element.frameValues) {
        bool now = isActive(v);
        if (now && !active) frame.pressed = true;
        active = now;
    }
    frame.held = frame.pressed || active;
    return frame;
}

class Controller {
public:
    // deviceId names the model (the keyboard, a joystick's GUID, a custom controller's name) and is what
    // its maps are saved under. instanceId is SDL's joystick instance id, -1 for the others.
    Controller(DeviceKind kind, std::string deviceId, std::string name, int instanceId = -1,
               std::vector<std::string> elementNames = {});

    ControllerKind kind() const;
    DeviceKind deviceKind() const { return deviceKind_; }
    const std::string& deviceId() const { return deviceId_; }
    const std::string& name() const { return name_; }
    int instanceId() const { return instanceId_; }

    float GetElementValue(InputElement element) const;

    // Custom controllers: named axis elements that the game sets; a value other than 0 presses
    // whatever is bound to the element, and axis actions read the value unchanged.
    const std::vector<std::string>& elementNames() const { return elementNames_; }
    int ElementIndex(std::string_view name) const;
    void SetElementValue(int index, float value) { SetElement({ElementType::Axis, index}, value); }
    void SetElementValue(std::string_view name, float value);

    // Records a new value of an element (device events and custom controllers). Indices outside the
    // range the layer tracks are ignored.
    void SetElement(InputElement element, float value);
    const ElementState* FindElement(InputElement element) const;
    // Sets where an element stands without counting it as a change (a device's state when it appears).
    void ResetElement(InputElement element, float value);

    const ControllerMap& map() const { return map_; }
    // What a custom controller is read with while no map is saved for it.
    const ControllerMap& defaultMap() const { return defaultMap_; }
    void SetDefaultMap(ControllerMap map) { defaultMap_ = std::move(map); }
    // Takes a new map; its bindings start from the elements' current state, so a held button does not
    // read as a new press.
    void SetMap(ControllerMap map);
    // Evaluates binding i for this frame (once per input update).
    BindingFrame EvaluateBinding(std::size_t i);
    // Forgets this frame's element history (after the input update).
    void EndFrame();

private:
    std::vector<ElementState>& Bank(ElementType type);
    const std::vector<ElementState>& Bank(ElementType type) const;

    DeviceKind deviceKind_;
    std::string deviceId_;
    std::string name_;
    int instanceId_;
    std::vector<std::string> elementNames_;
    std::vector<ElementState> keys_, buttons_, axes_, hats_;
    std::vector<InputElement> touched_;
    ControllerMap map_;
    ControllerMap defaultMap_;
    std::vector<std::uint8_t> bindingActive_;
};

}  // namespace engine
