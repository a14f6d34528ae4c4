/*
 * Checks choosing a language by its display name, with user files in the persistent folder used
 * ahead of the installed ones. Localizer turns the name into a code through its engine's name
 * table and then loads the texts for that code. The folders are shared by the whole process, so a
 * test that needs user files writes them first and creates or resets the localiser afterwards.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "ShellLogCapture.h"
#include "shell/GameUtils.h"
#include "shell/Localizer.h"
#include "tests/support/TestEnvironment.h"

using namespace zanvel;

namespace {
// A localiser over the installed built-in files and a fresh persistent folder.
class LocalizerTest : public ::testing::Test {
protected:
    LocalizerTest() {
        // WriteUser also writes below languages, and a file stream does not create missing
        // folders; it would fail without a message.
        std::filesystem::create_directories(persistent / "languages");
        GameUtils::SetFolders({data.path(), persistent.path(), persistent.path(), ZANVEL_SOURCE_DIR "/assets"});
    }
    // Members are destroyed after this body, so the shared folders are cleared before the
    // temporary ones go, and later tests do not inherit their paths.
    ~LocalizerTest() override { GameUtils::SetFolders({}); }

    void WriteUser(const std::string& name, const std::string& text) { std::ofstream(persistent / name) << text; }

    testsupport::TempDir data{"data"};
    testsupport::TempDir persistent{"persistent"};
    testsupport::ShellLogCapture log;
};
}  // namespace

TEST_F(LocalizerTest, BuiltInEnglishLoadsByItsNameAndUnknownNamesSelectIt) {
    Localizer localizer;
    EXPECT_FALSE(localizer.IsLoaded());
    EXPECT_FALSE(localizer.CurrentLanguage());
    EXPECT_EQ(localizer.Engine().LanguageCodesByName().Keys(), std::vector<std::string>{"English"});

    localizer.SetLanguage("English");
    EXPECT_TRUE(localizer.IsLoaded());
    // The text equals its key, so the result alone cannot show a hit; the zero count of
    // missing-resource messages below does.
    EXPECT_EQ(localizer.Translate("PRESS START"), "PRESS START");
    EXPECT_EQ(localizer.Engine().CurrentLanguage(), "en");
    EXPECT_EQ(localizer.Translate("Enabled"), "Enabled");
    EXPECT_EQ(log.Count("<Missing i18n Resource>"), 0u);

    localizer.SetLanguage("Klingon");
    // The unknown name is kept as the current language although the engine uses en for it.
    EXPECT_EQ(localizer.CurrentLanguage(), "Klingon");
    EXPECT_EQ(localizer.Engine().CurrentLanguage(), "en");
    EXPECT_TRUE(localizer.IsLoaded());
}

TEST_F(LocalizerTest, SwitchesLanguagesByNameAndUserFilesReplaceTheBuiltInTexts) {
    WriteUser("LanguagePluralRules.txt",
              "[en]\nname = English\nnative = English\n[de]\nname = German\nnative = Deutsch\n");
    WriteUser("languages/de.yaml", "de:\n  Enabled: Aktiviert\n  Disabled: Deaktiviert\n");
    WriteUser("languages/en.yaml", "en:\n  Song Speed: Speed of the song\n");
    Localizer localizer;
    EXPECT_EQ(localizer.Engine().LanguageCodesByName().Keys(), (std::vector<std::string>{"English", "Deutsch"}));

    localizer.SetLanguage("Deutsch");
    EXPECT_EQ(localizer.Translate("Enabled"), "Aktiviert");
    EXPECT_EQ(localizer.Translate("Song Speed"), "Song Speed");
    localizer.SetLanguage("English");
    EXPECT_EQ(localizer.Translate("Song Speed"), "Speed of the song");
    // The user's English file replaces the built-in one as a whole, so Enabled is not found; the
    // key comes back and the miss is logged under en.
    EXPECT_EQ(localizer.Translate("Enabled"), "Enabled");
    EXPECT_EQ(log.Count("<Missing i18n Resource>: Enabled:en"), 1u);
}

TEST_F(LocalizerTest, BrokenUserFilesAreLoggedAndTheBuiltInCopiesUsed) {
    // The repeated native line spoils the rules and the unclosed bracket spoils the texts; each is
    // logged once and replaced by its built-in copy.
    WriteUser("LanguagePluralRules.txt", "[en]\nnative = English\nnative = Twice\n");
    WriteUser("languages/en.yaml", "en: {Enabled: [unclosed\n");
    Localizer localizer;
    EXPECT_EQ(localizer.Engine().LanguageCodesByName().Keys(), std::vector<std::string>{"English"});
    EXPECT_EQ(log.Count("LanguagePluralRules.txt"), 1u);

    // The engine lets a reader's error through to its caller, but here the error ends in the log
    // and the language still loads.
    localizer.SetLanguage("English");
    EXPECT_TRUE(localizer.IsLoaded());
    EXPECT_EQ(localizer.Translate("PRESS START"), "PRESS START");
    EXPECT_EQ(log.Count("en.yaml' cannot be read, using the built-in texts"), 1u);
    EXPECT_EQ(log.Count("<Missing i18n Resource>"), 0u);
}

TEST_F(LocalizerTest, EnabledTextsGoThroughTheOneLocalizer) {
    WriteUser("LanguagePluralRules.txt", "[de]\nnative = Deutsch\n");
    WriteUser("languages/de.yaml", "de:\n  Enabled: Aktiviert\n");
    // Dropping the shared engine makes the next use build one from this test's folders; the reset
    // at the end keeps German out of later tests.
    Localizer::Instance().SetEngine(nullptr);
    Localizer::Instance().SetLanguage("Deutsch");
    EXPECT_EQ(GameUtils::LocalizedEnabled(true), "Aktiviert");
    // The German file has no Disabled, so the key itself comes back.
    EXPECT_EQ(GameUtils::LocalizedEnabled(false), "Disabled");
    Localizer::Instance().SetEngine(nullptr);
}
