/*
 * Holds one text option and moves it between memory, an INI section and a binary stream. Every new
 * value goes through MakeText, so the raw text and its two display forms are replaced together.
 * Change tracking compares the raw text with lastSavedValue.
 */
#include "StrikeCore/StringGameSetting.h"

#include <nlohmann/json.hpp>

#include "StrikeCore/BinaryReader.h"
#include "StrikeCore/BinaryWriter.h"
#include "StrikeCore/INIParser.h"
#include "StrikeCore/Settings.h"
#include "StrikeCore/StringUtils.h"

namespace StrikeCore {

StringGameSetting::Text StringGameSetting::MakeText(std::string value) {
    Text text;
    // Both derived copies must be made before value is moved from below.
    text.noTags = StringUtils::StripTags(value, false);
    text.display = StringUtils::ReplaceColorNames(value);
    text.value = std::move(value);
    return text;
}

// The default copies preset before currentValue moves it. This relies on defaultValue being
// declared first, since members initialise in declaration order.
StringGameSetting::StringGameSetting(const SectionKey& section, std::string name, std::string preset)
    : name(std::move(name)), defaultValue(preset), currentValue(MakeText(std::move(preset))) {
    Settings::RegisterSetting(section, *this);
}

StringGameSetting::~StringGameSetting() { Settings::UnregisterSetting(*this); }

std::string StringGameSetting::CurrentValue() const { return currentValue.Load().value; }
std::string StringGameSetting::CurrentValueNoTags() const { return currentValue.Load().noTags; }
std::string StringGameSetting::CurrentValueDisplay() const { return currentValue.Load().display; }

void StringGameSetting::SetCurrentValue(std::string value) { currentValue.Store(MakeText(std::move(value))); }

// An empty optional never equals a string, not even an empty one.
bool StringGameSetting::IsChanged() const { return lastSavedValue.Load() != CurrentValue(); }

bool StringGameSetting::ReadIni(INIParser& ini, std::string_view section) {
    // Asked separately because ReadValue substitutes the default for a missing key, which hides
    // its absence from the caller.
    const bool present = ini.IsKeyExists(section, name);
    std::string value = ini.ReadValue(section, name, std::string_view(defaultValue));
    lastSavedValue.Store(value);
    SetCurrentValue(std::move(value));
    return present;
}

void StringGameSetting::WriteIni(INIParser& ini, std::string_view section) {
    // One copy serves both the write and the saved mark, so a concurrent change still shows as
    // unsaved.
    std::string value = CurrentValue();
    ini.WriteValue(section, name, std::string_view(value));
    lastSavedValue.Store(std::move(value));
}

void StringGameSetting::SerializeToJson(nlohmann::ordered_json& setting) const {
    setting["type"] = "string";
    setting["default"] = defaultValue;
}

void StringGameSetting::WriteBinary(BinaryWriter& writer) {
    std::string value = CurrentValue();
    writer.WriteString(value);
    lastSavedValue.Store(std::move(value));
}

// Leaves lastSavedValue alone, so IsChanged reports true when the text read differs from it.
void StringGameSetting::ReadBinary(BinaryReader& reader) { SetCurrentValue(reader.ReadString()); }

}  // namespace StrikeCore
