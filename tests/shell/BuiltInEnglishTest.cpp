// The built-in English language file holds every key the game translates: the literal keys of the code
// and the keys of the tables that name instruments, difficulties, modifiers, scan stages and search fields.
#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include <filesystem>
#include <fstream>
#include <cctype>
#include <set>
#include <sstream>
#include <string>

#include "Song/SongScan.h"
#include "Song/SongSearch.h"
#include "StrikeCore/Instrument.h"
#include "StrikeCore/Modifier.h"
#include "gameplay/PlayerProfile.h"
#include "gameplay/ProfileServices.h"
#include "shell/Localizer.h"
#include "tests/shell/GameFoldersForTest.h"

namespace zanvel {
namespace {

namespace fs = std::filesystem;

// Only the keys under the top-level "en" node are collected; the texts are not looked at. A file
// that cannot be loaded throws, which fails the test.
std::set<std::string> BuiltInEnglishKeys() {
    const YAML::Node file = YAML::LoadFile(std::string(ZANVEL_SOURCE_DIR) + "/assets/Languages/en.yaml");
    std::set<std::string> keys;
    for (const auto& entry : file["en"]) keys.insert(entry.first.as<std::string>());
    return keys;
}

// The string literals that stand first in the calls Translate("..."), TranslatePlural("...") and
// translate("...") of one source text.
void CollectLiteralKeys(const std::string& source, std::set<std::string>& keys) {
    // The search is case-sensitive, so the lower-case form needs its own entry. "Translate(" does
    // not match inside "TranslatePlural(", because the bracket is part of the search text.
    for (const std::string call : {"Translate(\"", "TranslatePlural(\"", "translate(\""}) {
        for (std::size_t at = source.find(call); at != std::string::npos; at = source.find(call, at + 1)) {
            // Skips longer names that merely end in the searched word: in "Retranslate(" the
            // character before the match is a letter. A dot, an arrow or a space before the match
            // lets it count.
            const bool partOfName = at > 0 && (std::isalnum(static_cast<unsigned char>(source[at - 1])) || source[at - 1] == '_');
            if (partOfName) continue;
            std::string key;
            // Starts right behind the opening quote, which belongs to the search text, and stops
            // at the closing one.
            for (std::size_t i = at + call.size(); i < source.size() && source[i] != '"'; ++i) {
                // Steps over the backslash, so an escaped quote joins the key and does not end it.
                if (source[i] == '\\' && i + 1 < source.size()) ++i;
                key += source[i];
            }
            keys.insert(key);
        }
    }
}

// Every literal first argument of a Translate call in the game's sources.
std::set<std::string> LiteralKeysOfTheCode() {
    std::set<std::string> keys;
    for (const char* folder : {"shell", "menus", "gameplay", "highway", "services", "Scripts", "online", "app", "charts"}) {
        const fs::path root = fs::path(ZANVEL_SOURCE_DIR) / folder;
        // The directory iterator would throw on a folder that does not exist.
        if (!fs::is_directory(root)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            const std::string extension = entry.path().extension().string();
            if (extension != ".cpp" && extension != ".h") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            CollectLiteralKeys(text.str(), keys);
        }
    }
    return keys;
}

// The profile texts' keys, as the profile code asks for them.
class RecordingServices : public ProfileServices {
public:
    // Notes the key and returns it unchanged, so the profile code still gets a usable text.
    std::string Translate(const std::string& key) const override {
        keys.insert(key);
        return key;
    }
    // Mutable because Translate is const in the interface but has to record here.
    mutable std::set<std::string> keys;
};

TEST(BuiltInEnglish, HoldsEveryKeyTheCodeTranslates) {
    const std::set<std::string> english = BuiltInEnglishKeys();
    std::set<std::string> used = LiteralKeysOfTheCode();
    EXPECT_TRUE(used.contains("PRESS START")) << "the scan of the sources found nothing";
    // The scan sees only literals that follow the opening bracket directly, so these two are added
    // by hand.
    used.insert({"Enabled", "Disabled"});
    for (std::string_view caption : SongScan::StageCaptions) used.emplace(caption);
    // Asks for the stage one past the end of the table, so that the text given outside the table
    // needs an entry too.
    used.emplace(SongScan::StageCaption(static_cast<ScanStage>(SongScan::StageCaptions.size())));
    for (std::string_view field : SongSearch::FieldNames) used.emplace(field);

    // The calls below are made for their side effect: the profile code asks the installed services
    // for its texts, and the returned descriptions are dropped.
    auto recorder = std::make_shared<RecordingServices>();
    ProfileServices::Install(recorder);
    for (int instrument = 0; instrument <= static_cast<int>(StrikeCore::Instrument::GHLGuitarCoop); ++instrument) {
        for (int difficulty = 0; difficulty <= 3; ++difficulty)
            PlayerProfile::DescribeDifficultyInstrument(static_cast<StrikeCore::Instrument>(instrument),
                                                        static_cast<StrikeCore::Difficulty>(difficulty));
        // Tries each of the 32 bits alone, from 1 to 2^31, so a modifier added on a free bit is
        // covered without a change here.
        for (int bit = 0; bit < 32; ++bit)
            PlayerProfile::DescribeModifiers(static_cast<StrikeCore::Modifier>(1u << bit),
                                             static_cast<StrikeCore::Instrument>(instrument));
        // None has no bit set, so the loop over the bits cannot reach it.
        PlayerProfile::DescribeModifiers(StrikeCore::Modifier::None, static_cast<StrikeCore::Instrument>(instrument));
    }
    PlayerProfile profile(-1, "");
    for (int type = 0; type <= 3; ++type) {
        profile.controllerType.SetCurrentValue(type);
        profile.ControllerTypeName();
    }
    // The services are shared by the whole process and must not stay installed for later tests.
    // The local pointer keeps the recorder alive for the next line.
    ProfileServices::Install(nullptr);
    used.insert(recorder->keys.begin(), recorder->keys.end());

    // EXPECT and not ASSERT, so that one run lists all the missing keys.
    for (const std::string& key : used) EXPECT_TRUE(english.contains(key)) << "en.yaml lacks \"" << key << "\"";
}

TEST(BuiltInEnglish, TranslatesWithoutAMissingResourceWarning) {
    // Has to exist before the localizer, since it points the assets folder at the source tree that
    // holds the language files.
    GameFoldersForTest folders;
    EngineLogRecorder log;
    Localizer localizer;
    localizer.SetLanguage("English");
    EXPECT_EQ(localizer.Translate("nomodifiers"), "No Modifiers");
    // The English text of a scan stage is the same as its key.
    for (std::string_view caption : SongScan::StageCaptions) EXPECT_EQ(localizer.Translate(caption), caption);
    EXPECT_EQ(CountMessages(log, "<Missing i18n Resource>"), 0u);
}

}  // namespace
}  // namespace zanvel
