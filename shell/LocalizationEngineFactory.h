#pragma once
#include <memory>

#include "shell/LocalizationEngine.h"

namespace zanvel {

class LocalizationEngineFactory {
public:
    static constexpr const char* PluralRulesFileName = "LanguagePluralRules.txt";

    // An engine whose languages come from "LanguagePluralRules.txt" in the persistent folder, else
    // from the built-in "Languages/LanguagePluralRules".
    static std::unique_ptr<LocalizationEngine> CreateDefault();
};

}  // namespace zanvel
