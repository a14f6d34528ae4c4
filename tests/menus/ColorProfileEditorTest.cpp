// The colour profile editor's logic: the rows built from the fixed table (headers where the groups
// change, indentation by group depth), the hex check, the contrast rule, HSV round trips, and
// profiles created and deleted in a temporary colours folder, hostile names included.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "StrikeCore/ColorGameSetting.h"
#include "StrikeCore/ColorSettings.h"
#include "StrikeCore/Settings.h"
#include "engine/GameObject.h"
#include "engine/TestDriver.h"
#include "menus/settings/ColorProfileFiles.h"
#include "menus/settings/ColorProfileRows.h"
#include "shell/ColorManager.h"
#include "gameplay/PlayerProfile.h"
#include "menus/settings/ColorProfileEditor.h"
#include "tests/support/PngFile.h"
#include "tests/support/GameSettingsForTest.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/TestEnvironment.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/Text.h"
#include "ui/RectTransform.h"
#include "ui/Selectable.h"
#include "ui/UIInput.h"

namespace menustest {
namespace {

namespace fs = std::filesystem;
using StrikeCore::HexColor;
using namespace zanvel;

// Handed to Build as its text lookup. It returns each key unchanged, so the row texts expected
// below are plain keys.
std::string Same(std::string_view key) { return std::string(key); }

// Indexes into rows count headers and colours alike: two headers, then twelve notes at 2 to 13,
// which puts the next header at 14. A colour row added or moved in the table shifts the indexes
// checked here as well as the totals.
TEST(ColorProfileRows, EveryTableRowFindsItsSettingAndHeadersAppearWhereThePathChanges) {
    StrikeCore::ColorSettings profile;
    profile.SetupSettings("");
    const std::vector<ColorProfileRows::Row> rows = ColorProfileRows::Build(profile, Same);
    std::vector<const ColorProfileRows::Row*> colours, headers;
    // Sorts pointers into rows rather than copies, so rows has to stay unchanged while the two
    // lists are in use.
    for (const auto& row : rows) (row.header ? headers : colours).push_back(&row);
    ASSERT_EQ(colours.size(), 157u) << "one row per colour of the profile";
    // A set of pointers drops repeats, so its size falls below 157 if two rows lead to the same
    // setting object, even when their labels differ.
    std::set<const StrikeCore::ColorGameSetting*> distinct;
    for (const auto* row : colours) distinct.insert(row->setting);
    EXPECT_EQ(distinct.size(), 157u) << "no colour is shown twice";

    EXPECT_EQ(rows[0].text, "Guitar");
    // A header shows its depth by five leading spaces per level in the text itself, while a colour
    // row carries it in indent: 50 for each group part after the first, so two parts give 50 and
    // three give 100.
    EXPECT_EQ(rows[1].text, "     Notes");
    EXPECT_EQ(rows[2].text, "Green Note");
    EXPECT_EQ(rows[2].setting->Name(), "note_green");
    EXPECT_EQ(rows[2].indent, 50.0f) << "two group parts";
    // The star-power rows of the guitar notes: one new header, deeper, after the twelve notes.
    EXPECT_EQ(rows[14].text, "          StarPower");
    EXPECT_EQ(rows[15].text, "Note Starpower Phrase");
    EXPECT_EQ(rows[15].indent, 100.0f) << "three group parts";
    // Back up a level: "Sustains" opens under the still open "Guitar".
    EXPECT_EQ(rows[21].text, "     Sustains");
    EXPECT_EQ(rows[22].indent, 50.0f);
    int topLevel = 0;
    // A header with no leading space is a top-level one, and the comparison adds 1 for it. A group
    // that was closed and opened again would be counted twice and push the total past 4.
    for (const auto* row : headers) topLevel += row->text.front() != ' ';
    EXPECT_EQ(topLevel, 4) << "Guitar, Drums, SixFret and Other each open once";
    EXPECT_EQ(headers.size(), 24u) << "one header per distinct group path";
}

TEST(ColorMath, TheHexCheckTakesExactlySixHexDigitsInEitherCase) {
    struct Case {
        const char* text;
        const char* result;  // null: refused
    };
    // "#ff00a", "gg0000" and "ff 0aa" are six characters long, so they test the digit check and
    // not the length check. "ff00a" and "ff00aa0" hold nothing but hex digits and fail on length
    // alone.
    for (const Case& c : {Case{"ff00aa", "FF00AA"}, Case{"FF00AA", "FF00AA"}, Case{"0a1B2c", "0A1B2C"}, Case{"ff00a", nullptr},
                          Case{"ff00aa0", nullptr}, Case{"#ff00a", nullptr}, Case{"gg0000", nullptr}, Case{"", nullptr},
                          Case{"ff 0aa", nullptr}}) {
        const auto checked = ColorMath::CheckHex(c.text);
        if (c.result) {
            // Has to be an ASSERT, because the next line dereferences the result.
            ASSERT_TRUE(checked) << c.text;
            EXPECT_EQ(*checked, c.result);
        } else {
            EXPECT_FALSE(checked) << c.text;
        }
    }
}

TEST(ColorMath, TextIsBlackOverLightColoursAndWhiteOverDarkOnes) {
    // Luma runs from 0 to 1 with the usual 0.299, 0.587 and 0.114 weights for red, green and blue:
    // yellow is 0.299 + 0.587 = 0.886. The cases place the switch to black text somewhere between
    // 0.299 and 0.886 without fixing the exact limit.
    EXPECT_NEAR(ColorMath::Luma({255, 255, 0}), 0.886f, 0.001f);
    EXPECT_TRUE(ColorMath::BlackOver({255, 255, 0})) << "pure yellow";
    EXPECT_NEAR(ColorMath::Luma({255, 0, 0}), 0.299f, 0.001f);
    EXPECT_FALSE(ColorMath::BlackOver({255, 0, 0})) << "pure red";
    EXPECT_TRUE(ColorMath::BlackOver({255, 255, 255}));
    EXPECT_FALSE(ColorMath::BlackOver({0, 0, 0}));
}

TEST(ColorMath, HsvRoundTripsKeepTheColour) {
    // Black, white and the grey have equal channels and so no hue of their own. ToHsv must still
    // return something that FromHsv turns back into exactly the same colour, without dividing by
    // the zero difference between channels.
    for (const HexColor color : {HexColor{255, 0, 170}, HexColor{0, 0, 0}, HexColor{255, 255, 255}, HexColor{12, 200, 99},
                                 HexColor{128, 128, 128}, HexColor{1, 2, 3}, HexColor{250, 120, 7}}) {
        EXPECT_EQ(ColorMath::FromHsv(ColorMath::ToHsv(color)), color) << ColorMath::HexDigits(color);
    }
    // Through the panel's sliders, which hold whole numbers 0 to 255: the hue then moves in steps
    // of 1/255 of the colour wheel, which is at most three levels of a channel.
    for (const HexColor color : {HexColor{255, 0, 0}, HexColor{0, 255, 255}, HexColor{255, 255, 0}, HexColor{12, 200, 99}}) {
        // Rounding moves the hue by at most half a step, and one turn of the hue crosses six ramps
        // of 255 levels, so the error is at most 0.5 / 255 * 6 * 255 = 3. Yellow reaches that: its
        // hue of 1/6 is 42.5 steps, and either neighbour leaves one channel at 252.
        const glm::vec3 hsv = ColorMath::ToHsv(color) * 255.0f;
        const HexColor back = ColorMath::FromHsv(glm::round(hsv) / 255.0f);
        EXPECT_NEAR(back.Red, color.Red, 3) << ColorMath::HexDigits(color);
        EXPECT_NEAR(back.Green, color.Green, 3) << ColorMath::HexDigits(color);
        EXPECT_NEAR(back.Blue, color.Blue, 3) << ColorMath::HexDigits(color);
    }
    EXPECT_EQ(ColorMath::FromHsv({0.0f, 1.0f, 1.0f}), (HexColor{255, 0, 0}));
    // A hue slider at its far right end gives exactly 1, which has to land on the same red as 0.
    EXPECT_EQ(ColorMath::FromHsv({1.0f, 1.0f, 1.0f}), (HexColor{255, 0, 0})) << "the hue wraps at 1";
    EXPECT_EQ(ColorMath::FromHsv({1.0f / 3.0f, 1.0f, 1.0f}), (HexColor{0, 255, 0}));
}

// Runs the profile functions on real files below a temporary root. driver_ is declared first, so
// it exists before the constructor body creates a game object and is destroyed after root_ and the
// destructor body, which still reads colors_.
class ColorProfileFilesTest : public ::testing::Test {
protected:
    ColorProfileFilesTest() {
        colors_ = engine::GameObject::Create("colors")->AddComponent<ColorManager>();
        colors_->LoadProfiles(root_.path() / "Custom");
    }
    ~ColorProfileFilesTest() override {
        // The settings caches are reached through static calls and keyed by profile name, so they
        // can outlast the fixture. Dropping them keeps a "Neon" from one test from being found by
        // the next.
        for (const std::string& name : colors_->ProfileNames) StrikeCore::Settings::DeleteFullFileCache(ColorManager::ConfigPrefix + name);
    }
    fs::path Folder() const { return root_.path() / "Custom" / "Colors"; }
    // Every file below the temporary root but outside the colour profiles folder.
    std::set<fs::path> FilesOutside() const {
        std::set<fs::path> found;
        for (const auto& entry : fs::recursive_directory_iterator(root_.path())) {
            // Compares the direct parent only, so a file in a subfolder of Colors counts as
            // outside too. Both paths are built from root_.path(), which lets a plain comparison
            // match.
            if (entry.is_regular_file() && entry.path().parent_path() != Folder()) found.insert(entry.path());
        }
        return found;
    }

