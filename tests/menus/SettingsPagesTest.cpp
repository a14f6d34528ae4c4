// The settings pages driven with synthetic input: the edit protocol, the value labels, the settings
// screen's preview and focus, the General page's language switch, and the pause menu's pages with
// their restart flag and the song's own song.ini.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

#include "Song/SongEntry.h"
#include "Song/SongEnvironment.h"
#include "Song/SongIniOptions.h"
#include "Song/SongLibrary.h"
#include "Song/SongLibraryContext.h"
#include "Song/SongScan.h"
#include "StrikeCore/GameSetting.h"
#include "StrikeCore/INIParser.h"
#include "engine/GameObject.h"
#include "input/InputActions.h"
#include "menus/ConfirmationMenu.h"
#include "menus/MenuSkin.h"
#include "menus/settings/AudioSettingsMenu.h"
#include "menus/settings/CalibrationMenu.h"
#include "menus/settings/GeneralSettingsMenu.h"
#include "menus/settings/InGameSettingsMenu.h"
#include "menus/settings/SettingsMenu.h"
#include "menus/settings/SettingsPageBuilder.h"
#include "menus/settings/SongSettingsMenu.h"
#include "menus/settings/VolumeMenu.h"
#include "shell/GameSettings.h"
#include "shell/Localizer.h"
#include "tests/menus/MenuFixture.h"
#include "tests/support/GameSettingsForTest.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/Selectable.h"

namespace menustest {
namespace {

namespace fs = std::filesystem;
using zanvel::GameSettings;
using zanvel::SoundEffectId;

// Codes that Press forwards to Tap as input actions, so a test can list a whole sequence of
// presses as plain ints.
constexpr int Confirm = 0, Back = 1, Yellow = 2, UpAction = 5, DownAction = 14, Right = 31, Left = 32;
// Home and End are read as raw keys, not as actions. Their negative values keep them apart from
// the action codes above, and Press uses that to route them through keysDown instead of Tap.
constexpr int HomeKey = -1, EndKey = -2;

// Every setting the pages here edit, put back to its default after each test.
std::vector<StrikeCore::GameSetting*> EditedSettings() {
    // Rows without a setting, where Setting() is null, are left out, so the result can be reset
    // without a null check. A test that edits a setting outside these rows has to add it here or
    // put it back itself; otherwise the value leaks into the next test through the static
    // GameSettings.
    std::vector<StrikeCore::GameSetting*> settings;
    for (const auto* rows : {&zanvel::AudioSettingsMenu::Rows(), &zanvel::GeneralSettingsMenu::Rows()}) {
        for (const zanvel::SettingRow& row : *rows) {
            if (row.Setting()) settings.push_back(row.Setting());
        }
    }
    // The calibration options do not come from either row table above, so they are added by hand.
    settings.insert(settings.end(), {GameSettings::audioOffset, GameSettings::videoOffset, GameSettings::showHitWindow});
    return settings;
}

// Base fixture for the pages. It owns the canvas they are built on, feeds them raw keys, and
// records in `calls` what a page asks of the audio system. The derived fixtures add a scan and
// exporter, a second language, or a paused song.
class SettingsPagesTest : public MenuFixture {
protected:
    SettingsPagesTest() {
        testsupport::RegisterGameSettingsOnce();
        // KeyDown is a static hook shared by the setting menus, and this lambda captures the
        // fixture. The destructor has to clear it, or it would point to a fixture that no longer
        // exists.
        zanvel::BaseSettingMenu::KeyDown = [this](engine::Key key) { return keysDown.count(key) > 0; };
        Join(0);
        canvas = zanvel::CreateMenuCanvas("Canvas");
    }
    ~SettingsPagesTest() override {
        zanvel::BaseSettingMenu::KeyDown = nullptr;
        // Derived destructors have already run at this point, so whatever range or value they put
        // back is in place before the defaults return.
        for (StrikeCore::GameSetting* setting : EditedSettings()) setting->Reset();
    }

    // Builds the page of `plan`, shows it with the input and lets its first frame run.
    template <class Page>
    Page& Open(const zanvel::SettingsPagePlan& plan) {
        Page* page = zanvel::BuildSettingsPage<Page>(canvas->transform(), plan);
        page->gameObject()->SetActive(true);
        driver.Step();
        return *page;
    }
    // Tests select by position in `options`, and the separator counts: 0 is Master Volume, 1 Menu
    // Music, 2 the Output header and 3 Audio Latency. Adding or moving an option shifts the
    // numbers passed to SetSelection.
    zanvel::AudioSettingsMenu& OpenAudio() {
        auto& page = Open<zanvel::AudioSettingsMenu>({.name = "Audio", .title = "Audio",
                                                      .options = {"Master Volume", "Menu Music", "Output", "Audio Latency",
                                                                  "Audio Backend", "Whammy SFX"},
                                                      .separators = {"Output"},
                                                      .rows = &zanvel::AudioSettingsMenu::Rows()});
        // Installed after Open has run the first frame, so `calls` holds nothing from the opening
        // itself.
        page.audio = RecordingAudio();
        return page;
    }

    // Each hook appends a short text to `calls`, so one comparison covers the hooks used, their
    // arguments and their order. Nothing real is played or restarted.
    zanvel::SettingsAudio RecordingAudio() {
        zanvel::SettingsAudio audio;
        audio.setMusicVolume = [this](int percent) { calls.push_back("volume " + std::to_string(percent)); };
        audio.applyVolumes = [this](int percent) { calls.push_back("stems " + std::to_string(percent)); };
        audio.reinitializeDevice = [this] { calls.push_back("reinit"); };
        // Reads the member when it is called, not when the hook is made, so a test can change
        // `latency` after the page is open.
        audio.deviceLatencyMs = [this] { return latency; };
        audio.stopMenuMusic = [this](bool now) { calls.push_back(now ? "stop now" : "fade out"); };
        audio.playMenuMusic = [this] { calls.push_back("play"); };
        return audio;
    }

