/*
 * Implements an integer option that registers itself while being built, exchanges its value with
 * an INI section and steps inside its range. Loading, stepping up and stepping down end in
 * SetCurrentValue, while reading and writing the INI also call MarkSaved, so the saved mark
 * follows the last exchange.
 */
#include "StrikeCore/IntGameSetting.h"

#include <nlohmann/json.hpp>

#include "StrikeCore/INIParser.h"
#include "StrikeCore/Settings.h"

namespace StrikeCore {

IntGameSetting::IntGameSetting(Unregistered, std::string name, std::int32_t preset, std::int32_t min,
                               std::int32_t max, std::int32_t increment)
    : NumericGameSetting(preset, min, max), name(std::move(name)), incrementAmount(increment) {}

IntGameSetting::IntGameSetting(const SectionKey& section, std::string name, std::int32_t preset, std::int32_t min,
                               std::int32_t max, std::int32_t increment)
    : IntGameSetting(Unregistered{}, std::move(name), preset, min, max, increment) {
    // The delegated constructor has finished by now, so the name, limits and step are set before
    // Settings receives the reference.
    Settings::RegisterSetting(section, *this);
}

IntGameSetting::~IntGameSetting() { Settings::UnregisterSetting(*this); }

bool IntGameSetting::ReadIni(INIParser& ini, std::string_view section) {
    // Asked separately because ReadValue is handed the default, so its result alone cannot tell a
    // missing key from one holding that value.
    const bool present = ini.IsKeyExists(section, name);
    SetCurrentValue(ini.ReadValue(section, name, defaultValue));
    MarkSaved(CurrentValue());
    return present;
}

void IntGameSetting::WriteIni(INIParser& ini, std::string_view section) {
    const std::int32_t value = CurrentValue();
    ini.WriteValue(section, name, value);
    MarkSaved(value);
}

// Added in 64 bits, so a step near the ends of the integer range clamps instead of wrapping.
void IntGameSetting::Increment() {
    SetCurrentValue(static_cast<std::int32_t>(Numerics::Clamp<std::int64_t>(
        std::int64_t{CurrentValue()} + incrementAmount, MinValue(), MaxValue())));
}

void IntGameSetting::Decrement() {
    // With a minimum of 0 and a step of 5, a value of 3 gives -2 and is stored as 0.
    SetCurrentValue(static_cast<std::int32_t>(Numerics::Clamp<std::int64_t>(
        std::int64_t{CurrentValue()} - incrementAmount, MinValue(), MaxValue())));
}

void IntGameSetting::SerializeToJson(nlohmann::ordered_json& setting) const {
    setting["type"] = "int";
    setting["default"] = defaultValue;
    setting["min"] = MinValue();
    setting["max"] = MaxValue();
    setting["increment"] = incrementAmount;
}

}  // namespace StrikeCore