    engine::TestDriver driver_;
    testsupport::TempDir root_{"colours"};
    ColorManager* colors_ = nullptr;
};

TEST_F(ColorProfileFilesTest, ANewProfileIsListedItsFileWrittenAndItsColoursStoredThere) {
    ASSERT_EQ(ColorProfileFiles::Create(*colors_, "Neon"), ColorProfileFiles::CreateResult::Created);
    EXPECT_GE(colors_->IndexOfProfile("Neon"), 0);
    const auto neon = colors_->GetProfile("Neon");
    ASSERT_TRUE(neon && neon->isInitialized);
    // Stays null if no setting has that name, which the ASSERT_NE below catches before green is
    // used.
    StrikeCore::ColorGameSetting* green = nullptr;
    neon->ForEachSetting([&](const std::string&, StrikeCore::ColorGameSetting& s) {
        if (s.Name() == "note_green") green = &s;
    });
    ASSERT_NE(green, nullptr);
    green->SetCurrentValue(HexColor::FromHexString("#FF00AA"));
    // The new value is set in memory first. The commit comes before the file is read, so the text
    // searched below includes it.
    StrikeCore::Settings::Commit(true);
    ASSERT_TRUE(fs::exists(Folder() / "Neon.ini"));
    std::ifstream file(Folder() / "Neon.ini");
    // The extra parentheses around the first iterator keep the line from being parsed as a
    // function declaration.
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("#FF00AA"), std::string::npos) << "the colour change is in the file";

