#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "StrikeCore/BinaryReader.h"
#include "StrikeCore/BinaryWriter.h"
#include "StrikeCore/ColorSettings.h"
#include "StrikeCore/INIParser.h"
#include "StrikeCore/Settings.h"
#include "tests/support/TestEnvironment.h"

using namespace StrikeCore;
namespace fs = std::filesystem;

namespace {

struct ProfileFile {
    explicit ProfileFile(const std::string& config) : config(config) {
        Settings::RegisterConfigFileName(config, dir / "colors.ini");
    }
    ~ProfileFile() { Settings::DeleteFullFileCache(config); }
    testsupport::TempDir dir{"colors"};
    std::string config;
};

std::vector<std::uint8_t> Block(ColorSettings& colors) {
    BinaryWriter writer;
    colors.WriteBinaryRemote(writer);
    return writer.Take();
}

}  // namespace

TEST(ColorSettings, LoadingAnEmptyFileWritesAll157Defaults) {
    ProfileFile file("GameColors_empty");
    { std::ofstream(file.dir / "colors.ini") << "[guitar]\nNote_Green = #123456\nnote_red = #12ABC\n"; }
    ColorSettings colors;
    colors.SetupSettings(file.config);
    Settings::Load(file.config);

    EXPECT_EQ(colors.guitarNoteGreen->CurrentValue(), (HexColor{0x12, 0x34, 0x56}));  // keys are read lower-cased
    EXPECT_EQ(colors.guitarNoteRed->CurrentValue(), (HexColor{0xFF, 0, 0}));  // a bad value reads as the preset
    EXPECT_FALSE(colors.guitarNoteRed->IsChanged());

    INIParser ini;
    ini.Open(file.dir / "colors.ini");
    int count = 0;
    std::set<std::string> sections;
    colors.ForEachSetting([&](const std::string& section, ColorGameSetting& setting) {
        ++count;
        sections.insert(section);
        EXPECT_TRUE(ini.IsKeyExists(section, setting.Name())) << setting.Name();
    });
    EXPECT_EQ(count, 157);
    EXPECT_EQ(sections, (std::set<std::string>{"sixfret", "guitar", "drums", "other"}));
    EXPECT_EQ(ini.ReadValue("guitar", "note_blue", ""), "#0089FF");
    EXPECT_EQ(ini.ReadValue("sixfret", "sf_note_black_left", ""), "#3F3F3F");
    EXPECT_EQ(ini.ReadValue("drums", "note_kick", ""), "#FF4600");
    EXPECT_EQ(ini.ReadValue("other", "combo_four", ""), "#874E9E");
    EXPECT_EQ(ini.ReadValue("guitar", "note_red", ""), "#12ABC");  // kept until the colour changes
    ini.Close();
}

TEST(ColorSettings, OnlineBlockHasItsOwnOrderAndRoundTrips) {
    ColorSettings colors;
    colors.SetupSettings("");
    const std::vector<std::uint8_t> defaults = Block(colors);
    ASSERT_EQ(defaults.size(), 468u);
    EXPECT_EQ(std::vector<std::uint8_t>(defaults.begin(), defaults.begin() + 3), (std::vector<std::uint8_t>{0x3F, 0x3F, 0x3F}));
    EXPECT_EQ(std::vector<std::uint8_t>(defaults.end() - 3, defaults.end()), (std::vector<std::uint8_t>{0xFF, 0xFF, 0xFF}));
    // Drum toms travel red, yellow, blue, green at positions 80 to 83.
    const auto at = [&](int position) { return HexColor(std::span(defaults).subspan((position - 1) * 3, 3)); };
    EXPECT_EQ(at(80), colors.drumNoteTomRed->DefaultValue());
    EXPECT_EQ(at(83), colors.drumNoteTomGreen->DefaultValue());
    BinaryWriter fallback;
    ColorSettings::WriteDefaultBinaryRemote(fallback);
    EXPECT_EQ(fallback.Data(), defaults);

    // Every colour distinct, so a swapped position shows.
    std::vector<std::uint8_t> block(468);
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<std::uint8_t>(i * 7 + i / 3);
    ColorSettings received;
    received.SetupSettings("");
    BinaryReader reader(block);
    received.ReadBinaryRemote(reader);
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(received.drumsNoteKickOverlaySpPhrase->CurrentValue(), (HexColor{0x00, 0xD7, 0xD7}));
    EXPECT_TRUE(received.guitarNoteGreen->IsChanged());
    EXPECT_EQ(Block(received), block);
    EXPECT_FALSE(received.guitarNoteGreen->IsChanged());  // sending marks the colours saved
}

TEST(ColorSettings, ShortBlockAndMissingSetupAreErrors) {
    ColorSettings colors;
    BinaryWriter writer;
    EXPECT_THROW(colors.WriteBinaryRemote(writer), std::logic_error);
    colors.SetupSettings("");
    colors.SetupSettings("");  // a second set-up keeps the first set of settings
    ColorGameSetting* first = colors.guitarNoteGreen.get();
    colors.SetupSettings("other");
    EXPECT_EQ(colors.guitarNoteGreen.get(), first);

    const std::vector<std::uint8_t> block(100, 0x11);
    BinaryReader reader(block);
    EXPECT_THROW(colors.ReadBinaryRemote(reader), BinaryFormatError);
    EXPECT_EQ(colors.sixFretGuitarNoteBlackLeft->CurrentValue(), (HexColor{0x11, 0x11, 0x11}));  // read so far stays
    EXPECT_EQ(colors.comboSpActiveGlow->CurrentValue(), (HexColor{0xFF, 0xFF, 0xFF}));
}
