/*
 * Registers an integer option under its section and converts its current value to the units
 * callers ask for. The getters compute from CurrentValue() on every call, so no converted result
 * can go stale.
 */
#include "StrikeCore/GameSetting.h"

#include <cmath>

#include "StrikeCore/InvariantNumbers.h"
#include "StrikeCore/Settings.h"

namespace StrikeCore {

GameSetting::GameSetting(const SectionKey& section, std::string name, std::int32_t preset, std::int32_t min,
                         std::int32_t max, std::int32_t increment)
    : IntGameSetting(Unregistered{}, std::move(name), preset, min, max, increment) {
    Settings::RegisterSetting(section, *this);
}

// Delegates to the constructor above, so the switch is registered exactly once, there.
GameSetting::GameSetting(const SectionKey& section, std::string name, bool preset)
    : GameSetting(section, std::move(name), preset ? 1 : 0, 0, 1, 1) {}

GameSetting::~GameSetting() { Settings::UnregisterSetting(*this); }

float GameSetting::GetFloatPercent() const { return static_cast<float>(CurrentValue()) / 100.0f; }

// Needs a value of 0 or more, since pow gives NaN for a negative base with this exponent. 50 gives
// about 0.346.
float GameSetting::GetFloatVolume() const {
    return static_cast<float>(std::pow(static_cast<double>(CurrentValue()) / 100.0, 1.53));
}

// Truncates the curved volume: 50 gives 34, 100 gives 100.
std::int32_t GameSetting::GetCurrentVolume() const { return static_cast<std::int32_t>(GetFloatVolume() * 100.0f); }

float GameSetting::GetFloatSecond() const { return static_cast<float>(CurrentValue()) / 1000.0f; }

// Keeps only the low byte, so -1 becomes 255.
ControllerType GameSetting::GetControllerType() const {
    return static_cast<ControllerType>(static_cast<std::uint8_t>(CurrentValue() & 0xFF));
}

std::string GameSetting::GetIntString() const { return InvariantNumbers::FormatInt(CurrentValue()); }
std::string GameSetting::GetPercentString() const { return GetIntString() + "%"; }
std::string GameSetting::GetIntMSString() const { return GetIntString() + "ms"; }

}  // namespace StrikeCore
