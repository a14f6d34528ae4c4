#pragma once
// A real-valued option with a range and a step.
#include <string>

#include "StrikeCore/NumericGameSetting.h"
#include "StrikeCore/SectionKey.h"

namespace StrikeCore {

class FloatGameSetting final : public NumericGameSetting<float> {
public:
    FloatGameSetting(const SectionKey& section, std::string name, float defaultValue, float minValue, float maxValue,
                     float incrementAmount);
    ~FloatGameSetting() override;

    const std::string& Name() const override { return name; }
    float IncrementAmount() const { return incrementAmount; }
    operator float() const { return CurrentValue(); }

    bool ReadIni(INIParser& ini, std::string_view section) override;
    // Written as the float widened to double with up to 15 significant digits (0.1 gives
    // "0.100000001490116"), the form the settings files have always had.
    void WriteIni(INIParser& ini, std::string_view section) override;
    void Increment() override;
    void Decrement() override;
    void SerializeToJson(nlohmann::ordered_json& setting) const override;

private:
    const std::string name;
    const float incrementAmount;
};

}  // namespace StrikeCore
