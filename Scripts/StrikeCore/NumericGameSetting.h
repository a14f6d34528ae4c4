#pragma once
// The common part of integer and float settings: a current value kept inside min..max, the preset,
// and the value last read or written, which decides whether a commit writes the setting.
#include "StrikeCore/IGameSetting.h"
#include "StrikeCore/Numerics.h"
#include "StrikeCore/SettingValue.h"

namespace StrikeCore {

template <class T>
class NumericGameSetting : public IIncrementableGameSettingOf<T> {
public:
    T CurrentValue() const override { return currentValue.Load(); }
    // Stored already clamped, so a concurrent commit never sees a value outside the range.
    void SetCurrentValue(T value) override { currentValue.Store(Clamped(value)); }
    T MinValue() const override { return minValue.Load(); }
    void SetMinValue(T value) override {
        minValue.Store(value);
        ClampValue();
    }
    T MaxValue() const override { return maxValue.Load(); }
    void SetMaxValue(T value) override {
        maxValue.Store(value);
        ClampValue();
    }
    T DefaultValue() const { return defaultValue; }

    void Reset() override { SetCurrentValue(defaultValue); }
    bool IsPresetValue() const override { return CurrentValue() == defaultValue; }
    bool IsChanged() const override { return CurrentValue() != lastSavedValue.Load(); }

protected:
    // Current and default are the preset clamped into min..max as passed. A maximum below the minimum
    // (a list with no entries) is stored as the minimum; a negative maximum is kept, since settings
    // such as "none" = -2 live below 0.
    NumericGameSetting(T preset, T min, T max)
        : currentValue(Numerics::Clamp(preset, min, RangeMax(min, max))),
          minValue(min),
          maxValue(RangeMax(min, max)),
          defaultValue(Numerics::Clamp(preset, min, RangeMax(min, max))) {}

    static T RangeMax(T min, T max) { return max < min ? min : max; }

    T Clamped(T value) const { return Numerics::Clamp(value, minValue.Load(), maxValue.Load()); }
    void ClampValue() { currentValue.Store(Clamped(currentValue.Load())); }
    // Marks `value` as the value now in the file.
    void MarkSaved(T value) { lastSavedValue.Store(value); }

    SettingValue<T> currentValue;
    SettingValue<T> minValue;
    SettingValue<T> maxValue;
    const T defaultValue;
    SettingValue<T> lastSavedValue{T{0}};
};

}  // namespace StrikeCore