    // A confirm, back, yellow, up or down as a tap; Home and End as a raw key for one frame. A frame
    // without input follows, as between a person's presses: a menu that takes over waits for one.
    void Press(int input) {
        // Press(EndKey) makes KeyDown(End) true for exactly one frame. The set is cleared before
        // the second step, which is the idle frame that Tap's branch gets from its own extra step.
        if (input == HomeKey || input == EndKey) {
            keysDown = {input == HomeKey ? engine::Key::Home : engine::Key::End};
            driver.Step();
            keysDown.clear();
            driver.Step();
            return;
        }
        Tap(input);
        driver.Step();
    }

    // The root is switched off before the component is added, so the dialog is wired while hidden.
    // Tests can then take activeSelf on its object as proof that a page has asked something.
    zanvel::ConfirmationMenu* MakeDialog() {
        zanvel::ListMenuView view = zanvel::BuildListMenu(canvas->transform(), "Dialog", "", 2, {.withScrollbar = false});
        view.root->SetActive(false);
        auto* dialog = view.root->AddComponent<zanvel::ConfirmationMenu>();
        view.ConnectTo(*dialog);
        dialog->messageTitleText = view.title;
        return dialog;
    }

    engine::ui::Canvas* canvas = nullptr;
    // The raw keys held in the current frame, read through the KeyDown hook.
    std::set<engine::Key> keysDown;
    // Audio requests in the order they were made. Tests clear it before the part they want to
    // judge.
    std::vector<std::string> calls;
    // The latency in milliseconds that the fake device reports.
    int latency = 0;
};

// Every case runs on one open page, so each has to leave it ready for the next. The live call
// counts add up from the presses: entering the edit gives one call and each Up, Down or Yellow
// gives one more, even when the value is already at its limit. Confirm, Up, Up at 100 therefore
// gives 3, while Confirm, End gives 1 because the jump adds none. Ending the edit adds none
// either.
TEST_F(SettingsPagesTest, EditProtocolStepsClampsResetsAndJumpsWithoutLiveEffectsOnHomeAndEnd) {
    struct Case {
        const char* what;
        int start;
        std::vector<int> presses;
        int value;
        bool stillEditing;
        int liveCalls;  // master volume changes heard while editing
    };
    // The master volume: 0 to 100, step 5, default 50.
    const Case cases[] = {
        {"up raises by one step", 50, {Confirm, UpAction}, 55, true, 2},
        {"down lowers by one step", 50, {Confirm, DownAction}, 45, true, 2},
        {"up at the maximum stays there", 100, {Confirm, UpAction, UpAction}, 100, true, 3},
        {"down at the minimum stays there", 0, {Confirm, DownAction}, 0, true, 2},
        {"yellow resets to the default", 20, {Confirm, Yellow}, 50, true, 2},
        {"End jumps to the maximum", 20, {Confirm, EndKey}, 100, true, 1},
        {"Home jumps to the minimum", 20, {Confirm, HomeKey}, 0, true, 1},
        {"Home without an edit does nothing", 20, {HomeKey}, 20, false, 0},
        {"confirm ends the edit", 50, {Confirm, UpAction, Confirm}, 55, false, 2},
        {"back ends the edit and keeps the value", 50, {Confirm, UpAction, Back}, 55, false, 2},
        {"up without an edit moves the cursor", 50, {DownAction, UpAction}, 50, false, 0},
    };
    zanvel::AudioSettingsMenu& page = OpenAudio();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cursor goes back to Master Volume first, so no case depends on where the one before
        // it left the cursor.
        page.SetSelection(0, true);
        GameSettings::masterVolume->SetCurrentValue(c.start);
        // Cleared after the start value is set, so that only the presses are counted.
        calls.clear();
        for (int press : c.presses) Press(press);
        EXPECT_EQ(GameSettings::masterVolume->CurrentValue(), c.value);
        EXPECT_EQ(page.IsEditing(), c.stillEditing);
        EXPECT_EQ(static_cast<int>(calls.size()), c.liveCalls) << "the menu music volume follows the master volume";
        EXPECT_TRUE(page.gameObject()->activeSelf()) << "the page is still open";
        // Cases that begin without an edit write the start value straight into the setting. The
        // test does not rely on the page noticing that, so the widgets are compared only where an
        // edit has gone through the page.
        if (c.presses.front() == Confirm) {
            EXPECT_EQ(page.sliderValueLabels[0]->text, std::to_string(c.value)) << "the number follows";
            EXPECT_EQ(page.valueSliders[0]->value(), static_cast<float>(c.value)) << "and the slider";
        }
        // An edit left open would turn the next case's opening Confirm into the end of this one.
        if (page.IsEditing()) Press(Confirm);
    }
}

// The parent starts inactive, so its activation shows which Back left the page. The first may only
// close the edit, and the second hands control to the parent.
TEST_F(SettingsPagesTest, BackWhileEditingEndsTheEditAndASecondBackLeavesThePage) {
    zanvel::AudioSettingsMenu& page = OpenAudio();
    engine::GameObject* parentObject = engine::GameObject::Create("Parent");
    auto* parent = parentObject->AddComponent<RecordingMenu>();
    parentObject->SetActive(false);
    page.parentMenu = parent;

    Press(Confirm);
    ASSERT_TRUE(page.IsEditing());
    // The row being edited is recognised by its sprite, which has to share the texture of the
    // page's editing sprite.
    EXPECT_EQ(page.backgroundObjects[0]->sprite->texture(), page.editingRowSprite.texture());
    Press(Back);
    EXPECT_FALSE(page.IsEditing());
    EXPECT_FALSE(parentObject->activeSelf());
    Press(Back);
    EXPECT_TRUE(parentObject->activeSelf()) << "the parent has the input again";
    EXPECT_TRUE(page.gameObject()->activeSelf()) << "the page stays as a preview";
}

TEST_F(SettingsPagesTest, ASeparatorIsSkippedBothWaysWithOneScrollSound) {
    zanvel::AudioSettingsMenu& page = OpenAudio();
    page.SetSelection(1, true);  // Menu Music, above the "Output" header
    services->sounds.clear();
    // One Down moves from option 1 to option 3. Comparing the whole sound list, not just its last
    // entry, shows that passing the header at 2 makes no second sound.
    Press(DownAction);
    EXPECT_EQ(page.SelectedOption(), "Audio Latency");
    EXPECT_EQ(services->sounds, std::vector<SoundEffectId>{SoundEffectId::UIScrollDown});
    services->sounds.clear();
    Press(UpAction);
    EXPECT_EQ(page.SelectedOption(), "Menu Music");
    EXPECT_EQ(services->sounds, std::vector<SoundEffectId>{SoundEffectId::UIScrollUp});
}

TEST_F(SettingsPagesTest, AudioPageAppliesMenuMusicAtOnceAndRestartsTheOutputOnlyWhenTheLatencyEditEnds) {
    zanvel::AudioSettingsMenu& page = OpenAudio();
    GameSettings::menuVolume->SetCurrentValue(5);
    // The expected text comes from the setting's own GetCurrentVolume, because the level sent to
    // the audio need not be the raw 5. It has to be taken before the edit, since the Down below
    // changes the value to 0.
    const std::string heard = "volume " + std::to_string(GameSettings::menuVolume->GetCurrentVolume());
    page.SetSelection(1, true);
    Press(Confirm);
    Press(DownAction);
    EXPECT_EQ(GameSettings::menuVolume->CurrentValue(), 0);
    EXPECT_EQ(calls, (std::vector<std::string>{heard, "fade out", "volume 0"})) << "zero fades the menu music out";
    // Closes the volume edit, so that the Confirm on the latency row below opens a new one.
    Press(Confirm);

    calls.clear();
    page.SetSelection(3, true);  // Audio Latency
    Press(Confirm);
    Press(UpAction);
    Press(UpAction);
    EXPECT_TRUE(calls.empty()) << "no restart while the latency is being chosen";
    Press(Confirm);
    // The order matters: the music stops before the device is reinitialised and starts again
    // afterwards. Two Ups followed by one Confirm give the sequence once, so the restart belongs
    // to the end of the edit and not to its steps.
    EXPECT_EQ(calls, (std::vector<std::string>{"stop now", "reinit", "play"}));
}

TEST_F(SettingsPagesTest, ValueLabelsShowLatencyBackendSwitchesAndNumbers) {
    zanvel::AudioSettingsMenu& page = OpenAudio();
    struct Latency {
        int mode;
        const char* shown;
    };
    for (const Latency& l : {Latency{0, "Low Latency"}, Latency{1, "Normal Latency"}, Latency{2, "High Latency"}}) {
        GameSettings::latencyMode->SetCurrentValue(l.mode);
        // SetCurrentValue changes only the setting. The page has to be told to redraw before its
        // label can be checked.
        page.ShowValues("");
        // Widgets are numbered by kind, not by option. Audio Latency is option 3 but value label
        // 1, Whammy SFX is option 5 but toggle 0, and Menu Music is option 1 but slider 11.
        EXPECT_EQ(page.valueLabels[1]->text, l.shown);
    }
    EXPECT_EQ(page.valueLabels[0]->text, "Default") << "the one back end";

    GameSettings::whammySfx->SetCurrentValue(1);
    GameSettings::menuVolume->SetCurrentValue(35);
    page.ShowValues("");
    EXPECT_EQ(page.toggleSliders[0]->value(), 1.0f);
    EXPECT_TRUE(page.toggleChecks[0]->enabled());
    EXPECT_EQ(page.sliderValueLabels[11]->text, "35");
    GameSettings::whammySfx->SetCurrentValue(0);
    // Passing the option's name redraws that row, and both parts of the switch have to follow: the
    // slider goes to 0 and the check mark is disabled.
    page.ShowValues("Whammy SFX");
    EXPECT_EQ(page.toggleSliders[0]->value(), 0.0f);
    EXPECT_FALSE(page.toggleChecks[0]->enabled());

    // A slider's position is the value capped at its maximum; a maximum of infinity caps nothing.
    EXPECT_EQ(zanvel::BaseSettingMenu::SliderPosition(150, 100.0f), 100.0f);
    EXPECT_EQ(zanvel::BaseSettingMenu::SliderPosition(75, std::numeric_limits<float>::infinity()), 75.0f);
    page.valueSliders[11]->maxValue = std::numeric_limits<float>::infinity();
    // With the widget's maximum at infinity the position is the setting's 35 itself. A position
    // worked out as a share of the maximum would fail here.
    page.ShowSlider(11, *GameSettings::menuVolume);
    EXPECT_EQ(page.valueSliders[11]->value(), 35.0f);

    // Pause-menu pages' own labels.
    EXPECT_EQ(zanvel::SongSettingsMenu::ValueText("End Events", 1), "true");
    EXPECT_EQ(zanvel::SongSettingsMenu::ValueText("End Events", 0), "false");
    // SongSettingsMenu's text is made from the value passed in, sign included, while
    // CalibrationMenu's below reads the setting itself. That is why audioOffset is set first
    // there.
    EXPECT_EQ(zanvel::SongSettingsMenu::ValueText("Song Offset", -120), "-120ms");
    GameSettings::audioOffset->SetCurrentValue(25);
    EXPECT_EQ(zanvel::CalibrationMenu::ValueText("Audio Offset"), "25ms");
    EXPECT_EQ(zanvel::CalibrationMenu::ValueText("Show Hit Window"), GameSettings::showHitWindow->GetBoolValue() ? "Enabled" : "Disabled");
    EXPECT_EQ(zanvel::CalibrationMenu::ValueText("Get Hardware Latency"), "");
}

// Unlike the audio page, this one shows the value in the row's own text and leaves the audio alone
// during the edit. Guitar goes from 80 to 75 in one Down, the row reads "75%", and the hooks are
// called only after the closing Confirm.
TEST_F(SettingsPagesTest, VolumePageShowsThePercentInTheRowAndAppliesToThePausedSongWhenTheEditEnds) {
    auto& page = Open<zanvel::VolumeMenu>({.name = "Volume", .title = "Volume", .options = {"Master Volume", "Guitar"}});
    page.audio = RecordingAudio();
    GameSettings::stemVolumes[0]->SetCurrentValue(80);
    Press(DownAction);
    Press(Confirm);
    Press(DownAction);
    EXPECT_EQ(page.textObjects[1]->text, "75%");
    EXPECT_TRUE(calls.empty());
    Press(Confirm);
    EXPECT_EQ(page.textObjects[1]->text, "Guitar") << "the label returns";
    // Both hooks are called once and get -1, not the edited 75. The new level itself is in the
    // setting, which is checked next.
    EXPECT_EQ(calls, (std::vector<std::string>{"volume -1", "stems -1"}));
    EXPECT_EQ(GameSettings::stemVolumes[0]->CurrentValue(), 75);
}

// Follows one screen through its states. In a preview the page's object is active but its
// component is disabled; with focus the component is enabled and the root's is disabled. Back
// reverses that, and leaving the root saves.
TEST_F(SettingsPagesTest, RootPreviewsThePageUnderTheCursorAndConfirmHandsItTheInput) {
    auto& audio = OpenAudio();
    auto& general = Open<zanvel::GeneralSettingsMenu>(
        {.name = "General", .title = "General", .options = {"Drum Pad Scrolling"}, .rows = &zanvel::GeneralSettingsMenu::Rows()});
    engine::GameObject* mainMenu = engine::GameObject::Create("Main");
    mainMenu->SetActive(false);
    engine::GameObject* object = engine::GameObject::Create("Settings");
    // Inactive while it is wired, so the rows, pages and hooks are all in place when the root is
    // first enabled.
    object->SetActive(false);
    auto* root = object->AddComponent<zanvel::SettingsMenu>();
    for (int i = 0; i < 3; ++i) {
        root->textObjects.push_back(engine::GameObject::Create("Row", object->transform())->AddComponent<engine::ui::Text>());
    }
    root->menuStrings = {"General", "Audio", "Back"};
    root->generalMenu = &general;
    root->audioMenu = &audio;
    root->mainMenu = mainMenu;
    int saves = 0;
    root->saveSettings = [&saves] { ++saves; };
    // The parent link is what a page's Back follows to return the input to the root.
    for (zanvel::BaseSettingMenu* page : {static_cast<zanvel::BaseSettingMenu*>(&general), static_cast<zanvel::BaseSettingMenu*>(&audio)})
        page->parentMenu = root;
    object->SetActive(true);
    driver.Step(2);

    EXPECT_TRUE(general.gameObject()->activeSelf());
    EXPECT_FALSE(audio.gameObject()->activeSelf());
    Press(DownAction);
    EXPECT_EQ(root->SelectedOption(), "Audio");
    EXPECT_TRUE(audio.gameObject()->activeSelf()) << "the Audio page shows as a preview";
    EXPECT_FALSE(audio.enabled()) << "but takes no input";
    EXPECT_FALSE(general.gameObject()->activeSelf());
    // Kept to show who receives Up and Down. During the preview they move the root from Audio to
    // Back and up again, and the volume has to stay as it was.
    const int volume = GameSettings::masterVolume->CurrentValue();
    Press(DownAction);
    Press(UpAction);
    EXPECT_EQ(root->SelectedOption(), "Audio") << "up and down moved the root's cursor";
    EXPECT_EQ(GameSettings::masterVolume->CurrentValue(), volume);

    Press(Confirm);
    EXPECT_TRUE(audio.enabled());
    EXPECT_FALSE(root->enabled());
    EXPECT_EQ(audio.panelImage->sprite->texture(), root->focusedSprite.texture());
    // The first Confirm gave the page the input; this second one opens the edit of Master Volume,
    // its first option. Only then does Up change the value, by the step of 5.
    Press(Confirm);
    Press(UpAction);
    EXPECT_EQ(GameSettings::masterVolume->CurrentValue(), volume + 5) << "the page edits now";
    Press(Confirm);
    Press(Back);
    EXPECT_TRUE(root->enabled()) << "leaving the page gives the root the input back";
    EXPECT_TRUE(audio.gameObject()->activeSelf());
    EXPECT_FALSE(audio.enabled());

    Press(Back);
    EXPECT_FALSE(object->activeSelf());
    EXPECT_TRUE(mainMenu->activeSelf());
    EXPECT_EQ(saves, 1) << "leaving the screen saves";
    // The screen is opened again to try the other way out: choosing the row at index 2, "Back",
    // instead of pressing the Back input.
    object->SetActive(true);
    driver.Step(2);
    root->SetSelection(2, true);
    Press(Confirm);
    EXPECT_FALSE(object->activeSelf()) << "the list's Back leaves too";
    EXPECT_EQ(saves, 2) << "and saves as well";
}

// The General page's long work: a full song scan with its progress, and the song list export.
class GeneralWorkTest : public SettingsPagesTest {
protected:
    // Opens the page with the cursor on Scan Songs and replaces its links with recorders. Only the
    // scan is a real component; saving, exporting and refreshing just leave an entry in `events`.
    GeneralWorkTest() {
        page = &Open<zanvel::GeneralSettingsMenu>({.name = "General", .title = "General",
                                                   .options = {"Scan Songs", "Export Song List", "Export Song List (JSON)",
                                                               "Drum Pad Scrolling"},
                                                   .rows = &zanvel::GeneralSettingsMenu::Rows()});
        page->confirmMenu = MakeDialog();
        scan = engine::GameObject::Create("SongScan")->AddComponent<zanvel::SongScan>();
        page->songScan = scan;
        page->links.saveSettings = [this] { events.push_back("save"); };
        // The fake export never finishes by itself. It stays running until a test sets `exporting`
        // to false, so the blocked state can be examined for as long as needed.
        page->links.startSongListExport = [this](bool isJSON) {
            events.push_back(isJSON ? "export json" : "export text");
            exporting = true;
        };
        page->links.exportRunning = [this] { return exporting; };
        page->links.refreshSongSelect = [this] { events.push_back("refresh"); };
    }
    ~GeneralWorkTest() override {
        // A scan still in progress is stepped to its end before the fixture goes away. The song
        // list is static and is emptied so that later tests do not inherit it.
        if (scan->IsRunning()) driver.StepUntilWithin([this] { return !scan->IsRunning(); });
        zanvel::SongLibrary::Songs.clear();
    }

