#pragma once
// A list option. A list counts as changed whenever it was replaced since it was last read or
// written, even by an equal list: the setting compares list objects, not elements.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "StrikeCore/IGameSetting.h"
#include "StrikeCore/SettingValue.h"

namespace StrikeCore {

template <class T>
class ArrayGameSetting : public IGameSettingOf<std::vector<T>> {
public:
    using List = std::shared_ptr<const std::vector<T>>;

    std::vector<T> CurrentValue() const override { return *currentValue.Load(); }
    void SetCurrentValue(std::vector<T> value) override {
        currentValue.Store(std::make_shared<const std::vector<T>>(std::move(value)));
    }
    const std::vector<T>& DefaultValue() const { return *defaultValue; }
    std::size_t Count() const { return currentValue.Load()->size(); }
    operator std::vector<T>() const { return CurrentValue(); }

    // Appends the value unless an equal element is already there.
    void AddValue(const T& value) {
        List list = currentValue.Load();
        if (std::find(list->begin(), list->end(), value) != list->end()) return;
        std::vector<T> grown(*list);
        grown.push_back(value);
        SetCurrentValue(std::move(grown));
    }

    const std::string& Name() const override { return name; }
    void Reset() override { SetCurrentValue(*defaultValue); }
    // Compares elements: whether two lists are one object says nothing useful about presets.
    bool IsPresetValue() const override { return *currentValue.Load() == *defaultValue; }
    bool IsChanged() const override { return currentValue.Load() != lastSavedValue.Load(); }

protected:
    ArrayGameSetting(std::string name, std::vector<T> preset)
        : name(std::move(name)),
          defaultValue(std::make_shared<const std::vector<T>>(std::move(preset))),
          currentValue(std::make_shared<const std::vector<T>>(*defaultValue)) {}

    const std::string name;
    const List defaultValue;
    SettingValue<List> currentValue;
    SettingValue<List> lastSavedValue;  // none until the first read or write
};

}  // namespace StrikeCore
