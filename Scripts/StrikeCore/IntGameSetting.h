/*
 * Declares an integer option that reads like a plain number and is loaded, saved, stepped and
 * described through overrides of its numeric base. The public constructor registers the object
 * itself; the protected one leaves that to the subclass.
 */
#pragma once
// An integer option with a range and a step.
#include <cstdint>
#include <string>

#include "StrikeCore/NumericGameSetting.h"
#include "StrikeCore/SectionKey.h"

namespace StrikeCore {

class IntGameSetting : public NumericGameSetting<std::int32_t> {
public:
    IntGameSetting(const SectionKey& section, std::string name, std::int32_t preset, std::int32_t min,
                   std::int32_t max, std::int32_t increment);
    ~IntGameSetting() override;

    const std::string& Name() const override { return name; }
    std::int32_t IncrementAmount() const { return incrementAmount; }
    operator std::int32_t() const { return CurrentValue(); }

    bool ReadIni(INIParser& ini, std::string_view section) override;
    void WriteIni(INIParser& ini, std::string_view section) override;
    void Increment() override;
    void Decrement() override;
    void SerializeToJson(nlohmann::ordered_json& setting) const override;

protected:
    // For subclasses, which register themselves once they are fully built.
    struct Unregistered {};
    // The empty tag only selects this overload; registering here would expose the object before
    // the subclass part exists.
    IntGameSetting(Unregistered, std::string name, std::int32_t preset, std::int32_t min, std::int32_t max,
                   std::int32_t increment);

private:
    // Being const, it keeps the reference from Name() unchanged for the object's lifetime.
    const std::string name;
    const std::int32_t incrementAmount;
};

}  // namespace StrikeCore
