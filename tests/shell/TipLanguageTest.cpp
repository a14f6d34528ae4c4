/*
 * Checks that labels driven by TipLanguage and TranslateRichText keep their first text while the
 * shared Localizer has no language, then take translations from it and follow later changes. The
 * fixture writes the plural rules and two language files before clearing the Localizer's engine,
 * and MakeLabel builds a label together with its translator. The tests then step frames so that
 * routines waiting for a language get a chance to run.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/GameObject.h"
#include "engine/TestDriver.h"
#include "shell/Localizer.h"
#include "shell/TipLanguage.h"
#include "shell/TranslateRichText.h"
#include "tests/shell/GameFoldersForTest.h"
#include "ui/Text.h"

using namespace zanvel;

namespace {
// Two languages whose files translate "Song Speed"; the one localiser starts without a language.
class TranslatedLabels : public ::testing::Test {
protected:
    TranslatedLabels() {
        std::filesystem::create_directories(folders.persistent / "languages");
        std::ofstream(folders.persistent / "LanguagePluralRules.txt")
            << "[en]\nnative = English\n[de]\nnative = Deutsch\n";
        std::ofstream(folders.persistent / "languages/en.yaml") << "en:\n  Song Speed: Speed\n";
        std::ofstream(folders.persistent / "languages/de.yaml") << "de:\n  Song Speed: Tempo\n";
        Localizer::Instance().SetEngine(nullptr);
    }
    // The Localizer is one shared instance that outlives the fixture, so a language set here would
    // otherwise carry over into later tests.
    ~TranslatedLabels() override { Localizer::Instance().SetEngine(nullptr); }

    template <class Translator>
    std::pair<Translator*, engine::ui::Text*> MakeLabel(const std::string& key, const std::string& shown) {
        engine::GameObject* object = engine::GameObject::Create("Label");
        // The object stays inactive until its text and key are set, so the translator first
        // becomes active with both in place.
        object->SetActive(false);
        auto* text = object->AddComponent<engine::ui::Text>();
        text->text = shown;
        auto* translator = object->AddComponent<Translator>();
        translator->Key = key;
        object->SetActive(true);
        return {translator, text};
    }

    GameFoldersForTest folders;
    // Declared after the folders, so it is destroyed before them.
    engine::TestDriver driver;
};
}  // namespace

TEST_F(TranslatedLabels, WaitUntilTheFirstLanguageLoadsThenFollowRefreshes) {
    auto [tip, tipText] = MakeLabel<TipLanguage>("", "Song Speed");
    auto [rich, richText] = MakeLabel<TranslateRichText>("Song Speed", "placeholder");
    rich->gameObject()->SetActive(false);
    rich->gameObject()->SetActive(true);  // a second waiting routine
    driver.Step(3);
    EXPECT_EQ(tipText->text, "Song Speed");
    EXPECT_EQ(richText->text, "placeholder");

    Localizer::Instance().SetLanguage("English");
    driver.Step(2);
    EXPECT_EQ(tipText->text, "Speed");
    EXPECT_EQ(richText->text, "Speed");

    // The blank key took the label's first text and keeps it after a language change.
    Localizer::Instance().SetLanguage("Deutsch");
    // No frame is stepped after this language change, so the new text must be in place when
    // Refresh returns.
    tip->Refresh();
    rich->Refresh();
    EXPECT_EQ(tip->Key, "Song Speed");
    EXPECT_EQ(tipText->text, "Tempo");
    EXPECT_EQ(richText->text, "Tempo");
}

TEST_F(TranslatedLabels, RichTextUsesABlankKeyAsItStands) {
    Localizer::Instance().SetLanguage("English");
    auto [rich, richText] = MakeLabel<TranslateRichText>("", "Song Speed");
    driver.Step(1);
    EXPECT_EQ(rich->Key, "");
    EXPECT_EQ(richText->text, "");
}
