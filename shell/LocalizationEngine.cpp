/*
 * Loads the text tree of one language and looks up plain and plural texts in it by key. Loading
 * picks a file or a built-in resource, has a reader turn it into nodes and keeps the root; lookups
 * then go through the root's plural table. A count is first turned into a plural category by the
 * current language's rule, and the category then selects the form. The Translate methods give back
 * a text in every case, while the Try methods report failure by their result. Load a language
 * before the first lookup, since without a tree there is only a warning and the key or fallback.
 */
#include "shell/LocalizationEngine.h"

#include <fmt/format.h>

#include <functional>
#include <variant>

#include "StrikeCore/InvariantText.h"
#include "StrikeCore/TextFile.h"
#include "shell/ShellLog.h"

namespace zanvel {

namespace {
// Used for a code that the language table lacks. It carries a native name, so the check in
// LoadLanguage passes and the code shows up in the name, as in <NoRule: 'xx'>.
LanguageInfo Unfound(const std::string& code) {
    StrikeCore::OrderedMap<std::string> settings;
    settings.Set("name", "<Unfound>");
    settings.Set("rule", LanguageInfo::DefaultRule);
    settings.Set("native", "<NoRule: '" + code + "'>");
    return LanguageInfo(code, std::move(settings));
}
}  // namespace

LocalizationEngine::LocalizationEngine(LocalizationEngineOptions options) : resources_(std::move(options.Resources)) {
    if (options.PluralRulesSource) options.PluralRulesSource->TryLoad(*languages_);
}

// Asking again for the current language returns at once while a tree is held, without reading the
// file again. A code the table lacks ends with a warning before any text is read, so the tree in
// use stays.
bool LocalizationEngine::LoadLanguage(LanguageFileReaderFactory reader, const std::filesystem::path& filePath,
                                      const std::string& resourceName, const std::string& code,
                                      const std::optional<ResourcePath>& isolation, bool nested) {
    if (currentLanguage_ == code && root_) return true;
    const LanguageInfo* language = languages_->Find(code);
    const LanguageInfo unfound = Unfound(code);
    // Points at the local object, which lives until the method returns; the comparison below uses
    // that address to tell an unknown language from a listed one.
    if (!language) language = &unfound;
    const std::optional<std::string> native = language->Get("native");
    if (!native) throw LanguageFileError("Language '" + code + "' has no native name in the plural rules file");
    nativeName_ = *native;
    if (language == &unfound) {
        ShellLog::Warning("Language: '" + code + "' not found");
        return false;
    }
    std::error_code ec;
    // A file on disk wins over the built-in resource. With the error code, a check that fails
    // counts as no file and does not throw.
    if (std::filesystem::exists(filePath, ec)) {
        LoadFromText(reader, code, StrikeCore::TextFile::ReadAllText(filePath), isolation, nested);
    } else {
        LoadBuiltInLanguage(reader, resourceName, code, isolation, nested);
    }
    return true;
}

// Gives false when no resource source was supplied, when the source has no such resource, or when
// its text yields no tree.
bool LocalizationEngine::LoadBuiltInLanguage(LanguageFileReaderFactory reader, const std::string& resourceName,
                                             const std::string& code, const std::optional<ResourcePath>& isolation,
                                             bool nested) {
    const std::optional<std::string> text =
        resources_ ? resources_(std::string(ResourceFolder) + resourceName) : std::nullopt;
    return text && LoadFromText(reader, code, *text, isolation, nested);
}

bool LocalizationEngine::LoadFromText(LanguageFileReaderFactory reader, const std::string& code, std::string_view text,
                                      const std::optional<ResourcePath>& isolation, bool nested) {
    currentLanguage_ = code;
    // Checked before the factory is called, so blank text creates no reader.
    if (IsBlank(text)) return false;
    std::shared_ptr<ResourceNode> node = reader()->Read(text, isolation, nested);
    if (!node) return false;
    // Replaced only once a new tree exists, so lookups never meet a null root after a failed read.
    root_ = std::move(node);
    return true;
}

bool LocalizationEngine::IsBlank(std::string_view key) { return StrikeCore::InvariantText::Trim(key).empty(); }

// Guards every lookup: FindTexts uses the root without a test, so callers must come through here
// first.
bool LocalizationEngine::EnsureLoaded(std::string_view key) const {
    if (root_) return true;
    ShellLog::Warning(fmt::format(
        "Language resources '{}' been accessed before reading in localization resources. Localization resources "
        "may have failed to load.",
        key));
    return false;
}

// Needs a loaded tree. The pointer leads into the tree's own table, so it is good only as long as
// that tree is.
const PluralForms* LocalizationEngine::FindTexts(std::string_view key) const {
    const auto& texts = root_->GetPluralTable();
    auto it = texts.find(ResourcePathSegment(std::string(key)));
    return it == texts.end() ? nullptr : &it->second;
}

// Only warns; the caller goes on and picks a form. A single form is the normal case for a plain
// text.
void LocalizationEngine::WarnIfPlural(std::string_view key, const PluralForms& forms) {
    if (forms.size() > 1)
        ShellLog::Warning("Inappropriate method call. String resource '" + std::string(key) +
                          "' has plural forms. Specify plural.");
}

void LocalizationEngine::ReportMissing(std::string_view key) {
    const std::string text = std::string(key) + ":" + currentLanguage_;
    // Remembers a hash of key and language, so a text looked up again and again is reported once.
    // "menu.play:de" and "menu.play:fr" count separately.
    if (reported_.insert(std::hash<std::string>{}(text)).second)
        ShellLog::Warning(std::string(MissingResource) + ": " + text);
}

// Takes the first form, whatever its category, unlike TryTranslate, which accepts only the Other
// form. The fallback, or else the key, is returned when there is nothing to show.
std::string LocalizationEngine::Translate(std::string_view key, const std::optional<std::string>& fallback) {
    const std::string orKey = fallback.value_or(std::string(key));
    if (IsBlank(key) || !EnsureLoaded(key)) return orKey;
    if (const PluralForms* forms = FindTexts(key)) {
        WarnIfPlural(key, *forms);
        if (!forms->empty()) return forms->front().second;
        return orKey;
    }
    ReportMissing(key);
    return orKey;
}

// The text is cleared first, so it holds a value exactly when the result is true. A missing key is
// not reported here.
bool LocalizationEngine::TryTranslate(std::string_view key, std::optional<std::string>& text) {
    text.reset();
    if (IsBlank(key) || !EnsureLoaded(key)) return false;
    const PluralForms* forms = FindTexts(key);
    if (!forms) return false;
    WarnIfPlural(key, *forms);
    const std::string* other = ResourceNode::FindForm(*forms, PluralCategory::Other);
    if (!other) return false;
    text = *other;
    return true;
}

// A rule may yield a number or a text, and only a text can name a category. With the default rule,
// 1 gives "one" while 0 and 5 give "other".
std::string LocalizationEngine::EvaluateRule(LanguageInfo& language, std::int32_t count) {
    const PluralRule::Value result = language.GetPluralRule().Evaluate(count);
    if (const auto* text = std::get_if<std::string>(&result)) return *text;
    throw PluralRuleError("Plural rule for '" + language.Code + "' gives a number, not a text");
}

// Counts reach a form in two steps: the rule names a category, then the overload below fetches
// that form. A result that names no category is logged and treated as Other.
std::string LocalizationEngine::TranslatePlural(std::string_view key, std::int32_t count,
                                                const std::optional<std::string>& fallback) {
    if (IsBlank(key) || !EnsureLoaded(key)) return std::string(key);
    LanguageInfo* language = languages_->Find(currentLanguage_);
    if (!language) return MissingPluralRule;
    const std::string result = EvaluateRule(*language, count);
    if (const std::optional<PluralCategory> category = ParsePluralCategory(result, true))
        return TranslatePlural(key, *category, std::nullopt);
    ShellLog::Error("Language rule expression result '" + result + "' for language " + currentLanguage_ +
                    " cannot be interpreted as ResourcePlural. Please fix 'LanguagePluralRules.txt'");
    return TranslatePlural(key, PluralCategory::Other, fallback);
}

bool LocalizationEngine::TryTranslatePlural(std::string_view key, std::int32_t count,
                                            std::optional<std::string>& text) {
    text = MissingPluralRule;
    LanguageInfo* language = languages_->Find(currentLanguage_);
    if (!language) return false;
    if (IsBlank(key) || !EnsureLoaded(key)) {
        text = std::string(key);
        return false;
    }
    const std::string result = EvaluateRule(*language, count);
    if (const std::optional<PluralCategory> category = ParsePluralCategory(result, false))
        return TryTranslatePlural(key, *category, text);
    text = MissingPluralRule;
    return true;
}

// Does not turn to another category when the wanted form is absent: that is logged at each call
// and the fallback or key is returned. A missing key goes through ReportMissing and is logged
// once.
std::string LocalizationEngine::TranslatePlural(std::string_view key, PluralCategory category,
                                                const std::optional<std::string>& fallback) {
    const std::string orKey = fallback.value_or(std::string(key));
    if (IsBlank(key) || !EnsureLoaded(key)) return orKey;
    if (const PluralForms* forms = FindTexts(key)) {
        if (const std::string* form = ResourceNode::FindForm(*forms, category)) return *form;
        ShellLog::Error("Resource '" + std::string(key) + "' plural '" + std::string(PluralCategoryName(category)) +
                        "' is missing");
    } else {
        ReportMissing(key);
    }
    return orKey;
}

bool LocalizationEngine::TryTranslatePlural(std::string_view key, PluralCategory category,
                                            std::optional<std::string>& text) {
    // Also clears what the count overload put there beforehand, so a false result from here leaves
    // no text.
    text.reset();
    if (IsBlank(key) || !EnsureLoaded(key)) return false;
    const PluralForms* forms = FindTexts(key);
    if (!forms) return TryTranslate(key, text);
    const std::string* form = ResourceNode::FindForm(*forms, category);
    if (!form) return false;
    text = *form;
    return true;
}

// Maps a name back to its language code. The first language visited with a name keeps it; a later
// one with the same name is logged and left out, as is one without the entry.
StrikeCore::OrderedMap<std::string> LocalizationEngine::BuildNameTable(const char* entry) const {
    StrikeCore::OrderedMap<std::string> names;
    languages_->ForEach([&](const std::string& code, const LanguageInfo& language) {
        const std::optional<std::string> name = language.Get(entry);
        if (!name) {
            ShellLog::Error("Language '" + code + "' has no '" + entry + "' entry in the plural rules file");
        } else if (const std::string* earlier = names.Find(*name)) {
            ShellLog::Error("Language '" + code + "' has the " + entry + " name '" + *name + "' of language '" +
                            *earlier + "'");
        } else {
            names.Set(*name, code);
        }
    });
    return names;
}

// Built at the first call and then kept, so languages added to the table afterwards do not appear.
const StrikeCore::OrderedMap<std::string>& LocalizationEngine::LanguageCodesByName() {
    if (!codesByName_) codesByName_ = BuildNameTable("native");
    return *codesByName_;
}

const StrikeCore::OrderedMap<std::string>& LocalizationEngine::LanguageCodesByEnglishName() {
    if (!codesByEnglishName_) codesByEnglishName_ = BuildNameTable("name");
    return *codesByEnglishName_;
}

// Makes an engine whose root is the node at the path, so its keys are looked up from there. The
// language table and the nodes are shared, not copied, and the shared pointer keeps the subtree
// alive when this engine loads another language. An empty path gives the same root.
std::unique_ptr<LocalizationEngine> LocalizationEngine::Isolate(const ResourcePath& path) const {
    std::unique_ptr<LocalizationEngine> engine(new LocalizationEngine());
    engine->languages_ = languages_;
    engine->nativeName_ = nativeName_;
    engine->currentLanguage_ = currentLanguage_;
    engine->resources_ = resources_;
    std::shared_ptr<ResourceNode> node = root_;
    for (const ResourcePathSegment& segment : path.Segments()) {
        const auto* children = node ? &node->GetChildren() : nullptr;
        // Without a node there are no children to search; the empty iterator is never compared,
        // because the test below checks children first.
        auto it = children ? children->find(segment) : ResourceNode::Children::const_iterator{};
        if (!children || it == children->end()) {
            std::string available;
            if (children) {
                for (const auto& [childSegment, child] : *children)
                    available += (available.empty() ? "" : ", ") + childSegment.ToString();
            }
            ShellLog::Error(fmt::format(
                "Language '{}' resources does not contain path {}.\nAvailable nodes from this level: '{}'",
                nativeName_, path.ToString(), available.empty() ? "<empty>" : available));
            // One missing segment gives up the whole engine, so callers must expect null. The log
            // names the children found at the level where the walk stopped.
            return nullptr;
        }
        node = it->second;
    }
    engine->root_ = std::move(node);
    return engine;
}

}  // namespace zanvel
