// The settings screen as a person sees it at 1920x1080, probed in the offscreen context: opened from
// the main menu with the General page previewed, the Audio page focused with a volume being edited,
// and the pause menu's Calibration page.
#include <gtest/gtest.h>

#include "Song/SongScan.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "menus/MainMenu.h"
#include "menus/MainMenuScene.h"
#include "menus/MenuSkin.h"
#include "menus/settings/AudioSettingsMenu.h"
#include "menus/settings/CalibrationMenu.h"
#include "highway/TexturePreview.h"
#include "highway/ThumbnailCache.h"
#include "menus/settings/GameplaySettingsMenu.h"
#include "menus/settings/GeneralSettingsMenu.h"
#include "menus/settings/InGameSettingsMenu.h"
#include "menus/settings/PauseSettingsPages.h"
#include "menus/settings/SettingsMenu.h"
#include "menus/settings/SongSettingsMenu.h"
#include "menus/settings/VideoSettingsMenu.h"
#include "engine/Displays.h"
#include "render/PngWriter.h"
#include "shell/GameSettings.h"
#include "StrikeCore/GameSetting.h"
#include "tests/menus/MenuLookFixture.h"
#include "tests/support/GameSettingsForTest.h"
#include "tests/support/PixelProbe.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Selectable.h"

namespace menustest {
namespace {

using testsupport::At;
using testsupport::Rgb;

// The edited row's bar is a warm white.
bool Warm(Rgb c) { return c.r > 200 && c.g > 190 && c.b > 160; }
// Cannot overlap with Warm, which needs green above 190 and blue above 160. For example, (230,
// 120, 40) is orange, while (255, 240, 200) is warm.
bool Orange(Rgb c) { return c.r > 200 && c.g > 100 && c.g < 190 && c.b < 90; }

// Opens the real menu screens, drives them with taps and probes single pixels of captured frames.
// Probe points are fractions of a widget's rectangle, so they move along when the layout shifts.
class SettingsLook : public MenuLookFixture {
protected:
    SettingsLook() { testsupport::RegisterGameSettingsOnce(); }
    // The settings are static and outlive the fixture, so the volume edited by a test is put back
    // even when an ASSERT ends that test early.
    ~SettingsLook() override { zanvel::GameSettings::masterVolume->Reset(); }

    // A point of a widget's rectangle in window pixels: fractions across and up from its lower left.
    static std::pair<int, int> Point(const engine::ui::RectTransform& rect, float across, float up) {
        // Corner 0 is the lower left and corner 2 the upper right. Canvas y grows upwards but
        // frame rows count downwards, hence 1080 - y. A rectangle from (100, 200) to (300, 400)
        // probed at 0.5 across and 0.25 up gives canvas point (200, 250) and pixel (200, 830).
        // This holds while one canvas unit is one pixel of a 1080-high window.
        const auto corners = rect.GetCanvasCorners();
        const float x = corners[0].x + (corners[2].x - corners[0].x) * across;
        const float y = corners[0].y + (corners[2].y - corners[0].y) * up;
        return {static_cast<int>(x), static_cast<int>(1080 - y)};
    }
    static Rgb ColourAt(const engine::CapturedFrame& frame, const engine::ui::RectTransform& rect, float across, float up) {
        const auto [x, y] = Point(rect, across, up);
        return At(frame, x, y);
    }

    // The extra frame lets the screen react to the tap before the next press or capture.
    void Press(int action) {
        Tap(action);
        driver.Step();
    }