    EXPECT_EQ(ColorProfileFiles::Create(*colors_, "Neon"), ColorProfileFiles::CreateResult::Exists);
    // The built-in profile's name counts as taken, so the answer is Exists and not InvalidName.
    EXPECT_EQ(ColorProfileFiles::Create(*colors_, "DefaultColors"), ColorProfileFiles::CreateResult::Exists);
}

TEST_F(ColorProfileFilesTest, HostileNamesAreRefusedAndNothingIsWrittenOutsideTheFolder) {
    const std::set<fs::path> before = FilesOutside();
    // Besides separators and dots, the list covers blanks, a leading space, a line break, and a
    // first character that is a dash or digit, though both are accepted later in a name, as
    // "Neon_2-b" shows. "Random" is made of letters only and is still refused, so it is reserved.
    for (const char* name : {"../escape", "..", "a/b", "/tmp/zanvel-colour-escape", "x\\..\\y", "", "   ", " Neon", "Neon.ini/..",
                             "-dash", "1abc", "Random", "a\nb", "N\xC3\xA9on/x"}) {
        EXPECT_EQ(ColorProfileFiles::Create(*colors_, name), ColorProfileFiles::CreateResult::InvalidName) << '"' << name << '"';
    }
    // Commits before comparing, so that a file that would only be written at the next commit shows
    // up as well.
    StrikeCore::Settings::Commit(true);
    EXPECT_EQ(FilesOutside(), before) << "no file appeared outside the colour profiles folder";
    // Needs its own check: joining a folder with an absolute path yields the absolute path alone,
    // and FilesOutside looks only below the temporary root.
    EXPECT_FALSE(fs::exists("/tmp/zanvel-colour-escape.ini"));
    EXPECT_EQ(colors_->ProfileNames, std::vector<std::string>{"DefaultColors"});
    EXPECT_EQ(ColorProfileFiles::Create(*colors_, "Neon_2-b"), ColorProfileFiles::CreateResult::Created) << "letters, digits, _ and -";
}

TEST_F(ColorProfileFilesTest, DeletingRemovesTheFileAndTheListingButNeverTheDefault) {
    ASSERT_EQ(ColorProfileFiles::Create(*colors_, "Neon"), ColorProfileFiles::CreateResult::Created);
    StrikeCore::Settings::Commit(true);
    ASSERT_TRUE(fs::exists(Folder() / "Neon.ini"));
    EXPECT_TRUE(ColorProfileFiles::Delete(*colors_, "Neon"));
    EXPECT_FALSE(fs::exists(Folder() / "Neon.ini"));
    EXPECT_EQ(colors_->IndexOfProfile("Neon"), -1);
    // Deleting the file is not enough: settings still held in memory for Neon would bring it back
    // at the next commit.
    StrikeCore::Settings::Commit(true);
    EXPECT_FALSE(fs::exists(Folder() / "Neon.ini")) << "a later commit does not write it back";

    EXPECT_FALSE(ColorProfileFiles::Delete(*colors_, "DefaultColors"));
    EXPECT_TRUE(fs::exists(Folder() / "DefaultColors.ini"));
    EXPECT_FALSE(ColorProfileFiles::Delete(*colors_, "../DefaultColors")) << "not a listed name";
}

// The editor on screen, worked with the mouse: a typed colour is stored and drawn in its row's
// swatch, five digits are taken back when the field is left, reset restores the default, and the
// default profile cannot be edited.
class ColorProfileEditorScreen : public ::testing::Test {
protected:
    // The height of 720 is repeated in CentreOf, so the two must change together.
    ColorProfileEditorScreen() : driver_(engine::TestDriverOptions{.window = true, .width = 1280, .height = 720}) {
        testsupport::RegisterGameSettingsOnce();
        colors_ = engine::GameObject::Create("colors")->AddComponent<ColorManager>();
        colors_->LoadProfiles(root_.path() / "Custom");
        profile_ = std::make_shared<PlayerProfile>(-1, "");
        // The input state is static. Resetting it here and in the destructor keeps focus or a held
        // button from passing between tests.
        engine::ui::UIInput::Reset();
    }
    ~ColorProfileEditorScreen() override {
        for (const std::string& name : colors_->ProfileNames) StrikeCore::Settings::DeleteFullFileCache(ColorManager::ConfigPrefix + name);
        engine::ui::UIInput::Reset();
    }
    // The centre of a UI element in window pixels (top-left origin).
    glm::vec2 CentreOf(const engine::ui::RectTransform& rect) const {
        const auto corners = rect.GetCanvasCorners();
        const float scale = rect.canvas()->scaleFactor();
        // Corners 0 and 2 lie diagonally opposite, so their mean is the centre, and the scale
        // turns canvas units into pixels. Canvas y grows upwards, hence the flip below: at a scale
        // of 2/3, a centre of (960, 810) becomes (640, 540) and then (640, 180).
        const glm::vec2 centre = (corners[0] + corners[2]) / 2.0f * scale;
        return {centre.x, 720.0f - centre.y};
    }
    // Move, press and release each get a frame of their own, so the interface sees them as
    // separate changes. The click goes to a position without asking whether the target is
    // interactable, which lets a test click a disabled button.
    void Click(const engine::ui::Selectable& target) {
        engine::ui::UIInput::InjectPointerMove(CentreOf(*target.rectTransform()));
        driver_.Step();
        engine::ui::UIInput::InjectPointerButton(true);
        driver_.Step();
        engine::ui::UIInput::InjectPointerButton(false);
        driver_.Step();
    }
    engine::CapturedFrame Picture(const std::string& name) {
        // Two frames let the latest change be laid out and drawn before the capture. The PNG is
        // there to look at; tests check only the returned frame.
        driver_.Step(2);
        engine::CapturedFrame frame = driver_.Screenshot();
        testsupport::WritePngFile(frame, fs::path(ZANVEL_BINARY_DIR) / ("color-editor-" + name + ".png"));
        return frame;
    }

