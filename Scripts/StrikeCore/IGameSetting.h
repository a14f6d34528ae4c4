#pragma once
// The interfaces every option implements. A setting registers itself with Settings when it is
// created, under a SectionKey, and unregisters when it is destroyed; the registry then reads it
// from and writes it to its INI file.
//
// Lifetime rule for setting kinds: the most-derived class registers as the last step of its
// constructor and calls Settings::UnregisterSetting(*this) first in its destructor, so a commit on
// another thread never sees a setting that is only partly built or partly destroyed.
#include <any>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace StrikeCore {

class INIParser;

class IGameSetting {
public:
    IGameSetting(const IGameSetting&) = delete;
    IGameSetting& operator=(const IGameSetting&) = delete;
    // Unregisters as a last resort; setting kinds unregister earlier (see above).
    virtual ~IGameSetting();

    virtual void Reset() = 0;
    virtual bool IsPresetValue() const = 0;
    // The current value differs from the value last read from or written to the file.
    virtual bool IsChanged() const = 0;
    // The INI key.
    virtual const std::string& Name() const = 0;
    // The current value, boxed.
    virtual std::any BoxedValue() const = 0;
    // Reads the setting from the section of an open parser and marks it saved; true when the key
    // was present.
    virtual bool ReadIni(INIParser& ini, std::string_view section) = 0;
    // Writes the current value into the section and marks it saved.
    virtual void WriteIni(INIParser& ini, std::string_view section) = 0;
    // Adds the kind's members to the object the registry opened for this setting.
    virtual void SerializeToJson(nlohmann::ordered_json& setting) const = 0;

protected:
    IGameSetting() = default;
};

template <class T>
class IGameSettingOf : public virtual IGameSetting {
public:
    virtual T CurrentValue() const = 0;
    virtual void SetCurrentValue(T value) = 0;
    std::any BoxedValue() const override { return CurrentValue(); }
};

class IIncrementable {
public:
    virtual ~IIncrementable() = default;
    virtual void Increment() = 0;
    virtual void Decrement() = 0;
};

template <class T>
class IIncrementableOf : public virtual IIncrementable {
public:
    virtual T MinValue() const = 0;
    virtual void SetMinValue(T value) = 0;
    virtual T MaxValue() const = 0;
    virtual void SetMaxValue(T value) = 0;
};

class IIncrementableGameSetting : public virtual IGameSetting, public virtual IIncrementable {};

template <class T>
class IIncrementableGameSettingOf : public IGameSettingOf<T>, public IIncrementableOf<T>, public IIncrementableGameSetting {};

}  // namespace StrikeCore
