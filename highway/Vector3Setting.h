#pragma once
// An option holding a three-component vector, stored as the keys name_x, name_y and name_z.
#include <glm/vec3.hpp>
#include <string>

#include "StrikeCore/IGameSetting.h"
#include "StrikeCore/SectionKey.h"
#include "StrikeCore/SettingValue.h"

namespace zanvel {

class Vector3Setting final : public StrikeCore::IGameSettingOf<glm::vec3> {
public:
    Vector3Setting(const StrikeCore::SectionKey& section, std::string name, glm::vec3 defaultValue);
    ~Vector3Setting() override;

    glm::vec3 CurrentValue() const override { return current.Load(); }
    void SetCurrentValue(glm::vec3 value) override { current.Store(value); }
    glm::vec3 DefaultValue() const { return defaultValue; }

    void Reset() override { SetCurrentValue(defaultValue); }
    // Within the engine's vector tolerance of the default (squared distance below ~1e-10).
    bool IsPresetValue() const override;
    // Any component differs exactly from the value last read or written.
    bool IsChanged() const override { return CurrentValue() != committed.Load(); }
    const std::string& Name() const override { return name; }

    // Reads the three keys (the default's component where one is missing or unreadable) and adds
    // the missing ones to the file; always true.
    bool ReadIni(StrikeCore::INIParser& ini, std::string_view section) override;
    void WriteIni(StrikeCore::INIParser& ini, std::string_view section) override;
    void SerializeToJson(nlohmann::ordered_json& setting) const override;

private:
    std::string KeyOf(int component) const;

    const std::string name;
    StrikeCore::SettingValue<glm::vec3> current;
    const glm::vec3 defaultValue;
    StrikeCore::SettingValue<glm::vec3> committed{glm::vec3(0.0f)};
};

}  // namespace zanvel
