/*
 * Keeps the values of a device's elements and turns them into per-frame readings for the bindings
 * of the current map. SetElement stores a value in the bank for its element type and queues it,
 * EvaluateBinding replays that queue against the state the binding was left in, and EndFrame
 * empties the queues. EndFrame must run after the last EvaluateBinding of an update, or a queued
 * press could be read twice.
 */
#include "input/Controller.h"

#include <algorithm>
#include <array>

#include "input/Key.h"

namespace engine {

namespace {
constexpr int kMaxJoystickElements = 256;
// A frame holds a handful of events per element; past this the newest value overwrites the last one,
// which keeps the final state right.
constexpr std::size_t kMaxFrameValues = 64;
// In the order of DeviceKind, whose value is the index here.
constexpr std::array<std::string_view, 6> kDeviceKindNames{"keyboard", "gamepad", "guitar", "drums", "joystick", "custom"};
}  // namespace

std::string_view DeviceKindName(DeviceKind kind) { return kDeviceKindNames.at(static_cast<std::size_t>(kind)); }

Controller::Controller(DeviceKind kind, std::string deviceId, std::string name, int instanceId,
                       std::vector<std::string> elementNames)
    : deviceKind_(kind), deviceId_(std::move(deviceId)), name_(std::move(name)), instanceId_(instanceId),
      elementNames_(std::move(elementNames)) {
    // Keys get their whole bank at once; the other banks start empty and grow in SetElement.
    keys_.resize(kind == DeviceKind::Keyboard ? KeyCount : 0);
}

ControllerKind Controller::kind() const {
    switch (deviceKind_) {
        case DeviceKind::Keyboard: return ControllerKind::Keyboard;
        case DeviceKind::Custom: return ControllerKind::Custom;
        default: return ControllerKind::Joystick;
    }
}

std::vector<ElementState>& Controller::Bank(ElementType type) {
    switch (type) {
        case ElementType::Key: return keys_;
        case ElementType::Button: return buttons_;
        case ElementType::Axis: return axes_;
        case ElementType::Hat: return hats_;
    }
    return buttons_;
}

const std::vector<ElementState>& Controller::Bank(ElementType type) const {
    return const_cast<Controller*>(this)->Bank(type);
}

// Null also for a button, axis or hat index the bank has not grown to yet. The pointer holds only
// until SetElement grows that bank.
const ElementState* Controller::FindElement(InputElement element) const {
    const auto& bank = Bank(element.type);
    if (element.index < 0 || static_cast<std::size_t>(element.index) >= bank.size()) return nullptr;
    return &bank[static_cast<std::size_t>(element.index)];
}

float Controller::GetElementValue(InputElement element) const {
    const ElementState* state = FindElement(element);
    return state ? state->value : 0.0f;
}

int Controller::ElementIndex(std::string_view name) const {
    auto found = std::find(elementNames_.begin(), elementNames_.end(), name);
    return found == elementNames_.end() ? -1 : static_cast<int>(found - elementNames_.begin());
}

void Controller::SetElementValue(std::string_view name, float value) {
    int index = ElementIndex(name);
    if (index >= 0) SetElementValue(index, value);
}

void Controller::SetElement(InputElement element, float value) {
    int limit = element.type == ElementType::Key ? KeyCount : kMaxJoystickElements;
    if (element.index < 0 || element.index >= limit) return;
    auto& bank = Bank(element.type);
    // Banks never shrink, which lets EndFrame index them without a check.
    if (static_cast<std::size_t>(element.index) >= bank.size()) bank.resize(static_cast<std::size_t>(element.index) + 1);
    ElementState& state = bank[static_cast<std::size_t>(element.index)];
    // An element is in touched_ exactly while its queue holds values, so only the first value of a
    // frame lists it.
    if (state.frameValues.empty()) touched_.push_back(element);
    if (state.frameValues.size() < kMaxFrameValues)
        state.frameValues.push_back(value);
    else
        state.frameValues.back() = value;
    state.value = value;
}

// Borrows SetElement's range check and growth, then drops the element's whole queue, earlier
// values of this frame included. bindingActive_ stays as it was; a later SetMap starts its
// bindings from this value.
void Controller::ResetElement(InputElement element, float value) {
    SetElement(element, value);
    if (ElementState* state = const_cast<ElementState*>(FindElement(element))) state->frameValues.clear();
    std::erase(touched_, element);
}

void Controller::SetMap(ControllerMap map) {
    map_ = std::move(map);
    bindingActive_.assign(map_.bindings().size(), 0);
    for (std::size_t i = 0; i < map_.bindings().size(); ++i) {
        const ActionBinding& b = map_.bindings()[i];
        bindingActive_[i] = b.IsActive(GetElementValue(b.element)) ? 1 : 0;
    }
}

// Needs i below the map's binding count. From inactive, a button's queue of 1, 0 gives pressed and
// held this frame but stores inactive, so the next frame without values reads neither.
BindingFrame Controller::EvaluateBinding(std::size_t i) {
    const ActionBinding& b = map_.bindings()[i];
    bool active = bindingActive_[i] != 0;
    BindingFrame frame;
    if (const ElementState* state = FindElement(b.element))
        frame = WalkEdges(active, *state, [&](float v) { return b.IsActive(v); });
    else
        frame.held = active;
    bindingActive_[i] = active ? 1 : 0;
    return frame;
}

void Controller::EndFrame() {
    for (const InputElement& e : touched_) Bank(e.type)[static_cast<std::size_t>(e.index)].frameValues.clear();
    touched_.clear();
}

}  // namespace engine
