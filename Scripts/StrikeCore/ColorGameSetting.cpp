/*
 * Keeps one named colour registered with Settings for its whole lifetime and moves it between
 * memory, INI text and three binary bytes. ReadIni, WriteIni and WriteBinary also update the saved
 * colour that IsChanged compares with. ReadBinary leaves that one alone.
 */
#include "StrikeCore/ColorGameSetting.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "StrikeCore/BinaryReader.h"
#include "StrikeCore/BinaryWriter.h"
#include "StrikeCore/INIParser.h"
#include "StrikeCore/Settings.h"

namespace StrikeCore {

ColorGameSetting::ColorGameSetting(const SectionKey& section, std::string name, HexColor preset)
    : name(std::move(name)),
      defaultValue(preset),
      currentValue(preset),
      defaultAsString(HexColor::ToHexString(preset, true)) {
    Settings::RegisterSetting(section, *this);
}

ColorGameSetting::~ColorGameSetting() { Settings::UnregisterSetting(*this); }

// The result tells only whether the key exists, so a present but malformed value returns true
// while the preset is stored.
bool ColorGameSetting::ReadIni(INIParser& ini, std::string_view section) {
    const bool present = ini.IsKeyExists(section, name);
    HexColor color = defaultValue;
    try {
        color = HexColor::FromHexString(ini.ReadValue(section, name, std::string_view(defaultAsString)));
    } catch (const std::exception&) {
        // not a colour: the preset stands
    }
    SetCurrentValue(color);
    lastSavedValue.Store(color);
    return present;
}

void ColorGameSetting::WriteIni(INIParser& ini, std::string_view section) {
    // One load serves both the text and the saved mark, so a change made in between still shows in
    // IsChanged.
    const HexColor color = CurrentValue();
    ini.WriteValue(section, name, std::string_view(HexColor::ToHexString(color, true)));
    lastSavedValue.Store(color);
}

void ColorGameSetting::SerializeToJson(nlohmann::ordered_json& setting) const {
    setting["type"] = "hexcolor";
    setting["default"] = defaultAsString;
}

void ColorGameSetting::WriteBinary(BinaryWriter& writer) {
    const HexColor color = CurrentValue();
    writer.WriteBytes(color.AsArray());
    lastSavedValue.Store(color);
}

void ColorGameSetting::ReadBinary(BinaryReader& reader) { SetCurrentValue(HexColor(reader.ReadBytes(3))); }

}  // namespace StrikeCore
