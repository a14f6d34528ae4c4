/*
 * Covers reading a table of languages from text with one section per language, and choosing where
 * that text comes from. Parse and ParseText throw on bad input, while TryLoad tries the user file
 * first, falls back to a built-in copy fetched by name, and returns false when neither works.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "ShellLogCapture.h"
#include "shell/PluralRulesFile.h"
#include "tests/support/TestEnvironment.h"

using zanvel::LanguageTable;
using zanvel::PluralRulesFile;

namespace {
std::filesystem::path Rules(const std::string& name) { return testsupport::FixturesDir() / "shell/languages" / name; }

PluralRulesFile WithBuiltIn(const std::filesystem::path& userFile) {
    return PluralRulesFile(userFile, "Languages/LanguagePluralRules", [](std::string_view name) -> std::optional<std::string> {
        // Any other name finds nothing, so the fallback tests pass only if the resource name
        // reaches the reader unchanged.
        if (name != "Languages/LanguagePluralRules") return std::nullopt;
        return "[en]\nname = English\nnative = English\n";
    });
}
}  // namespace

TEST(PluralRulesFile, SectionsBecomeLanguagesInOrderWithTheirCodesCaseKept) {
    const LanguageTable table = PluralRulesFile::Parse(Rules("rules_several.txt"));
    EXPECT_EQ(table.Keys(), (std::vector<std::string>{"en", "fr", "pl", "ar", "ja", "pt-BR", "xx", "nr", "ws"}));
    const zanvel::LanguageInfo* portuguese = table.Find("pt-BR");
    // Stops the test here, since the lines below dereference the pointer.
    ASSERT_NE(portuguese, nullptr);
    EXPECT_EQ(portuguese->Code, "pt-BR");
    EXPECT_EQ(portuguese->Get("native"), "Português (Brasil)");
    // The value holds an equals sign itself and must come through whole.
    EXPECT_EQ(portuguese->Get("rule"), "n <= 1 ? 'one' : 'other'");
    EXPECT_EQ(table.Find("ar")->Get("native"), "العربية");
}

TEST(PluralRulesFile, RepeatedSectionsOrKeysAreErrors) {
    EXPECT_THROW(PluralRulesFile::ParseText("[en]\nnative = A\n[en]\nnative = B\n"), std::runtime_error);
    EXPECT_THROW(PluralRulesFile::Parse(Rules("rules_dup_key.txt")), std::runtime_error);
    // Codes that differ only in case count as two sections.
    EXPECT_NO_THROW(PluralRulesFile::ParseText("[en]\nnative = A\n[EN]\nnative = B\n"));
}

TEST(PluralRulesFile, UserFileReplacesTheBuiltInTableAsAWhole) {
    LanguageTable table;
    EXPECT_TRUE(WithBuiltIn(Rules("rules_several.txt")).TryLoad(table));
    // Nine is the number of sections in the user file; nothing is merged in.
    EXPECT_EQ(table.Size(), 9u);

    testsupport::TempDir dir;
    LanguageTable builtIn;
    // The directory is new and empty, so the user file does not exist and the built-in table is
    // taken.
    EXPECT_TRUE(WithBuiltIn(dir / "LanguagePluralRules.txt").TryLoad(builtIn));
    EXPECT_EQ(builtIn.Keys(), std::vector<std::string>{"en"});
}

TEST(PluralRulesFile, BrokenUserFileIsLoggedAndTheBuiltInCopyUsed) {
    // Has to be in place before TryLoad, or the message would go to the earlier sink.
    testsupport::ShellLogCapture log;
    LanguageTable table;
    EXPECT_TRUE(WithBuiltIn(Rules("rules_dup_key.txt")).TryLoad(table));
    EXPECT_EQ(table.Keys(), std::vector<std::string>{"en"});
    EXPECT_EQ(log.Count("rules_dup_key.txt"), 1u);

    LanguageTable none;
    // With neither a user file nor a reader, the table must stay empty.
    EXPECT_FALSE(PluralRulesFile("/nonexistent/rules.txt", "Languages/LanguagePluralRules", {}).TryLoad(none));
    EXPECT_TRUE(none.Empty());
}