    // Builds the main menu and opens the settings screen from it; null when either is missing.
    zanvel::SettingsMenu* OpenSettingsFromMainMenu() {
        zanvel::BuildMainMenuScene();
        driver.Step(3);
        auto* mainMenu = engine::Object::FindObjectOfType<zanvel::MainMenu>();
        if (!mainMenu) return nullptr;
        // Selecting by text keeps this independent of the order of the main menu's rows.
        mainMenu->SelectOptionByText("Settings");
        driver.Step();
        Press(0);
        driver.Step(2);
        return engine::Object::FindObjectOfType<zanvel::SettingsMenu>();
    }
};

TEST_F(SettingsLook, SettingsScreenPreviewsFocusesAndEditsItsPages) {
    Join(0);
    auto* scan = engine::GameObject::Create("SongScan")->AddComponent<zanvel::SongScan>();
    zanvel::SettingsMenu* root = OpenSettingsFromMainMenu();
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(root->gameObject()->activeInHierarchy()) << "Settings opened the settings screen";
    // An unchecked cast: the root's page field must really hold this type, as with the other page
    // casts in these tests.
    auto* general = static_cast<zanvel::GeneralSettingsMenu*>(root->generalMenu);
    ASSERT_TRUE(general->gameObject()->activeInHierarchy()) << "the General page is previewed";

    const engine::CapturedFrame preview = Shot("settings-general-preview.png");
    EXPECT_TRUE(Light(ColourAt(preview, *root->backgroundObjects[0]->rectTransform(), 0.9f, 0.5f))) << "General is selected";
    EXPECT_TRUE(Dark(ColourAt(preview, *general->backgroundObjects[1]->rectTransform(), 0.6f, 0.5f))) << "the page has no selection";
    // The rim is thin, so the probe sits 1.5 units above the bottom edge, written as a fraction of
    // a panel height of 856. The middle of the panel would tell nothing about it.
    EXPECT_FALSE(Orange(ColourAt(preview, *general->panelImage->rectTransform(), 0.5f, 0.0f + 1.5f / 856))) << "a preview has no lit rim";

    // Down moves from General to Audio in the root list, and confirm gives the previewed page the
    // focus.
    Press(14);
    Press(0);
    auto* audio = static_cast<zanvel::AudioSettingsMenu*>(root->audioMenu);
    ASSERT_TRUE(audio->enabled()) << "confirm focused the Audio page";
    Press(0);
    // While a row is being edited, down changes its value instead of moving to the next row, so
    // row 0 is still the one to probe.
    Press(14);
    ASSERT_TRUE(audio->IsEditing());
    const engine::CapturedFrame editing = Shot("settings-audio-editing.png");
    const auto& bar = *audio->backgroundObjects[0]->rectTransform();
    EXPECT_TRUE(Orange(ColourAt(editing, bar, 0.5f, 2.5f / 66))) << "the edited row has an accent rim";
    EXPECT_TRUE(Warm(ColourAt(editing, bar, 0.32f, 0.5f))) << "on a light bar";
    const auto& slider = *audio->valueSliders[0]->gameObject()->GetComponent<engine::ui::RectTransform>();
    // The probes at 0.2 and 0.7 lie on either side of a 45 percent fill, far enough from its end
    // that the exact edge doesn't matter.
    EXPECT_TRUE(Orange(ColourAt(editing, slider, 0.2f, 0.5f))) << "the slider is filled up to 45";
    EXPECT_TRUE(Dark(ColourAt(editing, slider, 0.7f, 0.5f))) << "and empty beyond";
    EXPECT_TRUE(Orange(ColourAt(editing, *audio->panelImage->rectTransform(), 0.5f, 1.0f - 2.0f / 856))) << "the focused page's rim is lit";

    // A scan's progress shows over the screen while the scan driver asks for it.
    scan->mainText = "SCANNING FOLDERS...";
    scan->countText = "<color=#FFFF04FF>12</color> Songs Scanned";
    // No scan runs here; the test sets the fields that the progress box shows.
    scan->containerShown = true;
    driver.Step(2);
    const engine::CapturedFrame scanning = Shot("settings-scan-progress.png");
    // Frame rows count downwards, so this point is 100 pixels below the centre of the screen.
    const Rgb centre = At(scanning, 960, 540 + 100);
    EXPECT_TRUE(Dark(centre) && centre.b > centre.r) << "the progress box's panel";
    // The same spot passed Warm before, with red above 200, so a value under 130 means it was
    // darkened.
    EXPECT_LT(ColourAt(scanning, bar, 0.32f, 0.5f).r, 130) << "the page behind is dimmed";
    scan->containerShown = false;
    driver.Step(2);
    // Needs a fresh capture, because the earlier frames are fixed pictures of the moment they were
    // taken.
    EXPECT_TRUE(Warm(ColourAt(Shot("settings-after-scan.png"), bar, 0.32f, 0.5f))) << "and shows again after the scan";
}

// Two displays with the modes of a common desktop, whatever the offscreen driver reports.
class DesktopDisplays final : public engine::DisplayProvider {
public:
    std::vector<engine::DisplayInfo> Displays() override {
        return {{0, "Desk Monitor", 1920, 1080, 60, 0, 0, 1920, 1040}, {1, "Television", 3840, 2160, 60, 1920, 0, 3840, 2160}};
    }
    int WindowDisplay() override { return 0; }
    // Includes 1920x1080, the size the test window has and the Video page is expected to show.
    std::vector<engine::Resolution> Resolutions() override { return {{3840, 2160, 60}, {1920, 1080, 60}, {1280, 720, 60}}; }
    // Reports success without moving anything.
    bool MoveWindowToDisplay(int) override { return true; }
};

TEST_F(SettingsLook, VideoAndGameplayPagesShowTheirValuesAndTheBackgroundThumbnails) {
    Join(0);
    DesktopDisplays displays;
    // The provider is a local object installed by pointer, so it has to be uninstalled before the
    // test returns.
    engine::DisplayProvider::Install(&displays);
    engine::GameObject::Create("SongScan")->AddComponent<zanvel::SongScan>();
    auto* thumbnails = engine::GameObject::Create("Game State")->AddComponent<zanvel::ThumbnailCache>();
    testsupport::TempDir dir("settings-look");
    // Points the cache at a temporary folder, so the test neither reads nor overwrites real
    // thumbnails.
    thumbnails->folder = dir.path();
    const std::vector<std::string> images{"/custom/Dawn.png", "/custom/Dusk.png", "/custom/Night.png"};
    const engine::Color32 colours[] = {{230, 120, 40, 255}, {60, 160, 220, 255}, {120, 60, 200, 255}};
    // The thumbnails are written where the cache will look for them, so the listed pictures
    // themselves are not created. Each gets its own plain colour, which shows up a thumbnail in
    // the wrong place.
    for (int i = 0; i < 3; ++i) engine::WritePng(thumbnails->GetThumbnailPath(images[i]), engine::Image(128, 72, colours[i]));
    zanvel::SettingsMenu* root = OpenSettingsFromMainMenu();
    ASSERT_NE(root, nullptr);
    auto* video = static_cast<zanvel::VideoSettingsMenu*>(root->videoMenu);
    auto* gameplay = static_cast<zanvel::GameplaySettingsMenu*>(root->gameplayMenu);
    ASSERT_TRUE(video && gameplay);
    // Both callbacks capture the list by reference and get the same one, so the setting's choices
    // and the preview agree on each image's index.
    gameplay->links.backgroundImages = [&] { return images; };
    gameplay->preview->listOf = [&](zanvel::TexturePreview::ListKind) { return std::optional(images); };

    Press(14);
    Press(14);
    Press(0);
    ASSERT_TRUE(video->enabled()) << "confirm focused the Video page";
    const engine::CapturedFrame videoFrame = Shot("settings-video.png");
    EXPECT_EQ(video->valueLabels[0]->text, "OpenGL") << "the graphics API the game draws with";
    EXPECT_EQ(video->valueLabels[1]->text, "1920x1080") << "the window's resolution";
    EXPECT_TRUE(Light(ColourAt(videoFrame, *video->backgroundObjects[0]->rectTransform(), 0.3f, 0.5f))) << "Graphics API is selected";

    // Back returns the focus to the root list with Video still selected, so one step down reaches
    // Gameplay.
    Press(1);
    Press(14);
    Press(0);
    ASSERT_TRUE(gameplay->enabled()) << "confirm focused the Gameplay page";
    // Looks for the row by name, so added or reordered rows don't break the test; 40 presses bound
    // the search.
    for (int i = 0; i < 40 && gameplay->SelectedOption() != "Background Image"; ++i) Press(14);
    ASSERT_EQ(gameplay->SelectedOption(), "Background Image");
    Press(0);
    Press(5);
    Press(5);
    Press(5);  // None, Random, Dawn, Dusk
    // The setting holds the image's index in the list, and "Dusk" is images[1].
    ASSERT_EQ(zanvel::GameSettings::backgroundImage->CurrentValue(), 1);
    const engine::CapturedFrame chosen = Shot("settings-gameplay-background.png");
    EXPECT_EQ(gameplay->valueLabels[1]->text, "Dusk");
    for (int i = 0; i < 3; ++i) {
        const auto* picture = gameplay->preview->places[static_cast<size_t>(i)].image.get();
        ASSERT_TRUE(picture && picture->enabled()) << "thumbnail " << i;
        const Rgb c = ColourAt(chosen, *picture->rectTransform(), 0.5f, 0.5f);
        // A tolerance of 12 can't confuse two thumbnails, since their reds (230, 60 and 120) are
        // at least 60 apart.
        EXPECT_NEAR(c.r, colours[i].r, 12) << "thumbnail " << i;
        EXPECT_NEAR(c.b, colours[i].b, 12) << "thumbnail " << i;
    }
    // Confirm ends the edit, and a further frame passes before the frame object is checked.
    Press(0);
    driver.Step();
    EXPECT_FALSE(gameplay->preview->places[1].frame->activeSelf()) << "the thumbnails go with the edit";
    zanvel::GameSettings::backgroundImage->Reset();
    engine::DisplayProvider::Install(nullptr);
}

TEST_F(SettingsLook, PausePagesShowTheirValues) {
    Join(0);
    engine::ui::Canvas* canvas = zanvel::CreateMenuCanvas("Pause Canvas");
    engine::GameObject* pause = engine::GameObject::Create("Pause Menu", canvas->transform());
    bool restart = false;
    // The restart flag lives in this test, and the link's callbacks read and write it by
    // reference.
    zanvel::PauseMenuLink link{.pauseMenu = pause,
                               .restartRequired = [&restart] { return restart; },
                               .setRestartRequired = [&restart](bool value) { restart = value; }};
    const zanvel::PauseSettingsPages pages = zanvel::BuildPauseSettingsPages(canvas->transform(), link, nullptr);
    zanvel::OpenPauseOptions(pages);
    driver.Step(2);
    EXPECT_FALSE(pause->activeSelf());
    Press(14);
    Press(0);
    ASSERT_TRUE(pages.calibration->gameObject()->activeSelf());
    Press(0);
    const engine::CapturedFrame frame = Shot("pause-calibration.png");
    // The expected text is built from the current setting, so the check doesn't depend on a
    // particular default.
    EXPECT_EQ(pages.calibration->valueLabels[0]->text, std::to_string(zanvel::GameSettings::videoOffset->CurrentValue()) + "ms");
    EXPECT_TRUE(Light(ColourAt(frame, *pages.calibration->backgroundObjects[0]->rectTransform(), 0.3f, 0.5f)));
    EXPECT_TRUE(Dark(ColourAt(frame, *pages.calibration->backgroundObjects[1]->rectTransform(), 0.3f, 0.5f)));

    // The song's own offset, edited on the Song Settings page: its value stands at the row's right end.
    Press(1);
    // Three backs close what was opened above: the row's edit, the Calibration page and the
    // options list.
    Press(1);
    Press(1);
    ASSERT_TRUE(pause->activeSelf()) << "back leads out to the pause menu";
    zanvel::OpenSongSettings(pages);
    driver.Step(2);
    Press(0);
    // The row is already being edited, so this action changes the song offset.
    Press(31);
    ASSERT_EQ(pages.songSettings->valueLabels[0]->text, "100ms");
    const engine::CapturedFrame song = Shot("pause-song-settings.png");
    int dark = 0;
    const auto& value = *pages.songSettings->valueLabels[0]->rectTransform();
    // A single probe could fall between two strokes of the text, so about 30 points across the
    // last 15 percent of the label are sampled at half height. One dark pixel is enough.
    for (float across = 0.85f; across < 1.0f; across += 0.005f) dark += Dark(ColourAt(song, value, across, 0.5f)) ? 1 : 0;
    EXPECT_GT(dark, 0) << "the value is drawn dark on the edited row's light bar";
}

}  // namespace
}  // namespace menustest
