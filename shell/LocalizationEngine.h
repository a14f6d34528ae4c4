#pragma once
// The translation engine: the table of languages from the plural rules file, the tree of texts of
// the one language that is loaded, and look-ups by key, plain or by plural category or count.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "StrikeCore/OrderedMap.h"
#include "shell/PluralCategory.h"
#include "shell/PluralRulesFile.h"
#include "shell/ResourceNode.h"
#include "shell/ResourcePath.h"
#include "shell/YamlLanguageFileReader.h"

namespace zanvel {

class ITranslator {
public:
    virtual ~ITranslator() = default;
    virtual std::string Translate(std::string_view key, const std::optional<std::string>& fallback) = 0;
    virtual bool TryTranslate(std::string_view key, std::optional<std::string>& text) = 0;
    virtual std::string TranslatePlural(std::string_view key, std::int32_t count,
                                        const std::optional<std::string>& fallback) = 0;
    virtual bool TryTranslatePlural(std::string_view key, std::int32_t count, std::optional<std::string>& text) = 0;
    virtual std::string TranslatePlural(std::string_view key, PluralCategory category,
                                        const std::optional<std::string>& fallback) = 0;
    virtual bool TryTranslatePlural(std::string_view key, PluralCategory category,
                                    std::optional<std::string>& text) = 0;
};

struct LocalizationEngineOptions {
    std::shared_ptr<IPluralRulesSource> PluralRulesSource;
    // The built-in files, by resource name ("Languages/en").
    ResourceTextReader Resources;
};

// Makes the reader for one load.
using LanguageFileReaderFactory = std::unique_ptr<ILanguageFileReader> (*)();

class LocalizationEngine : public ITranslator {
public:
    static constexpr const char* DefaultLanguage = "en";
    static constexpr const char* ResourceFolder = "Languages/";
    static constexpr const char* MissingResource = "<Missing i18n Resource>";
    static constexpr const char* MissingPluralRule = "<Missing i18n Plural Rule>";

    // Fills the language table from the options' rules source.
    explicit LocalizationEngine(LocalizationEngineOptions options);

    template <class Reader>
    static std::unique_ptr<ILanguageFileReader> ReaderOf() {
        return std::make_unique<Reader>();
    }

    // False when the code is not in the language table. Reads the file when it exists, else the
    // built-in resource "Languages/" + resourceName; nothing is read when that code is already
    // loaded. A file the reader rejects throws LanguageFileError and the previous texts stay.
    bool LoadLanguage(LanguageFileReaderFactory reader, const std::filesystem::path& filePath,
                      const std::string& resourceName, const std::string& code,
                      const std::optional<ResourcePath>& isolation, bool nested);
    // Loads the built-in resource "Languages/" + resourceName as the texts of `code`, whatever is
    // loaded now; false when there is no such resource or it holds no texts.
    bool LoadBuiltInLanguage(LanguageFileReaderFactory reader, const std::string& resourceName,
                             const std::string& code, const std::optional<ResourcePath>& isolation, bool nested);
    // Whether a tree was built; sets CurrentLanguage first, also when reading then fails.
    bool LoadFromText(LanguageFileReaderFactory reader, const std::string& code, std::string_view text,
                      const std::optional<ResourcePath>& isolation, bool nested);

    std::string Translate(std::string_view key, const std::optional<std::string>& fallback = std::nullopt) override;
    bool TryTranslate(std::string_view key, std::optional<std::string>& text) override;
    std::string TranslatePlural(std::string_view key, std::int32_t count,
                                const std::optional<std::string>& fallback = std::nullopt) override;
    bool TryTranslatePlural(std::string_view key, std::int32_t count, std::optional<std::string>& text) override;
    std::string TranslatePlural(std::string_view key, PluralCategory category,
                                const std::optional<std::string>& fallback = std::nullopt) override;
    bool TryTranslatePlural(std::string_view key, PluralCategory category, std::optional<std::string>& text) override;

    bool IsLoaded() const { return root_ != nullptr; }
    const std::string& CurrentLanguage() const { return currentLanguage_; }
    const std::string& NativeName() const { return nativeName_; }
    void SetNativeName(std::string name) { nativeName_ = std::move(name); }
    const LanguageTable& Languages() const { return *languages_; }
    // Native name to code, in the order of the rules file. A section without a "native" entry, or
    // with one an earlier section already uses, is logged and left out.
    const StrikeCore::OrderedMap<std::string>& LanguageCodesByName();
    // English name to code, built the same way from the "name" entries.
    const StrikeCore::OrderedMap<std::string>& LanguageCodesByEnglishName();

    // A new engine whose root is the node at `path` below this one's root, or none (logged).
    std::unique_ptr<LocalizationEngine> Isolate(const ResourcePath& path) const;

private:
    LocalizationEngine() = default;
    bool EnsureLoaded(std::string_view key) const;
    void ReportMissing(std::string_view key);
    static bool IsBlank(std::string_view key);
    const PluralForms* FindTexts(std::string_view key) const;
    static void WarnIfPlural(std::string_view key, const PluralForms& forms);
    // The rule's result for `count` as text; throws PluralRuleError when it is a number.
    static std::string EvaluateRule(LanguageInfo& language, std::int32_t count);
    StrikeCore::OrderedMap<std::string> BuildNameTable(const char* entry) const;

    std::unordered_set<std::size_t> reported_;
    std::shared_ptr<ResourceNode> root_;
    std::string nativeName_;
    std::string currentLanguage_;
    std::shared_ptr<LanguageTable> languages_ = std::make_shared<LanguageTable>();
    std::optional<StrikeCore::OrderedMap<std::string>> codesByName_;
    std::optional<StrikeCore::OrderedMap<std::string>> codesByEnglishName_;
    ResourceTextReader resources_;
};

}  // namespace zanvel