    zanvel::GeneralSettingsMenu* page = nullptr;
    zanvel::SongScan* scan = nullptr;
    std::vector<std::string> events;
    bool exporting = false;
};

TEST_F(GeneralWorkTest, ScanSongsAsksThenShowsTheProgressAndTheBlockedPageWaitsForTheScan) {
    Press(Confirm);
    ASSERT_TRUE(page->confirmMenu->gameObject()->activeSelf());
    EXPECT_EQ(page->confirmMenu->shownTitle(), "This will take a while. Are you sure?");
    EXPECT_FALSE(scan->IsRunning()) << "nothing starts before the answer";
    // This Confirm goes to the dialog, which took over the input, and accepts its question.
    Press(Confirm);
    EXPECT_EQ(events, std::vector<std::string>{"save"}) << "the settings are saved before the scan";
    EXPECT_TRUE(scan->containerShown);
    EXPECT_TRUE(page->Blocked());
    Press(DownAction);
    EXPECT_EQ(page->SelectedOption(), "Scan Songs") << "the page waits while the progress shows";

    // Waits for the progress display and not for IsRunning, because the display is what blocks the
    // page in this test.
    ASSERT_TRUE(driver.StepUntilWithin([this] { return !scan->containerShown; }));
    EXPECT_FALSE(page->Blocked());
    Press(DownAction);
    EXPECT_EQ(page->SelectedOption(), "Export Song List");
}

TEST_F(GeneralWorkTest, ExportRunsThroughTheExporterThenResortsTheListAndIsRefusedWhileScanning) {
    // The entry only has to make the library non-empty, as the exporter is a fake. The path need
    // not exist.
    zanvel::SongLibrary::Songs = {std::make_shared<zanvel::SongEntry>("/nonexistent/zanvel-export-song")};
    // Starts at 2 while the saved sort below is 3, so a list that was not sorted again would be
    // noticed.
    zanvel::SongLibrary::CurrentSortIndex = 2;
    auto& context = zanvel::SongLibraryContext::Current();
    // The context is shared by all tests, so the old hook is kept and put back below. Only EXPECT
    // checks stand between the two points; an ASSERT there could return early and leave the
    // replacement in place.
    const auto savedSortMode = std::exchange(context.savedSortMode, [] { return 3; });
    page->SetSelection(2, true);
    Press(Confirm);
    EXPECT_EQ(events, std::vector<std::string>{"export json"});
    EXPECT_TRUE(page->Blocked()) << "no input while the export runs";
    exporting = false;
    // The page finds out that the export has ended by asking exportRunning, so it needs frames to
    // run before it refreshes the list.
    driver.Step(2);
    EXPECT_EQ(events, (std::vector<std::string>{"export json", "refresh"}));
    EXPECT_EQ(zanvel::SongLibrary::CurrentSortIndex, 3) << "the list is sorted again by the player's own sort";
    context.savedSortMode = savedSortMode;
    EXPECT_FALSE(page->Blocked());

    events.clear();
    // Started directly, without the page's question, so that the export is the only thing here
    // that can open the dialog.
    scan->StartScan(true);
    page->SetSelection(1, true);
    Press(Confirm);
    EXPECT_TRUE(events.empty());
    ASSERT_TRUE(page->confirmMenu->gameObject()->activeSelf());
    EXPECT_EQ(page->confirmMenu->shownTitle(), "Songs are still scanning...");
    // The scan has to be over before the next check. Otherwise a refusal could come from the scan
    // and not from the empty library.
    ASSERT_TRUE(driver.StepUntilWithin([this] { return !scan->IsRunning(); }));

    // An empty library has nothing to export.
    page->confirmMenu->gameObject()->SetActive(false);
    zanvel::SongLibrary::Songs.clear();
    Press(Confirm);
    EXPECT_TRUE(events.empty());
}

// Sets up a two-language installation on disk, starting in English, and returns the shared
// Localizer and the language setting to their initial state afterwards.
class LanguageSwitchTest : public SettingsPagesTest {
protected:
    LanguageSwitchTest() {
        // German first, so that the setting's index 1 is the English the run shows.
        fs::create_directories(persistent / "languages");
        // The stream is a temporary, so the file is closed at the end of the statement, before
        // anything reads it. The same goes for the file below.
        std::ofstream(persistent / "LanguagePluralRules.txt") << "[de]\nnative = Deutsch\n[en]\nnative = English\n";
        std::ofstream(persistent / "languages" / "de.yaml") << "de:\n  \"Show Full Playlist\": \"Ganze Wiedergabeliste\"\n";
        // The engine is dropped only after the files exist, so that the languages listed from here
        // on are Deutsch at 0 and English at 1.
        zanvel::Localizer::Instance().SetEngine(nullptr);
        zanvel::Localizer::Instance().SetLanguage("English");
        // The maximum is raised before index 1 is chosen. The destructor goes the other way round,
        // so the value is never outside the range.
        GameSettings::language->SetMaxValue(1);
        GameSettings::language->SetCurrentValue(1);
    }
    ~LanguageSwitchTest() override {
        GameSettings::language->SetCurrentValue(0);
        GameSettings::language->SetMaxValue(0);
        zanvel::Localizer::Instance().SetEngine(nullptr);
        zanvel::Localizer::Instance().SetLanguage("English");
    }
    fs::path persistent = std::getenv("ZANVEL_PERSISTENT_DIR");
};

TEST_F(LanguageSwitchTest, ChoosingAnotherLanguageTranslatesTheRowsAsksAndReloadsTheMenu) {
    auto& page = Open<zanvel::GeneralSettingsMenu>({.name = "General", .title = "General",
                                                    .options = {"Language", "Show Full Playlist"},
                                                    .rows = &zanvel::GeneralSettingsMenu::Rows()});
    page.confirmMenu = MakeDialog();
    std::vector<std::string> events;
    engine::GameObject* parentObject = engine::GameObject::Create("Root");
    parentObject->SetActive(false);
    auto* parent = parentObject->AddComponent<RecordingMenu>();
    page.parentMenu = parent;
    // The names are asked of the localizer on each call, so the page's label and applyLanguage
    // below use the same order of languages.
    page.links.languageNames = [] { return zanvel::Localizer::Instance().Engine().LanguageCodesByName().Keys(); };
    // The return value tells the page whether anything changed. False, for the language already in
    // use, ends the edit quietly; true makes the page translate its rows and ask for the reload.
    page.links.applyLanguage = [&events] {
        const auto names = zanvel::Localizer::Instance().Engine().LanguageCodesByName().Keys();
        const std::string& name = names[static_cast<size_t>(GameSettings::language->CurrentValue())];
        if (zanvel::Localizer::Instance().CurrentLanguage() == name) return false;
        zanvel::Localizer::Instance().SetLanguage(name);
        events.push_back("language " + name);
        return true;
    };
    page.links.loadScene = [&events](const std::string& scene) { events.push_back("load " + scene); };
    page.ShowValues("");
    EXPECT_EQ(page.valueLabels[0]->text, "English");

    // The language shown already: the edit ends without a dialog.
    Press(Confirm);
    Press(Confirm);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(page.confirmMenu->gameObject()->activeSelf());

    Press(Confirm);
    // Down takes the index from 1 to 0, Deutsch. The label changes at once, but the language
    // itself is switched only by the Confirm that ends the edit.
    Press(DownAction);
    EXPECT_EQ(page.valueLabels[0]->text, "Deutsch");
    Press(Confirm);
    EXPECT_EQ(events, std::vector<std::string>{"language Deutsch"});
    EXPECT_EQ(page.textObjects[1]->text, "Ganze Wiedergabeliste") << "the rows are in the new language";
    ASSERT_TRUE(page.confirmMenu->gameObject()->activeSelf());
    // Compared with the localizer's own text for the key, which keeps the check independent of the
    // wording and of the language now active.
    EXPECT_EQ(page.confirmMenu->shownTitle(), zanvel::Localizer::Instance().Translate("languageRestartNeeded"));
    Press(Confirm);
    EXPECT_EQ(events, (std::vector<std::string>{"language Deutsch", "load Main Menu"}));
    EXPECT_EQ(parent->calls, std::vector<std::string>{"Cancel"}) << "the screen leaves and saves first";
}

// The pause menu's pages over a song folder whose song.ini has keys of its own.
class PauseSettingsTest : public SettingsPagesTest {
protected:
    PauseSettingsTest() {
        // The folder and the file come first, because the song entry and ReadFromIni below work on
        // them. The options are then published through SongEnvironment, where the pages find them.
        fs::create_directories(songFolder);
        std::ofstream(songFolder / "song.ini") << iniText;
        song = std::make_shared<zanvel::SongEntry>(songFolder.string());
        session.currentSong = song;
        options.ReadFromIni(*song);
        previousOptions = zanvel::SongEnvironment::Current().currentOptions;
        zanvel::SongEnvironment::Current().currentOptions = &options;
        // Both hooks work on the fixture's `restart`, so a test can read the flag a page raised
        // and also set it beforehand.
        link.restartRequired = [this] { return restart; };
        link.setRestartRequired = [this](bool value) { restart = value; };
        link.pauseMenu = engine::GameObject::Create("Pause");
        link.pauseMenu->SetActive(false);
    }
    // The environment points to a member of this fixture, so the earlier pointer has to return
    // before `options` is destroyed.
    ~PauseSettingsTest() override { zanvel::SongEnvironment::Current().currentOptions = previousOptions; }

