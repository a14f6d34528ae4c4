#pragma once
// What a controller's keys, buttons, hats and axes mean: a list of bindings from one input element to
// one action id. A map belongs to one device and one layout (the instrument it is set up for).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// Which instrument a controller is set up for. The values follow the game's controller types.
enum class MapLayout : int { Guitar = 0, GHLGuitar = 1, Drums = 2, FiveLaneDrums = 3 };
inline constexpr int MapLayoutCount = 4;
std::string_view MapLayoutName(MapLayout layout);
std::optional<MapLayout> MapLayoutFromName(std::string_view name);

// Key: a keyboard key (Key numbers). Button, Axis: a joystick's or game controller's button or axis.
// Hat: one direction of a hat, index = hat * 4 + direction (0 up, 1 right, 2 down, 3 left).
enum class ElementType : int { Key, Button, Axis, Hat };
std::string_view ElementTypeName(ElementType type);

// Which side of an axis a binding reads. As a button, Full counts as Positive. As an axis, Full gives
// the raw value, Positive and Negative the magnitude on that side (0 on the other).
enum class AxisPole : int { Full, Positive, Negative };

struct InputElement {
    ElementType type = ElementType::Button;
    int index = 0;
    bool operator==(const InputElement&) const = default;
};

struct ActionBinding {
    int action = 0;
    InputElement element;
    AxisPole pole = AxisPole::Full;
    // An axis read as a button is active from this value on (on its pole's side); 0 means any value
    // other than zero. Buttons, keys and hats ignore it.
    float threshold = 0.5f;
    bool operator==(const ActionBinding&) const = default;

    // Whether this binding counts as pressed at the given element value.
    bool IsActive(float value) const;
    // What this binding gives an axis action at the given element value.
    float AxisValue(float value) const;
};

class ControllerMap {
public:
    ControllerMap() = default;
    explicit ControllerMap(std::vector<ActionBinding> bindings) : bindings_(std::move(bindings)) {}

    const std::vector<ActionBinding>& bindings() const { return bindings_; }
    void Add(const ActionBinding& binding) { bindings_.push_back(binding); }
    // Makes the binding the only one of its action (what rebinding does).
    void Replace(const ActionBinding& binding);
    // True when a button, key or hat (not an axis) is bound to the action.
    bool BindsButton(int action) const;

    bool operator==(const ControllerMap&) const = default;

    nlohmann::json ToJson() const;
    // Throws std::runtime_error with a reason when the document is not a valid map.
    static ControllerMap FromJson(const nlohmann::json& json);

private:
    std::vector<ActionBinding> bindings_;
};

}  // namespace engine
