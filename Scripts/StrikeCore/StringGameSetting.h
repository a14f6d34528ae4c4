#pragma once
// A text option. Besides the text it keeps two derived copies for display: the text without
// rich-text tags and the text with colour names turned into colour values.
#include <optional>
#include <string>

#include "StrikeCore/IGameSetting.h"
#include "StrikeCore/SectionKey.h"
#include "StrikeCore/SettingValue.h"

namespace StrikeCore {

class BinaryReader;
class BinaryWriter;

class StringGameSetting final : public IGameSettingOf<std::string> {
public:
    StringGameSetting(const SectionKey& section, std::string name, std::string preset);
    ~StringGameSetting() override;

    std::string CurrentValue() const override;
    void SetCurrentValue(std::string value) override;
    std::string CurrentValueNoTags() const;
    std::string CurrentValueDisplay() const;
    const std::string& DefaultValue() const { return defaultValue; }
    operator std::string() const { return CurrentValue(); }

    void Reset() override { SetCurrentValue(defaultValue); }
    bool IsPresetValue() const override { return CurrentValue() == defaultValue; }
    // Also true before the first read or write, when nothing counts as saved yet.
    bool IsChanged() const override;
    const std::string& Name() const override { return name; }

    bool ReadIni(INIParser& ini, std::string_view section) override;
    void WriteIni(INIParser& ini, std::string_view section) override;
    void SerializeToJson(nlohmann::ordered_json& setting) const override;

    // The current text as a 7-bit length-prefixed UTF-8 string; marks it saved.
    void WriteBinary(BinaryWriter& writer);
    // Such a string becomes the current text; it is not marked saved.
    void ReadBinary(BinaryReader& reader);

private:
    struct Text {
        std::string value;
        std::string noTags;
        std::string display;
    };
    static Text MakeText(std::string value);

    const std::string name;
    const std::string defaultValue;
    SettingValue<Text> currentValue;
    SettingValue<std::optional<std::string>> lastSavedValue;
};

}  // namespace StrikeCore
