/*
 * Keeps a list of strings in step with numbered keys of an INI section. ReadIni collects and
 * orders the keys, renumbers them in the parser and publishes the list as both current and saved.
 * WriteIni later compares those two lists to find leftover keys, so every successful read or write
 * must update lastSavedValue.
 */
#include "StrikeCore/StringArrayGameSetting.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "StrikeCore/INIParser.h"
#include "StrikeCore/InvariantNumbers.h"
#include "StrikeCore/Settings.h"

namespace StrikeCore {

namespace {

std::string IndexKey(const std::string& name, std::size_t index) { return name + std::to_string(index); }

// The number used to order the key: the suffix as an unsigned integer, 0 when it is none.
std::uint32_t OrderOf(std::string_view suffix) {
    // Parsing in 64 bits lets the range check see values too large for the result: 5000000000, -3
    // and non-numeric text all become 0.
    const auto value = InvariantNumbers::ParseInt64(suffix, NumberStyles::Integer);
    return value && *value >= 0 && *value <= UINT32_MAX ? static_cast<std::uint32_t>(*value) : 0;
}

}  // namespace

StringArrayGameSetting::StringArrayGameSetting(const SectionKey& section, std::string name,
                                               std::vector<std::string> preset)
    : ArrayGameSetting(std::move(name), std::move(preset)) {
    Settings::RegisterSetting(section, *this);
}

StringArrayGameSetting::~StringArrayGameSetting() { Settings::UnregisterSetting(*this); }

bool StringArrayGameSetting::ReadIni(INIParser& ini, std::string_view section) {
    std::vector<std::string> keys;
    try {
        keys = ini.GetKeys(section);
    } catch (const std::out_of_range&) {
        // Returning here leaves currentValue and lastSavedValue as they were.
        ini.WriteValue(section, IndexKey(name, 0), std::string_view());
        return true;
    }
    // Besides dropping other settings' keys, this guarantees that each remaining key is at least
    // as long as name, which the substr calls below rely on.
    std::erase_if(keys, [&](const std::string& key) { return !key.starts_with(name); });
    // Stable, so keys with equal numbers keep the order GetKeys gave them.
    std::stable_sort(keys.begin(), keys.end(), [&](const std::string& a, const std::string& b) {
        return OrderOf(std::string_view(a).substr(name.size())) < OrderOf(std::string_view(b).substr(name.size()));
    });

    // Every value is read before any key is renumbered: a renumbered key may land on one that is
    // still to be read ("path00" becomes "path1" ahead of "path1").
    std::vector<std::string> values;
    values.reserve(keys.size());
    for (const std::string& key : keys) values.push_back(ini.ReadValue(section, key, std::string_view()));
    for (std::size_t position = 0; position < keys.size(); ++position) {
        const std::string& key = keys[position];
        const auto number = InvariantNumbers::ParseInt32(std::string_view(key).substr(name.size()), NumberStyles::Integer);
        if (!number) {
            ini.KeyDelete(section, key);  // the value stays in the list, under no key
        } else if (static_cast<std::int64_t>(*number) != static_cast<std::int64_t>(position)) {
            // With path0, path2 and path5, position 1 turns path2 into path1, then position 2
            // turns path5 into path2.
            ini.KeyDelete(section, key);
            ini.WriteValue(section, IndexKey(name, position), std::string_view(values[position]));
        }
    }
    auto list = std::make_shared<const std::vector<std::string>>(std::move(values));
    currentValue.Store(list);
    lastSavedValue.Store(list);
    return true;
}

void StringArrayGameSetting::WriteIni(INIParser& ini, std::string_view section) {
    // Each list is loaded once, so the elements written and the list recorded as saved are the
    // same even if the setting changes meanwhile.
    const List current = currentValue.Load();
    const List saved = lastSavedValue.Load();
    for (std::size_t i = 0; i < current->size(); ++i) ini.WriteValue(section, IndexKey(name, i), std::string_view((*current)[i]));
    // Null means no list has been saved yet, so there are no known leftovers. With five saved and
    // three current elements, the keys numbered 3 and 4 are deleted.
    if (saved)
        for (std::size_t i = current->size(); i < saved->size(); ++i) ini.KeyDelete(section, IndexKey(name, i));
    lastSavedValue.Store(current);
}

void StringArrayGameSetting::SerializeToJson(nlohmann::ordered_json& setting) const {
    setting["type"] = "string-array";
    setting["default"] = *defaultValue;
}

}  // namespace StrikeCore
