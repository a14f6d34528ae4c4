#pragma once
// A colour option, stored as "#RRGGBB".
#include <string>

#include "StrikeCore/HexColor.h"
#include "StrikeCore/IGameSetting.h"
#include "StrikeCore/SectionKey.h"
#include "StrikeCore/SettingValue.h"

namespace StrikeCore {

class BinaryReader;
class BinaryWriter;

class ColorGameSetting final : public IGameSettingOf<HexColor> {
public:
    ColorGameSetting(const SectionKey& section, std::string name, HexColor preset);
    ~ColorGameSetting() override;

    HexColor CurrentValue() const override { return currentValue.Load(); }
    void SetCurrentValue(HexColor value) override { currentValue.Store(value); }
    HexColor DefaultValue() const { return defaultValue; }

    void Reset() override { SetCurrentValue(defaultValue); }
    bool IsPresetValue() const override { return CurrentValue() == defaultValue; }
    // The last saved colour is black until the first read or write.
    bool IsChanged() const override { return CurrentValue() != lastSavedValue.Load(); }
    const std::string& Name() const override { return name; }

    // A value that does not parse reads as the preset; it is no error for the file.
    bool ReadIni(INIParser& ini, std::string_view section) override;
    void WriteIni(INIParser& ini, std::string_view section) override;
    void SerializeToJson(nlohmann::ordered_json& setting) const override;

    // Red, green, blue; marks the colour saved.
    void WriteBinary(BinaryWriter& writer);
    // Three bytes into the current colour; not marked saved.
    void ReadBinary(BinaryReader& reader);

private:
    const std::string name;
    const HexColor defaultValue;
    SettingValue<HexColor> currentValue;
    SettingValue<HexColor> lastSavedValue;
    const std::string defaultAsString;
};

}  // namespace StrikeCore
