/*
 * Ties a bounded float setting to the settings registry, an INI file and a JSON description. The
 * object is registered for its whole life, and each INI read or write also marks the value as
 * saved.
 */
#include "StrikeCore/FloatGameSetting.h"

#include <nlohmann/json.hpp>

#include "StrikeCore/INIParser.h"
#include "StrikeCore/InvariantNumbers.h"
#include "StrikeCore/Settings.h"

namespace StrikeCore {

FloatGameSetting::FloatGameSetting(const SectionKey& section, std::string name, float defaultValue, float minValue,
                                   float maxValue, float incrementAmount)
    : NumericGameSetting(defaultValue, minValue, maxValue), name(std::move(name)), incrementAmount(incrementAmount) {
    // Done last, when the name and increment are already set.
    Settings::RegisterSetting(section, *this);
}

FloatGameSetting::~FloatGameSetting() { Settings::UnregisterSetting(*this); }

// Returns whether the key was there; a missing key sets the default and gives false.
bool FloatGameSetting::ReadIni(INIParser& ini, std::string_view section) {
    const bool present = ini.IsKeyExists(section, name);
    SetCurrentValue(Numerics::ToSingle(ini.ReadValue(section, name, static_cast<double>(defaultValue))));
    // Marks the value as the setting now holds it, not the raw number from the file.
    MarkSaved(CurrentValue());
    return present;
}

void FloatGameSetting::WriteIni(INIParser& ini, std::string_view section) {
    // Read once, so the value written and the value marked as saved are the same.
    const float value = CurrentValue();
    ini.WriteValue(section, name, static_cast<double>(value));
    MarkSaved(value);
}

void FloatGameSetting::Increment() { SetCurrentValue(CurrentValue() + incrementAmount); }
void FloatGameSetting::Decrement() { SetCurrentValue(CurrentValue() - incrementAmount); }

// JSON numbers carry the float's own shortest digits (0.1, not 0.10000000149011612).
void FloatGameSetting::SerializeToJson(nlohmann::ordered_json& setting) const {
    setting["type"] = "float";
    setting["default"] = InvariantNumbers::ShortestDouble(defaultValue);
    setting["min"] = InvariantNumbers::ShortestDouble(MinValue());
    setting["max"] = InvariantNumbers::ShortestDouble(MaxValue());
    setting["increment"] = InvariantNumbers::ShortestDouble(incrementAmount);
}

}  // namespace StrikeCore
