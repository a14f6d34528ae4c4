#pragma once
// The table of languages the game knows, read from "LanguagePluralRules.txt": one INI section per
// language, named by its code (case kept, since codes name the language files), with the entries
// "name" (English name), "native" (the language's own name) and "rule" (its plural rule).
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "StrikeCore/OrderedMap.h"
#include "shell/LanguageInfo.h"

namespace zanvel {

// Code to language, in the order of the sections.
using LanguageTable = StrikeCore::OrderedMap<LanguageInfo>;

class IPluralRulesSource {
public:
    virtual ~IPluralRulesSource() = default;
    // Fills `languages`; true when a table was read.
    virtual bool TryLoad(LanguageTable& languages) = 0;
};

// Reads a built-in file by its resource name ("Languages/LanguagePluralRules"); none when absent.
using ResourceTextReader = std::function<std::optional<std::string>(std::string_view name)>;

class PluralRulesFile : public IPluralRulesSource {
public:
    PluralRulesFile(std::filesystem::path filePath, std::string resourceName, ResourceTextReader resources)
        : FilePath(std::move(filePath)), ResourceName(std::move(resourceName)), resources_(std::move(resources)) {}

    // The file in the persistent folder when it exists, else the built-in copy. A file that cannot
    // be read or parsed is logged and the built-in copy is used instead, so a user's broken file
    // never stops the start.
    bool TryLoad(LanguageTable& languages) override;

    // Throws std::runtime_error on a repeated section or a repeated key within a section; the
    // table is then left unchanged.
    static LanguageTable ParseText(std::string_view text);
    static LanguageTable Parse(const std::filesystem::path& file);

    std::filesystem::path FilePath;
    std::string ResourceName;

private:
    ResourceTextReader resources_;
};

}  // namespace zanvel
