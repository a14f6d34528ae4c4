// The Video and Gameplay settings pages driven with synthetic input: the display and resolution lists
// from a fake display provider, the value labels, the background choices with their thumbnails, and
// the page's actions.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "StrikeCore/GameSetting.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "highway/TexturePreview.h"
#include "highway/ThumbnailCache.h"
#include "menus/ConfirmationMenu.h"
#include "menus/MenuSkin.h"
#include "menus/settings/GameplaySettingsMenu.h"
#include "menus/settings/SettingsPageBuilder.h"
#include "menus/settings/VideoSettingsMenu.h"
#include "render/PngWriter.h"
#include "shell/GameSettings.h"
#include "tests/menus/MenuFixture.h"
#include "tests/support/GameSettingsForTest.h"
#include "ui/Canvas.h"
#include "ui/Image.h"

namespace menustest {
namespace {

namespace fs = std::filesystem;
using zanvel::GameSettings;
using engine::DisplayInfo;
using engine::Resolution;

// Input numbers handed to Tap. While a row is being edited, UpAction goes to the next entry of its
// list and DownAction to the one before.
constexpr int Confirm = 0, UpAction = 5, DownAction = 14;

// Answers for the machine's displays so that the tests do not depend on real hardware. A move
// succeeds at once and changes what WindowDisplay reports next, and moves keeps every request in
// order.
class FakeDisplays final : public engine::DisplayProvider {
public:
    std::vector<DisplayInfo> Displays() override { return displays; }
    int WindowDisplay() override { return window; }
    std::vector<Resolution> Resolutions() override { return modes; }
    bool MoveWindowToDisplay(int index) override {
        moves.push_back(index);
        window = index;
        return true;
    }

    // Neither display can hold 2560x1440 or 1920x1200, which the resolution test relies on. The
    // window starts on index 1, so a move to the first display is a visible change.
    std::vector<DisplayInfo> displays{{0, "Left", 1920, 1080, 60, 0, 0, 1920, 1040}, {1, "Right", 1280, 1024, 75, 1920, 0, 1280, 1024}};
    std::vector<Resolution> modes;
    int window = 1;
    std::vector<int> moves;
};

// The settings and the display provider belong to the whole program, not to a test. The
// constructor prepares them before any page is built, and the destructor puts them back for the
// next test.
class SettingsPageTest : public MenuFixture {
protected:
    SettingsPageTest() {
        testsupport::RegisterGameSettingsOnce();
        engine::DisplayProvider::Install(&displays);
        Join(0);
        canvas = zanvel::CreateMenuCanvas("Canvas");
    }
    // The provider is a plain pointer to the displays member, so it is taken out before that
    // member is destroyed. Rows without a setting, which have nothing to reset, are skipped.
    ~SettingsPageTest() override {
        engine::DisplayProvider::Install(nullptr);
        for (const auto* rows : {&zanvel::VideoSettingsMenu::Rows(), &zanvel::GameplaySettingsMenu::Rows()})
            for (const zanvel::SettingRow& row : *rows)
                if (row.Setting()) row.Setting()->Reset();
        // An open Gameplay page lowers these two limits to fit its lists, for example to 1 for two
        // images. They are raised again so that the next test does not start under them.
        GameSettings::backgroundImage->SetMaxValue(INT32_MAX);
        GameSettings::backgroundVideo->SetMaxValue(INT32_MAX);
    }

    // The page is built first, then switched on and given one frame, so the caller gets it
    // running. Page has to be the type whose Rows the plan names.
    template <class Page>
    Page& Open(const zanvel::SettingsPagePlan& plan) {
        Page* page = zanvel::BuildSettingsPage<Page>(canvas->transform(), plan);
        page->gameObject()->SetActive(true);
        driver.Step();
        return *page;
    }
    void Press(int input) {
        Tap(input);
        driver.Step();
    }
    // Finds the row by its text, so tests do not depend on row positions. ASSERT_NE leaves only
    // this helper when the option is missing; the calling test carries on.
    static void Select(zanvel::BaseMenu& page, const std::string& option) {
        const auto found = std::find(page.menuStrings.begin(), page.menuStrings.end(), option);
        ASSERT_NE(found, page.menuStrings.end()) << option;
        page.SetSelection(static_cast<int>(found - page.menuStrings.begin()), true);
    }

