#pragma once
// The maps a controller starts with before the player changes anything: one per device kind and
// layout. The keyboard alone can play every instrument and drive every menu.
#include <string>
#include <vector>

#include "input/Controller.h"
#include "input/ControllerMap.h"

namespace engine::DefaultMaps {

ControllerMap For(DeviceKind kind, MapLayout layout);

// The custom controller a MIDI drum kit is read through: its element names, in order, and the map
// from them to the drum actions.
const std::vector<std::string>& DrumKitElementNames();
ControllerMap DrumKit();

}  // namespace engine::DefaultMaps
