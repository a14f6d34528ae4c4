#pragma once
// One language of the plural rules file: its code, every entry of its section, and its plural rule.
#include <optional>
#include <string>

#include "StrikeCore/OrderedMap.h"
#include "shell/PluralRule.h"

namespace zanvel {

class LanguageInfo {
public:
    static constexpr const char* DefaultRule = "n != 1 ? 'other' : 'one'";

    LanguageInfo(std::string code, StrikeCore::OrderedMap<std::string> settings)
        : Code(std::move(code)), Settings(std::move(settings)) {}

    // The entry of the section, or none.
    std::optional<std::string> Get(const std::string& key) const;

    // Compiled on first use and kept. A malformed rule is logged and kept; a missing one is logged
    // and replaced by the default rule.
    const PluralRule& GetPluralRule();

    std::string Code;
    StrikeCore::OrderedMap<std::string> Settings;

private:
    std::optional<PluralRule> rule_;
};

}  // namespace zanvel