    FakeDisplays displays;
    engine::ui::Canvas* canvas = nullptr;
};

class VideoPageTest : public SettingsPageTest {
protected:
    // The order of the options is not the order of the labels. valueLabels holds resolution at 1,
    // full screen at 2, multisampling at 3, menu background at 4 and display at 5, while the frame
    // rate is sliderValueLabels[0].
    zanvel::VideoSettingsMenu& OpenVideo() {
        return Open<zanvel::VideoSettingsMenu>({.name = "Video", .title = "Video",
                                                .options = {"Display", "Resolution", "Fullscreen", "Framerate", "MSAA Level",
                                                            "Menu Backgrounds"},
                                                .rows = &zanvel::VideoSettingsMenu::Rows()});
    }
};

// A size is kept if at least one display holds it, and its first appearance wins: 1920x1080 stays
// at 60, and the later 144 and second 60 are dropped. 1920x1200 is too tall for the left display
// and too wide for the right. The order of the modes is kept.
TEST_F(VideoPageTest, ResolutionsFitSomeDisplayAndEachSizeIsOfferedOnce) {
    displays.modes = {{2560, 1440, 60}, {1920, 1080, 60}, {1920, 1080, 144}, {1280, 1024, 75},
                      {1280, 720, 60},  {1920, 1080, 60}, {1920, 1200, 60}, {0, 0, 0}};
    const std::vector<Resolution> offered = zanvel::VideoSettingsMenu::OfferedResolutions(displays.modes, displays.displays);
    const std::vector<Resolution> expected{{1920, 1080, 60}, {1280, 1024, 75}, {1280, 720, 60}};
    EXPECT_EQ(offered, expected) << "sizes larger than every display and empty modes are left out; other refresh rates are not repeated";
    // With no display there is nothing a size could fit, so nothing is offered.
    EXPECT_TRUE(zanvel::VideoSettingsMenu::OfferedResolutions(displays.modes, {}).empty());

    zanvel::VideoSettingsMenu& page = OpenVideo();
    EXPECT_EQ(page.resolutions, expected);
    EXPECT_EQ(page.selectedResolution, 0) << "the window's size (1920x1080 headless)";
    EXPECT_EQ(page.valueLabels[1]->text, "1920x1080");
    // selectedDisplay counts from 0 while the label counts from 1, so index 1 reads "Right (2)".
    EXPECT_EQ(page.selectedDisplay, 1) << "the display the window is on";
    EXPECT_EQ(page.valueLabels[5]->text, "Right (2)");
}

// The resolution goes from index 0 to 1, 2 and 2 again, then back to 1, which is 1280x1024. The
// first Confirm starts the edit and the second applies it.
TEST_F(VideoPageTest, EditingTheResolutionAndTheDisplayStepsTheListsAndAppliesWhenTheEditEnds) {
    displays.modes = {{1920, 1080, 60}, {1280, 1024, 75}, {1280, 720, 60}};
    zanvel::VideoSettingsMenu& page = OpenVideo();
    Select(page, "Resolution");
    Press(Confirm);
    Press(UpAction);
    Press(UpAction);
    Press(UpAction);  // past the end it stays at the last entry
    EXPECT_EQ(page.valueLabels[1]->text, "1280x720");
    Press(DownAction);
    EXPECT_EQ(page.valueLabels[1]->text, "1280x1024");
    Press(Confirm);
    EXPECT_EQ(engine::Screen::width(), 1280);
    EXPECT_EQ(engine::Screen::height(), 1024);
    // The screen size outlives this edit, so it is put back; the last check of this test expects a
    // width of 1920.
    engine::Screen::SetResolution(1920, 1080, engine::Screen::fullScreenMode());

    Select(page, "Display");
    Press(Confirm);
    Press(DownAction);
    Press(DownAction);  // not below the first display
    EXPECT_EQ(page.valueLabels[5]->text, "Left (1)");
    Press(Confirm);
    // The page reads its lists again some frames after the move, not within the key press.
    driver.Step(3);
    // A single entry shows that stepping through the list moved nothing; only the end of the edit
    // did.
    EXPECT_EQ(displays.moves, std::vector<int>{0});
    EXPECT_EQ(page.selectedDisplay, 0) << "the lists are read again once the window has moved";

    // Without modes the label falls back to a fixed text, and a whole edit, started, stepped and
    // confirmed, must neither fail nor change the screen.
    displays.modes.clear();
    page.RefreshDisplays();
    EXPECT_EQ(page.valueLabels[1]->text, "Default Resolution");
    Select(page, "Resolution");
    Press(Confirm);
    Press(UpAction);
    Press(Confirm);
    EXPECT_EQ(engine::Screen::width(), 1920) << "an empty list applies nothing";
}

// 2000 is still shown as a number, while 2010 stands for no limit and gets the infinity sign. Zero
// reads "Disabled" for both multisampling and full screen.
TEST_F(VideoPageTest, ValueLabelsShowUnlimitedFrameRatesMultisamplingFullScreenAndMenuBackgrounds) {
    zanvel::VideoSettingsMenu& page = OpenVideo();
    // Each row reads its label through a function, because the text is wanted after ShowValues has
    // run and not when the table is made. The setting pointers are valid here since the fixture
    // has registered them.
    const struct {
        StrikeCore::GameSetting* setting;
        int value;
        std::string shown;
        std::function<std::string()> read;
    } cases[] = {
        {GameSettings::frameRate, 2010, "\u221E", [&] { return page.sliderValueLabels[0]->text; }},
        {GameSettings::frameRate, 2000, "2000", [&] { return page.sliderValueLabels[0]->text; }},
        {GameSettings::msaa, 0, "Disabled", [&] { return page.valueLabels[3]->text; }},
        {GameSettings::msaa, 4, "4x", [&] { return page.valueLabels[3]->text; }},
        {GameSettings::fullscreen, 0, "Disabled", [&] { return page.valueLabels[2]->text; }},
        {GameSettings::fullscreen, 1, "Windowed Fullscreen", [&] { return page.valueLabels[2]->text; }},
        {GameSettings::menuBackground, 8, "Blue Rays", [&] { return page.valueLabels[4]->text; }},
        {GameSettings::menuBackground, 14, "Black", [&] { return page.valueLabels[4]->text; }},
    };
    for (const auto& c : cases) {
        c.setting->SetCurrentValue(c.value);
        page.ShowValues("");
        EXPECT_EQ(c.read(), c.shown) << c.setting->Name() << " " << c.value;
    }
    // One above the value for black there is no name, and the lookup gives an empty text instead
    // of failing.
    EXPECT_EQ(zanvel::VideoSettingsMenu::MenuBackgroundKey(15), "");
}

class GameplayPageTest : public SettingsPageTest {
protected:
    // Thumbnails go into this test's temporary folder, so no run finds those of another.
    GameplayPageTest() {
        thumbnails = engine::GameObject::Create("Game State")->AddComponent<zanvel::ThumbnailCache>();
        thumbnails->folder = dir.path() / "thumbs";
    }
    // The links can be set only once the page exists, and by then it has already been enabled
    // without them. OnPageEnabled and ShowValues are therefore called by hand to take in the
    // lists. The functions read the members at each call, so a test may change images later.
    zanvel::GameplaySettingsMenu& OpenGameplay() {
        auto& page = Open<zanvel::GameplaySettingsMenu>(
            {.name = "Gameplay", .title = "Gameplay",
             .options = {"Offsets", "Audio Offset", "Get Hardware Latency", "Custom Content", "Background Image", "Background Video",
                         "Scan Custom Images"},
             .separators = {"Offsets", "Custom Content"},
             .rows = &zanvel::GameplaySettingsMenu::Rows()});
        page.links.backgroundImages = [this] { return images; };
        page.links.backgroundVideos = [this] { return videos; };
        // A scan finds two images and leaves the videos as they were, which is how the tests tell
        // the two limits apart.
        page.links.reloadCustomContent = [this] { images = {"/c/Sky.png", "/c/Sea.jpg"}; };
        page.audio.deviceLatencyMs = [this] { return latency; };
        page.OnPageEnabled();
        page.ShowValues("");
        return page;
    }
    // Three frames of thumbnails, as the settings screen builds them.
    zanvel::TexturePreview* MakePreview() {
        auto* preview = engine::GameObject::Create("Preview", canvas->transform())->AddComponent<zanvel::TexturePreview>();
        preview->listOf = [this](zanvel::TexturePreview::ListKind kind) {
            return std::optional(kind == zanvel::TexturePreview::ListKind::Images ? images : videos);
        };
        // The picture is a child of its frame, so the two can be switched separately: a frame may
        // be on with no picture in it, and scaling the picture leaves the frame alone.
        for (auto& place : preview->places) {
            engine::GameObject* frame = engine::GameObject::Create("Frame", preview->transform());
            place.frame = frame;
            place.image = engine::GameObject::Create("Picture", frame->transform())->AddComponent<engine::ui::RawImage>();
        }
        return preview;
    }
    // Writes the file under the name the cache works out for source. The source picture itself
    // need not exist.
    void MakeThumbnail(const std::string& source, int width, int height) {
        fs::create_directories(thumbnails->folder);
        engine::WritePng(thumbnails->GetThumbnailPath(source), engine::Image(width, height, {90, 90, 200, 255}));
    }

