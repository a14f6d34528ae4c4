#pragma once
// The integer option most settings are: also used as an on/off switch, a percentage, a volume and a
// time in milliseconds.
#include <cstdint>
#include <string>

#include "StrikeCore/ControllerType.h"
#include "StrikeCore/IntGameSetting.h"

namespace StrikeCore {

class GameSetting : public IntGameSetting {
public:
    GameSetting(const SectionKey& section, std::string name, std::int32_t preset, std::int32_t min, std::int32_t max,
                std::int32_t increment);
    // An on/off switch: 1 or 0, range 0..1, step 1.
    GameSetting(const SectionKey& section, std::string name, bool preset);
    ~GameSetting() override;

    // Exactly 1.
    bool GetBoolValue() const { return CurrentValue() == 1; }
    // Not 0 (a setting with a wider range holding 2 is true here but not for GetBoolValue).
    explicit operator bool() const { return CurrentValue() != 0; }
    // The language's "true" and "false" operators of a switch: exactly 1 and exactly 0.
    bool OperatorTrue() const { return CurrentValue() == 1; }
    bool OperatorFalse() const { return CurrentValue() == 0; }

    float GetFloatPercent() const;
    // (v / 100) to the power 1.53: the volume curve the mixer uses.
    float GetFloatVolume() const;
    std::int32_t GetCurrentVolume() const;
    // Milliseconds to seconds.
    float GetFloatSecond() const;
    ControllerType GetControllerType() const;
    std::string GetIntString() const;
    std::string GetPercentString() const;
    std::string GetIntMSString() const;
};

}  // namespace StrikeCore
