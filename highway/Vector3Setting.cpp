/*
 * Holds a vector option that registers itself with the settings on construction and unregisters on
 * destruction. ReadIni and WriteIni move it to and from three keys, and both update the committed
 * copy against which changes are detected.
 */
#include "highway/Vector3Setting.h"

#include <nlohmann/json.hpp>

#include "StrikeCore/INIParser.h"
#include "StrikeCore/InvariantNumbers.h"
#include "StrikeCore/Numerics.h"
#include "StrikeCore/Settings.h"

namespace zanvel {

using StrikeCore::InvariantNumbers;

namespace {

constexpr const char* Suffixes[] = {"_x", "_y", "_z"};

// Components are written as the float's own shortest digits ("0.08", "-1.38").
void WriteComponent(StrikeCore::INIParser& ini, std::string_view section, const std::string& key, float value) {
    ini.WriteValue(section, key, std::string_view(InvariantNumbers::FormatSingle(value)));
}

}  // namespace

Vector3Setting::Vector3Setting(const StrikeCore::SectionKey& section, std::string name, glm::vec3 defaultValue)
    : name(std::move(name)), current(defaultValue), defaultValue(defaultValue) {
    StrikeCore::Settings::RegisterSetting(section, *this);
}

Vector3Setting::~Vector3Setting() { StrikeCore::Settings::UnregisterSetting(*this); }

std::string Vector3Setting::KeyOf(int component) const { return name + Suffixes[component]; }

bool Vector3Setting::IsPresetValue() const {
    const glm::vec3 d = CurrentValue() - defaultValue;
    // Compares squared lengths, which saves the root. Off by 0.000005 on one axis gives 2.5e-11
    // and still counts as the default; 0.00002 gives 4e-10 and does not.
    return d.x * d.x + d.y * d.y + d.z * d.z < 9.9999994e-11f;
}

bool Vector3Setting::ReadIni(StrikeCore::INIParser& ini, std::string_view section) {
    glm::vec3 value;
    for (int c = 0; c < 3; ++c)
        value[c] = StrikeCore::Numerics::ToSingle(ini.ReadValue(section, KeyOf(c), static_cast<double>(defaultValue[c])));
    // Stored once all three components are read, so no half-read vector is ever visible.
    current.Store(value);
    committed.Store(value);
    // A key that exists but cannot be read keeps its text in the file.
    for (int c = 0; c < 3; ++c)
        if (!ini.IsKeyExists(section, KeyOf(c))) WriteComponent(ini, section, KeyOf(c), defaultValue[c]);
    return true;
}

void Vector3Setting::WriteIni(StrikeCore::INIParser& ini, std::string_view section) {
    // One snapshot serves both the keys and the committed copy, so a change made during the write
    // still shows as unsaved.
    const glm::vec3 value = CurrentValue();
    for (int c = 0; c < 3; ++c) WriteComponent(ini, section, KeyOf(c), value[c]);
    committed.Store(value);
}

void Vector3Setting::SerializeToJson(nlohmann::ordered_json& setting) const {
    setting["type"] = "vector3";
    setting["segmentNames"] = {KeyOf(0), KeyOf(1), KeyOf(2)};
    setting["default"] = {InvariantNumbers::ShortestDouble(defaultValue.x), InvariantNumbers::ShortestDouble(defaultValue.y), InvariantNumbers::ShortestDouble(defaultValue.z)};
}

}  // namespace zanvel