    // With a label on every row, the label index equals the option index: Audio Offset is 1 for
    // both SetSelection and valueLabels.
    zanvel::CalibrationMenu& OpenCalibration() {
        auto& page = Open<zanvel::CalibrationMenu>({.name = "Calibration", .title = "Calibration",
                                                    .options = {"Video Offset", "Audio Offset", "Show Hit Window", "Get Hardware Latency"},
                                                    .labelOnEveryRow = true});
        page.pauseMenu = link;
        page.audio = RecordingAudio();
        return page;
    }
    // Assembled by hand with one text and one value label per option, and activated only when the
    // links are set, because the page may need them as soon as it is enabled.
    zanvel::SongSettingsMenu& OpenSongSettings() {
        engine::GameObject* object = engine::GameObject::Create("Song Settings");
        object->SetActive(false);
        auto* page = object->AddComponent<zanvel::SongSettingsMenu>();
        page->menuStrings = zanvel::SongSettingsMenu::Options;
        for (size_t i = 0; i < page->menuStrings.size(); ++i) {
            page->textObjects.push_back(engine::GameObject::Create("Row", object->transform())->AddComponent<engine::ui::Text>());
            page->valueLabels.push_back(engine::GameObject::Create("Value", object->transform())->AddComponent<engine::ui::Text>());
        }
        page->pauseMenu = link;
        page->confirmMenu = MakeDialog();
        object->SetActive(true);
        driver.Step();
        return *page;
    }
    // A new parser reads the file from disk each time, so the result shows what was really written
    // and not what a page holds in memory. The default "<missing>" keeps an absent key apart from
    // an empty one.
    std::map<std::string, std::string> IniValues() {
        StrikeCore::INIParser ini;
        ini.Open(songFolder / "song.ini");
        std::map<std::string, std::string> values;
        for (const char* key : {"name", "artist", "charter", "delay", "video_start_time", "loading_phrase", "my_own_key"})
            values[key] = ini.ReadValue("song", key, std::string("<missing>"));
        values["other/colour"] = ini.ReadValue("other", "colour", std::string("<missing>"));
        return values;
    }