    engine::TestDriver driver_;
    testsupport::TempDir root_{"colour-editor"};
    ColorManager* colors_ = nullptr;
    std::shared_ptr<PlayerProfile> profile_;
};

TEST_F(ColorProfileEditorScreen, ARowTakesTypedDigitsRevertsAShortOneAndResetsToItsDefault) {
    ASSERT_EQ(ColorProfileFiles::Create(*colors_, "Neon"), ColorProfileFiles::CreateResult::Created);
    profile_->colorProfileName.SetCurrentValue("Neon");
    ColorProfileEditor* editor = ColorProfileEditor::OpenForProfile(*profile_, colors_);
    driver_.Step(2);
    EXPECT_TRUE(ColorProfileEditor::IsEditorOpen());
    ASSERT_EQ(editor->SelectedName(), "Neon");
    ASSERT_EQ(editor->rows.size(), 157u);
    // The editor's rows hold colours without headers, so note_green is at 0 here but at 2 in the
    // list from ColorProfileRows::Build.
    ColorProfileEditor::ColorRow& green = editor->rows[0];
    ASSERT_EQ(green.setting->Name(), "note_green");
    const HexColor preset = green.setting->DefaultValue();

    Click(*green.hexInput);
    ASSERT_EQ(engine::ui::UIInput::focusedField(), green.hexInput);
    // With the old digits selected, the typed ones replace them instead of being added to them.
    // The closing \r submits the field.
    green.hexInput->SelectAll();
    engine::ui::UIInput::InjectCharacters(U"ff00aa\r");
    driver_.Step();
    EXPECT_EQ(green.setting->CurrentValue(), HexColor::FromHexString("#FF00AA")) << "stored as #FF00AA";
    EXPECT_EQ(green.hexInput->text(), "FF00AA");
    const engine::CapturedFrame frame = Picture("typed");
    const glm::vec2 swatch = CentreOf(*green.swatch->rectTransform());
    testsupport::ExpectColor(frame, static_cast<int>(swatch.x), static_cast<int>(swatch.y), {255, 0, 170}, 6);

    Click(*green.hexInput);
    green.hexInput->SelectAll();
    engine::ui::UIInput::InjectCharacters(U"12345");
    driver_.Step();
    // No \r was typed this time, so leaving the field is what triggers the check and puts the old
    // text back.
    green.hexInput->DeactivateInputField();
    EXPECT_EQ(green.hexInput->text(), "FF00AA") << "five digits give back the last valid value";
    EXPECT_EQ(green.setting->CurrentValue(), HexColor::FromHexString("#FF00AA"));

    Click(*green.reset);
    EXPECT_EQ(green.setting->CurrentValue(), preset);
    EXPECT_EQ(green.hexInput->text(), ColorMath::HexDigits(preset));

    Click(*green.edit);
    ASSERT_TRUE(editor->colorPanel->activeSelf());
    Picture("panel");
    // Value 0 gives black for any hue and saturation, so the expected digits do not depend on
    // where the other two sliders stand.
    editor->sliders[2]->SetValue(0);  // value 0: black
    EXPECT_EQ(editor->hexInput->text(), "000000");
    // Until this call the test has seen the new colour only in the panel's own hex field; applying
    // it is what stores it in the row's setting.
    editor->ApplyPanel();
    EXPECT_EQ(green.setting->CurrentValue(), (HexColor{0, 0, 0}));
    Picture("panel-applied");

    editor->Done();
    EXPECT_FALSE(ColorProfileEditor::IsEditorOpen());
    EXPECT_EQ(profile_->colorProfileName.CurrentValue(), "Neon");
    EXPECT_EQ(profile_->colorSettings, colors_->GetProfile("Neon"));
}

TEST_F(ColorProfileEditorScreen, TheDefaultProfileIsReadOnlyAndANewProfileIsCreatedFromTheNameField) {
    profile_->colorProfileName.SetCurrentValue("DefaultColors");
    ColorProfileEditor* editor = ColorProfileEditor::OpenForProfile(*profile_, colors_);
    driver_.Step(2);
    Picture("default");
    ColorProfileEditor::ColorRow& row = editor->rows[3];
    EXPECT_FALSE(row.hexInput->interactable);
    EXPECT_FALSE(row.reset->interactable);
    EXPECT_FALSE(editor->deleteButton->interactable);
    EXPECT_FLOAT_EQ(row.label->color.a, 0.2f);
    const HexColor before = row.setting->CurrentValue();
    Click(*row.reset);
    EXPECT_EQ(row.setting->CurrentValue(), before);

    Click(*editor->newProfileNameInput);
    engine::ui::UIInput::InjectCharacters(U"../Evil");
    driver_.Step();
    EXPECT_EQ(editor->newProfileNameInput->text(), "Evil") << "the field takes no dots or slashes";
    // Calls the function directly, past the field's character filter, so the name check behind it
    // is tested by itself.
    editor->CreateProfile("../Evil");
    EXPECT_EQ(colors_->IndexOfProfile("../Evil"), -1) << "nor does a pasted name";
    EXPECT_FALSE(editor->message->text.empty()) << "the refusal is said";
    // "Evil" is still in the field, and without clearing it the next name would be typed onto it.
    editor->newProfileNameInput->SetText("");
    Click(*editor->newProfileNameInput);
    engine::ui::UIInput::InjectCharacters(U"Stage\r");
    driver_.Step();
    EXPECT_EQ(editor->SelectedName(), "Stage") << "the new profile is shown";
    EXPECT_TRUE(editor->newProfileNameInput->text().empty());
    EXPECT_TRUE(editor->deleteButton->interactable);
    // The deleted profile was the selected one, so the editor has to fall back to a profile that
    // still exists.
    Click(*editor->deleteButton);
    EXPECT_EQ(editor->SelectedName(), "DefaultColors");
    EXPECT_EQ(colors_->IndexOfProfile("Stage"), -1);
    editor->Done();
}

}  // namespace
}  // namespace menustest
