#pragma once
// A list of texts stored as the keys name0, name1, ... of one section. Reading puts the keys in
// the order of their numbers and renumbers gaps and disorder in the file.
#include <string>
#include <vector>

#include "StrikeCore/ArrayGameSetting.h"
#include "StrikeCore/SectionKey.h"

namespace StrikeCore {

class StringArrayGameSetting final : public ArrayGameSetting<std::string> {
public:
    StringArrayGameSetting(const SectionKey& section, std::string name, std::vector<std::string> preset);
    ~StringArrayGameSetting() override;

    // Always true. A missing section gets the key name0 with an empty value and the list stays.
    bool ReadIni(INIParser& ini, std::string_view section) override;
    // Writes the elements as name0.., and deletes the keys beyond them that the last saved list had.
    void WriteIni(INIParser& ini, std::string_view section) override;
    void SerializeToJson(nlohmann::ordered_json& setting) const override;
};

}  // namespace StrikeCore
