/*
 * Checks text look-up by key and by plural form, with each engine built over a fixture rules file
 * and an in-memory map of built-in resources. A load puts a parsed tree under a language code;
 * Translate reads that tree, while a plural look-up by count first asks the code's rule for a
 * category. Failures surface as substitute text, log messages or exceptions, so return values and
 * the log are checked together. The recorder gathers messages through a whole test unless cleared,
 * so the expected counts depend on the order of calls.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "StrikeCore/TextFile.h"
#include "shell/LocalizationEngine.h"
#include "tests/shell/GameFoldersForTest.h"
#include "tests/support/TestEnvironment.h"

using namespace zanvel;

namespace {
// Each load call takes the reader as an argument, so the engine itself is not tied to YAML.
const auto kYaml = &LocalizationEngine::ReaderOf<YamlLanguageFileReader>;

std::filesystem::path Fixture(const std::string& name) {
    return testsupport::FixturesDir() / "shell/languages" / name;
}

// An engine over the several-language rules file whose built-in resources are the given texts.
std::unique_ptr<LocalizationEngine> MakeEngine(std::map<std::string, std::string> resources = {},
                                               const std::string& rules = "rules_several.txt") {
    LocalizationEngineOptions options;
    // The lambda keeps its own copy of the map, so it stays valid after MakeEngine returns;
    // nullopt stands for a resource that does not exist.
    options.Resources = [resources](std::string_view name) -> std::optional<std::string> {
        auto it = resources.find(std::string(name));
        if (it == resources.end()) return std::nullopt;
        return it->second;
    };
    // The rules source is given the same look-up function as the engine, so Resources must be set
    // before this line.
    options.PluralRulesSource = std::make_shared<PluralRulesFile>(Fixture(rules), "none", options.Resources);
    return std::make_unique<LocalizationEngine>(options);
}

void Write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path) << text;
}

std::string TextsYaml() {
    return StrikeCore::TextFile::ReadAllText(Fixture("texts.yaml"));
}
}  // namespace

TEST(LocalizationEngine, TranslatesWithTheMissingKeyFallbacks) {
    EngineLogRecorder log;
    auto engine = MakeEngine();
    EXPECT_FALSE(engine->IsLoaded());
    // Before the first load a look-up returns the key and logs that the texts were accessed too
    // early.
    EXPECT_EQ(engine->Translate("Song Speed"), "Song Speed");
    EXPECT_EQ(CountMessages(log, "been accessed before reading in localization resources"), 1u);

    ASSERT_TRUE(engine->LoadFromText(kYaml, "en", TextsYaml(), std::nullopt, false));
    // Cleared so that the counts below cover the loaded engine alone.
    log.Clear();
    EXPECT_EQ(engine->Translate("peerjoined"), "{0} joined");
    EXPECT_EQ(engine->Translate("Nowhere"), "Nowhere");
    EXPECT_EQ(engine->Translate("Nowhere", "fallback"), "fallback");
    // Two misses of the same key give one message. Blank keys return the fallback or themselves
    // and log nothing, which the size check below confirms.
    EXPECT_EQ(CountMessages(log, "<Missing i18n Resource>: Nowhere:en"), 1u);
    EXPECT_EQ(engine->Translate("   ", "blank"), "blank");
    EXPECT_EQ(engine->Translate(""), "");
    EXPECT_EQ(log.messages().size(), 1u);

    // A key with plural forms, read without a count, gives the singular text and logs at each
    // call, unlike a missing key.
    EXPECT_EQ(engine->Translate("Apples"), "one apple");
    EXPECT_EQ(engine->Translate("Apples"), "one apple");
    EXPECT_EQ(CountMessages(log, "String resource 'Apples' has plural forms"), 2u);

    std::optional<std::string> text;
    // TryTranslate picks a different form of the same key, and a miss empties the output. It logs
    // no miss, so the count for Nowhere stays at 1.
    EXPECT_TRUE(engine->TryTranslate("Apples", text));
    EXPECT_EQ(text, "{0} apples");
    EXPECT_FALSE(engine->TryTranslate("Nowhere", text));
    EXPECT_FALSE(text);
    EXPECT_EQ(CountMessages(log, "Nowhere"), 1u);

    // Misses are recorded per language, so the same key is logged once more, now under fr.
    ASSERT_TRUE(engine->LoadFromText(kYaml, "fr", TextsYaml(), std::nullopt, false));
    engine->Translate("Nowhere");
    engine->Translate("Nowhere");
    EXPECT_EQ(CountMessages(log, "<Missing i18n Resource>: Nowhere:fr"), 1u);
}

TEST(LocalizationEngine, LoadsLanguagesFromFileOrBuiltInCopy) {
    EngineLogRecorder log;
    testsupport::TempDir dir;
    auto engine =
        MakeEngine({{"Languages/fr", "fr:\n  Hello: Bonjour\n"}, {"Languages/pl", "pl:\n  Hello: Cześć\n"}});

    // There is no file, no built-in copy and no rules section for zz, so the load fails and the
    // engine stays unloaded.
    EXPECT_FALSE(engine->LoadLanguage(kYaml, dir / "zz.yaml", "zz", "zz", std::nullopt, false));
    EXPECT_EQ(engine->NativeName(), "<NoRule: 'zz'>");
    EXPECT_EQ(CountMessages(log, "Language: 'zz' not found"), 1u);
    EXPECT_FALSE(engine->IsLoaded());

    // The folder has no fr.yaml, so the texts come from the resource Languages/fr.
    EXPECT_TRUE(engine->LoadLanguage(kYaml, dir / "fr.yaml", "fr", "fr", std::nullopt, false));
    EXPECT_EQ(engine->Translate("Hello"), "Bonjour");
    EXPECT_EQ(engine->NativeName(), "Français");

    // The file wins over the built-in copy as a whole; a second request for the loaded code reads nothing.
    Write(dir / "pl.yaml", "pl:\n  Bye: Pa\n");
    EXPECT_TRUE(engine->LoadLanguage(kYaml, dir / "pl.yaml", "pl", "pl", std::nullopt, false));
    EXPECT_EQ(engine->Translate("Bye"), "Pa");
    EXPECT_EQ(engine->Translate("Hello"), "Hello");
    Write(dir / "pl.yaml", "pl:\n  Bye: Changed\n");
    EXPECT_TRUE(engine->LoadLanguage(kYaml, dir / "pl.yaml", "pl", "pl", std::nullopt, false));
    EXPECT_EQ(engine->Translate("Bye"), "Pa");

    // A known code without any file or resource loads nothing and keeps the texts.
    EXPECT_TRUE(engine->LoadLanguage(kYaml, dir / "ja.yaml", "ja", "ja", std::nullopt, false));
    // The load above returned true although the language did not change, so its result alone does
    // not tell which language is current.
    EXPECT_EQ(engine->CurrentLanguage(), "pl");
    // An empty file names the new code and keeps the previous texts.
    Write(dir / "ar.yaml", "");
    EXPECT_TRUE(engine->LoadLanguage(kYaml, dir / "ar.yaml", "ar", "ar", std::nullopt, false));
    EXPECT_EQ(engine->CurrentLanguage(), "ar");
    EXPECT_EQ(engine->Translate("Bye"), "Pa");

    // A file the reader rejects reaches the caller and the previous texts stay.
    Write(dir / "en.yaml", "en:\n  Bye: one\n  Bye: two\n");
    // The repeated key Bye is what the reader refuses.
    EXPECT_THROW(engine->LoadLanguage(kYaml, dir / "en.yaml", "en", "en", std::nullopt, false),
                 LanguageFileError);
    EXPECT_EQ(engine->Translate("Bye"), "Pa");
}

TEST(LocalizationEngine, PluralLookUpsByCountFollowEachLanguagesRule) {
    EngineLogRecorder log;
    auto engine = MakeEngine();
    // The top node is called any, yet the text loads under each code below, so the node's name
    // need not match the code.
    const std::string text =
        "any:\n  Files:\n    one: 1 file\n    few: few files\n    many: many files\n    zero: no files\n"
        "    two: two files\n    other: files\n  Pairs:\n    one: a pair\n    other: pairs\n";
    struct Case {
        const char* code;
        std::vector<std::pair<int, const char*>> counts;
    };
    // The counts sit on both sides of category borders. In Polish 3 and 23 are few, but 13 is many
    // although it ends in 3. In Arabic 7 is few, 50 is many and 100 is other, while Japanese uses
    // other even for 1.
    const Case cases[] = {
        {"en", {{0, "files"}, {1, "1 file"}, {2, "files"}}},
        {"fr", {{0, "1 file"}, {1, "1 file"}, {2, "files"}}},
        {"pl", {{1, "1 file"}, {3, "few files"}, {5, "many files"}, {13, "many files"}, {23, "few files"}}},
        {"ar", {{0, "no files"}, {2, "two files"}, {7, "few files"}, {50, "many files"}, {100, "files"}}},
        {"ja", {{1, "files"}, {2, "files"}}},
        {"pt-BR", {{0, "1 file"}, {2, "files"}}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(engine->LoadFromText(kYaml, c.code, text, std::nullopt, false));
        for (const auto& [n, expected] : c.counts)
            EXPECT_EQ(engine->TranslatePlural("Files", n), expected) << c.code << " " << n;
    }
    // An empty log means that each count above found both a rule and a form.
    EXPECT_TRUE(log.messages().empty());

    // A category the key lacks: logged, and the fallback or the key returned.
    ASSERT_TRUE(engine->LoadFromText(kYaml, "pl", text, std::nullopt, false));
    // Polish maps 3 to few, which Pairs lacks. Given a count, the call returns the key despite the
    // fallback; given the category itself, it returns the fallback.
    EXPECT_EQ(engine->TranslatePlural("Pairs", 3, "fallback"), "Pairs");
    EXPECT_EQ(CountMessages(log, "Resource 'Pairs' plural 'Few' is missing"), 1u);
    EXPECT_EQ(engine->TranslatePlural("Pairs", PluralCategory::Few, "fallback"), "fallback");

    // Look-ups by count with exact letter case: the default rule's lower-case results do not read.
    ASSERT_TRUE(engine->LoadFromText(kYaml, "en", text, std::nullopt, false));
    std::optional<std::string> out;
    // The result is true even though the output is the missing-rule text, so true alone does not
    // mean that a form was read. Naming the category, as in the next call, does not depend on the
    // rule.
    EXPECT_TRUE(engine->TryTranslatePlural("Files", 1, out));
    EXPECT_EQ(out, "<Missing i18n Plural Rule>");
    EXPECT_TRUE(engine->TryTranslatePlural("Files", PluralCategory::Two, out));
    EXPECT_EQ(out, "two files");
    EXPECT_FALSE(engine->TryTranslatePlural("Pairs", PluralCategory::Two, out));
    // A blank key fails but is still copied to the output, whereas a missing key in TryTranslate
    // leaves the output empty.
    EXPECT_FALSE(engine->TryTranslatePlural(" ", 1, out));
    EXPECT_EQ(out, " ");

    // A code outside the table, a rule that names no category, a malformed and a missing rule.
    ASSERT_TRUE(engine->LoadFromText(kYaml, "zz", text, std::nullopt, false));
    EXPECT_EQ(engine->TranslatePlural("Files", 1), "<Missing i18n Plural Rule>");
    ASSERT_TRUE(engine->LoadFromText(kYaml, "ws", text, std::nullopt, false));
    // The rule yields plenty, which is no category, so the other form is used and the fallback fb
    // is not.
    EXPECT_EQ(engine->TranslatePlural("Files", 1, "fb"), "files");
    EXPECT_EQ(
        CountMessages(log, "Language rule expression result 'plenty' for language ws cannot be interpreted"),
        1u);
    ASSERT_TRUE(engine->LoadFromText(kYaml, "xx", text, std::nullopt, false));
    // A malformed rule throws at each call but is logged once.
    EXPECT_THROW(engine->TranslatePlural("Files", 1), PluralRuleError);
    EXPECT_THROW(engine->TranslatePlural("Files", 1), PluralRuleError);
    EXPECT_EQ(CountMessages(log, "Plural rule for 'xx' is malformed expression"), 1u);
    ASSERT_TRUE(engine->LoadFromText(kYaml, "nr", text, std::nullopt, false));
    // Unlike zz, nr still gets forms, one for 1 and other for 2, and the two look-ups share a
    // single message.
    EXPECT_EQ(engine->TranslatePlural("Files", 1), "1 file");
    EXPECT_EQ(engine->TranslatePlural("Files", 2), "files");
    EXPECT_EQ(CountMessages(log, "Plural rule for 'nr' not found"), 1u);
}

TEST(LocalizationEngine, LanguageNamesSkipSectionsWithoutAUniqueNativeName) {
    EngineLogRecorder log;
    auto engine = MakeEngine({}, "rules_native_faults.txt");
    // Comparing vectors makes the order part of the check, and English before Deutsch is not
    // alphabetical.
    EXPECT_EQ(engine->LanguageCodesByName().Keys(), (std::vector<std::string>{"English", "Deutsch"}));
    EXPECT_EQ(*engine->LanguageCodesByName().Find("Deutsch"), "de");
    // Each skipped section is named in one message.
    EXPECT_EQ(CountMessages(log, "'nonative'"), 1u);
    EXPECT_EQ(CountMessages(log, "'copy'"), 1u);

    auto several = MakeEngine();
    // English names form a separate index to the codes, and a code may carry a region, as pt-BR
    // does.
    EXPECT_EQ(*several->LanguageCodesByEnglishName().Find("Portuguese (Brazil)"), "pt-BR");
}

TEST(LocalizationEngine, IsolatesABranchOfTheLoadedTree) {
    EngineLogRecorder log;
    auto engine = MakeEngine();
    ASSERT_TRUE(engine->LoadFromText(kYaml, "fr", TextsYaml(), std::nullopt, true));
    // The isolated result has CREDITS as its root, so thanks is looked up without a prefix, and it
    // keeps the language code of its parent.
    auto credits = engine->Isolate(ResourcePath::Of(ResourcePathSegment(std::string("CREDITS"))));
    ASSERT_TRUE(credits);
    EXPECT_EQ(credits->Translate("thanks"), "Thanks");
    EXPECT_EQ(credits->CurrentLanguage(), "fr");

    // An unknown path gives an empty result and a message that lists the nodes which do exist.
    EXPECT_FALSE(engine->Isolate(ResourcePath::Of(ResourcePathSegment(std::string("NOPE")))));
    ASSERT_EQ(CountMessages(log, "resources does not contain path NOPE.\nAvailable nodes from this level: '"),
              1u);
    // The single mention of CREDITS comes from that list, so the successful call above logged
    // nothing with this name.
    EXPECT_EQ(CountMessages(log, "CREDITS"), 1u);
}