    testsupport::TempDir dir{"gameplay-page"};
    zanvel::ThumbnailCache* thumbnails = nullptr;
    std::vector<std::string> images;
    std::vector<std::string> videos;
    int latency = 0;
};

// With an empty list the highest allowed value is -2, which means none, so there is not even a
// random choice to step to.
TEST_F(GameplayPageTest, WithoutImagesTheBackgroundStaysAtNoneAndSaysSo) {
    zanvel::GameplaySettingsMenu& page = OpenGameplay();
    EXPECT_EQ(page.SelectedOption(), "Audio Offset") << "the page opens under its first header";
    Select(page, "Background Image");
    Press(Confirm);
    for (int i = 0; i < 3; ++i) Press(UpAction);
    EXPECT_EQ(GameSettings::backgroundImage->CurrentValue(), -2);
    EXPECT_EQ(page.valueLabels[1]->text, "No Images!");
    EXPECT_EQ(page.valueLabels[2]->text, "No Videos!");
    Press(Confirm);
}

// -2 is none, -1 is random and 0 upwards is an index in the list. Three images make 2 the highest
// value, so the fifth press repeats the fourth. The label is the file's name without folder and
// extension.
TEST_F(GameplayPageTest, WithThreeImagesTheBackgroundStepsThroughNoneRandomAndTheFiles) {
    images = {"/custom/Image Backgrounds/Dawn.png", "/custom/Image Backgrounds/Dusk.jpg", "/custom/Image Backgrounds/Night.png"};
    zanvel::GameplaySettingsMenu& page = OpenGameplay();
    Select(page, "Background Image");
    Press(Confirm);
    // The state before the first press is recorded too, hence six pairs for five presses.
    std::vector<std::pair<int, std::string>> seen{{GameSettings::backgroundImage->CurrentValue(), page.valueLabels[1]->text}};
    for (int i = 0; i < 5; ++i) {
        Press(UpAction);
        seen.emplace_back(GameSettings::backgroundImage->CurrentValue(), page.valueLabels[1]->text);
    }
    const std::vector<std::pair<int, std::string>> expected{{-2, "None"}, {-1, "Random"}, {0, "Dawn"},
                                                            {1, "Dusk"},  {2, "Night"},   {2, "Night"}};
    EXPECT_EQ(seen, expected);
    Press(Confirm);
    EXPECT_FALSE(page.IsEditing());
}

// Both rows are actions: one Confirm carries them out and no edit begins. A reported latency of
// 3500 ends as 2000, the top of the offset's range.
TEST_F(GameplayPageTest, HardwareLatencyIsSetAtOnceWithinTheOffsetRangeAndScanningRenewsTheLists) {
    zanvel::GameplaySettingsMenu& page = OpenGameplay();
    // The scan reports its result in this dialog, so it is connected before the row is used.
    page.confirmMenu = zanvel::BuildConfirmationDialog(canvas->transform());
    latency = 3500;
    Select(page, "Get Hardware Latency");
    Press(Confirm);
    EXPECT_FALSE(page.IsEditing());
    EXPECT_EQ(GameSettings::audioOffset->CurrentValue(), 2000) << "clamped into the offset's range";
    EXPECT_EQ(page.sliderValueLabels[0]->text, "2000");

    Select(page, "Scan Custom Images");
    Press(Confirm);
    EXPECT_FALSE(page.IsEditing());
    // The limit is the count less one, so two images give 1, while the empty video list gives -2.
    // The choice itself stays at none, and its label now says "None" because there are images to
    // choose from.
    EXPECT_EQ(GameSettings::backgroundImage->MaxValue(), 1) << "two images found by the scan";
    EXPECT_EQ(GameSettings::backgroundVideo->MaxValue(), -2);
    EXPECT_EQ(page.valueLabels[1]->text, "None");
    EXPECT_TRUE(page.confirmMenu->gameObject()->activeSelf());
    EXPECT_EQ(page.confirmMenu->messageTitleText->text, "The custom images and videos were read again");
}

// Place 0 shows the entry before the choice, place 1 the choice and place 2 the one after. The
// longer side of a thumbnail keeps scale 1 and the other shrinks: 128 by 72 gives a height of
// 72/128, or 0.5625.
TEST_F(GameplayPageTest, PreviewsShowTheNeighboursOfTheChoiceAndKeepTheirShape) {
    images = {"/c/a.png", "/c/b.png", "/c/c.png"};
    MakeThumbnail(images[0], 128, 72);
    MakeThumbnail(images[1], 72, 128);  // c has no thumbnail yet
    zanvel::TexturePreview* preview = MakePreview();
    preview->SetPreviewsVisible(true);
    // A place has two states to check: whether its frame is on, and whether a picture is shown in
    // it.
    auto shown = [&](int place) { return preview->places[static_cast<size_t>(place)].image->enabled(); };
    auto frameOn = [&](int place) { return preview->places[static_cast<size_t>(place)].frame->activeSelf(); };

    // At index 0 the first frame stays on but empty, unlike the frame past the last entry, which
    // is switched off.
    preview->ShowNeighbourPreviews(0, zanvel::TexturePreview::ListKind::Images);
    EXPECT_TRUE(frameOn(0));
    EXPECT_FALSE(shown(0)) << "nothing before the first entry";
    EXPECT_TRUE(shown(1));
    EXPECT_TRUE(shown(2));
    EXPECT_EQ(preview->places[1].image->transform()->localScale(), glm::vec3(1, 72.0f / 128, 1));
    EXPECT_EQ(preview->places[2].image->transform()->localScale(), glm::vec3(72.0f / 128, 1, 1));

    preview->ShowNeighbourPreviews(2, zanvel::TexturePreview::ListKind::Images);
    EXPECT_TRUE(shown(0));
    EXPECT_FALSE(shown(1)) << "a thumbnail not made yet leaves its place empty";
    EXPECT_TRUE(frameOn(1));
    EXPECT_FALSE(frameOn(2)) << "nothing after the last entry";

    // Below 0 there is no chosen file. The middle place has no picture, the first frame is off,
    // and a.png stands in the last place.
    preview->ShowNeighbourPreviews(-1, zanvel::TexturePreview::ListKind::Images);
    EXPECT_FALSE(frameOn(0));
    EXPECT_FALSE(shown(1));
    EXPECT_TRUE(shown(2)) << "random or none: the first entry is next";

    // Hiding switches off all three frames, whatever the last choice had left on.
    preview->SetPreviewsVisible(false);
    for (int place = 0; place < 3; ++place) EXPECT_FALSE(frameOn(place));
}

}  // namespace
}  // namespace menustest
