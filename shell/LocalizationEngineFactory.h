#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "shell/LocalizationEngine.h"

namespace zanvel {

class LocalizationEngineFactory {
public:
    static constexpr const char* PluralRulesFileName = "LanguagePluralRules.txt";

    // An engine whose languages come from "LanguagePluralRules.txt" in the persistent folder, else
    // from the built-in "Languages/LanguagePluralRules".
    static std::unique_ptr<LocalizationEngine> CreateDefault();

    // The text of a built-in file under the assets folder, named by its path below it without
    // extension ("Languages/en" is assets/Languages/en.yaml); none for a missing file or a name that
    // leaves the folder.
    static std::optional<std::string> ReadBuiltInText(std::string_view name);
};

}  // namespace zanvel