    testsupport::TempDir songs{"pause-songs"};
    // Members are initialised in the order of declaration, so this has to stay below `songs`,
    // whose path it extends.
    fs::path songFolder = songs / "Band - Song";
    // Besides the keys that the tests edit, the file has an invented key and a second section,
    // which show whether a write keeps what the game does not use. The tests count on the delay of
    // 20.
    const std::string iniText =
        "[song]\nname = Song\nartist = Band\ncharter = Someone\ndelay = 20\nvideo_start_time = 0\n"
        "loading_phrase = Mind the gap\nmy_own_key = kept as it is\n\n[other]\ncolour = teal\n";
    std::shared_ptr<zanvel::SongEntry> song;
    zanvel::SongIniOptions options;
    zanvel::SongIniOptions* previousOptions = nullptr;
    zanvel::PauseMenuLink link;
    bool restart = false;
};

TEST_F(PauseSettingsTest, CalibrationRaisesTheRestartFlagOnlyForRealChangesAndBackRestoresTheOffset) {
    zanvel::CalibrationMenu& page = OpenCalibration();
    GameSettings::audioOffset->SetCurrentValue(0);
    page.SetSelection(1, true);

    Press(Confirm);
    Press(UpAction);
    EXPECT_EQ(page.valueLabels[1]->text, "1ms");
    // No restart is required yet, so Back undoes the edit: the offset goes from 1 to 0 again and
    // the flag stays down.
    Press(Back);
    EXPECT_EQ(GameSettings::audioOffset->CurrentValue(), 0) << "backing out puts the old value back";
    EXPECT_FALSE(restart);

    Press(Confirm);
    Press(Confirm);
    EXPECT_FALSE(restart) << "an unchanged offset needs no restart";

    page.SetSelection(2, true);
    Press(Confirm);
    // No Up or Down comes between the two Confirms, and still the flag rises, unlike for the
    // offset above.
    Press(Confirm);
    EXPECT_TRUE(restart) << "the hit window always does";

    // The same presses as in the first part, but with the flag already up. This time Back keeps
    // the 1, so the outcome of Back depends on the flag as well as on the edit.
    page.SetSelection(1, true);
    Press(Confirm);
    Press(UpAction);
    Press(Back);
    EXPECT_EQ(GameSettings::audioOffset->CurrentValue(), 1) << "with a restart required already the new value stays";

    restart = false;
    // Matches the offset of 1 left by the previous step. Reading the hardware latency then changes
    // nothing, and the flag, lowered by hand above, has to stay down.
    latency = 1;
    page.SetSelection(3, true);
    Press(Confirm);
    EXPECT_FALSE(restart) << "the same latency changes nothing";
    latency = 42;
    // One Confirm on this row does all the work: the offset becomes 42 and the flag rises, without
    // an edit being opened.
    Press(Confirm);
    EXPECT_EQ(GameSettings::audioOffset->CurrentValue(), 42);
    EXPECT_TRUE(restart);
    EXPECT_FALSE(page.IsEditing());
    EXPECT_EQ(page.valueLabels[1]->text, "42ms");
}

TEST_F(PauseSettingsTest, SongSettingsAreWrittenToTheSongIniWithEveryOtherKeyIntact) {
    const auto before = IniValues();
    zanvel::SongSettingsMenu& page = OpenSongSettings();
    link.pauseMenu->SetActive(false);

    Press(Confirm);
    EXPECT_EQ(page.valueLabels[0]->text, "20ms");
    Press(Right);
    Press(UpAction);
    // Right adds 100 and Up adds 1, so the offset goes 20, 120, 121, 221.
    Press(Right);
    EXPECT_EQ(page.valueLabels[0]->text, "221ms");
    Press(Confirm);
    // The flag rises when the edit ends, before anything is written. The file is written later, by
    // Back.
    EXPECT_TRUE(restart);
    Press(DownAction);
    Press(Confirm);
    // Left takes 100 off and may go below zero: the video start goes from 0 to -100.
    Press(Left);
    Press(Confirm);
    Press(DownAction);
    Press(Confirm);
    Press(UpAction);
    EXPECT_EQ(page.valueLabels[2]->text, "true") << "end events stop at true";
    Press(DownAction);
    Press(DownAction);
    EXPECT_EQ(page.valueLabels[2]->text, "false") << "and at false";
    Press(Confirm);
    Press(Back);

    EXPECT_FALSE(page.gameObject()->activeSelf()) << "the page closed after writing";
    EXPECT_TRUE(link.pauseMenu->activeSelf());
    auto after = IniValues();
    EXPECT_EQ(after["delay"], "221");
    EXPECT_EQ(after["video_start_time"], "-100");
    for (const char* key : {"name", "artist", "charter", "loading_phrase", "my_own_key", "other/colour"})
        EXPECT_EQ(after[key], before.at(key)) << key;

    // Read into fresh options, because the shared ones already hold the edits in memory and would
    // pass even if the file were wrong.
    zanvel::SongIniOptions reread;
    reread.ReadFromIni(*song);
    EXPECT_EQ(reread.delay, 221);
    EXPECT_EQ(reread.videoStartTime, -100);
    EXPECT_FALSE(reread.endEvents);
}

TEST_F(PauseSettingsTest, AFailedWriteKeepsThePageOpenAndTheRestartRequired) {
    zanvel::SongSettingsMenu& page = OpenSongSettings();
    // A folder where the file should be: song.ini cannot be written.
    fs::remove(songFolder / "song.ini");
    // A directory cannot be opened as a file for writing, which makes the write fail without
    // relying on file permissions.
    fs::create_directories(songFolder / "song.ini");
    Press(Confirm);
    Press(UpAction);
    Press(Confirm);
    ASSERT_TRUE(restart);
    Press(Back);
    EXPECT_TRUE(page.gameObject()->activeSelf()) << "the page stays";
    ASSERT_TRUE(page.confirmMenu->gameObject()->activeSelf());
    EXPECT_EQ(page.confirmMenu->shownTitle(), "Error writing metadata");
    EXPECT_TRUE(restart) << "the edit is still in memory and still needs the restart";
    // 20 plus one Up. The failed write does not roll the value back.
    EXPECT_EQ(options.delay, 21);
}

TEST_F(PauseSettingsTest, APackageSongShowsItsOptionsButConfirmEditsNothing) {
    // Set before the page is opened, so the page sees it from its first frame.
    song->isEnc = true;
    zanvel::SongSettingsMenu& page = OpenSongSettings();
    Press(Confirm);
    EXPECT_FALSE(page.IsEditing());
    // With no edit open, Up must not reach the value, so the delay stays at the 20 read from the
    // file.
    Press(UpAction);
    EXPECT_EQ(options.delay, 20);
    EXPECT_EQ(page.textObjects[0]->text, "Song Offset");
}

TEST_F(PauseSettingsTest, OptionsListOpensItsPagesAndSavesWhenLeft) {
    auto& volume = Open<zanvel::VolumeMenu>({.name = "Volume", .title = "Volume", .options = {"Master Volume"}});
    // Open leaves the page visible, so it is hidden again here. Its later activation can then only
    // come from the list.
    volume.gameObject()->SetActive(false);
    engine::GameObject* object = engine::GameObject::Create("Options");
    object->SetActive(false);
    auto* list = object->AddComponent<zanvel::InGameSettingsMenu>();
    list->menuStrings = {"Volume", "Calibration"};
    list->textObjects = {engine::GameObject::Create("Row", object->transform())->AddComponent<engine::ui::Text>(),
                         engine::GameObject::Create("Row", object->transform())->AddComponent<engine::ui::Text>()};
    list->volumeMenu = &volume;
    list->pauseMenu = link;
    int saves = 0;
    list->saveSettings = [&saves] { ++saves; };
    volume.parentMenu = list;
    object->SetActive(true);
    driver.Step();

    Press(Confirm);
    EXPECT_TRUE(volume.gameObject()->activeSelf());
    // Unlike the settings screen, which stays visible beside its page, this list hides while a
    // page is open and returns when the page is left.
    EXPECT_FALSE(object->activeSelf());
    Press(Back);
    EXPECT_FALSE(volume.gameObject()->activeSelf()) << "the Volume page hides when left";
    EXPECT_TRUE(object->activeSelf());
    // Now the list has the input, so this Back leaves it: the settings are saved once and the
    // pause menu appears.
    Press(Back);
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(link.pauseMenu->activeSelf());
    EXPECT_FALSE(object->activeSelf());
}

}  // namespace
}  // namespace menustest
