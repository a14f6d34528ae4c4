/*
 * Assembles the whole settings screen under one inactive object and connects its parts.
 * BuildSettingsScreen builds the four pages first, then the root list that previews and opens
 * them, and last the panels that appear beside or over them. Each page builder names its options
 * and section headers and passes in the table that decides the widgets. The pages reach the rest
 * of the game through callbacks set here, many of which go to GlobalVariables and do nothing, or
 * return an empty result, while it does not exist. Because the pages and the root refer to each
 * other, the links back to the root are set once both exist.
 */
#include "menus/settings/SettingsScreen.h"

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "menus/ConfirmationMenu.h"
#include "menus/FadeBehaviour.h"
#include "menus/MenuServices.h"
#include "menus/MenuBackground.h"
#include "menus/MenuSkin.h"
#include "menus/settings/AudioSettingsMenu.h"
#include "highway/TexturePreview.h"
#include "input/Input.h"
#include "menus/settings/GameplaySettingsMenu.h"
#include "menus/settings/GeneralSettingsMenu.h"
#include "menus/settings/ScanProgressPanel.h"
#include "menus/settings/SettingsMenu.h"
#include "menus/settings/SettingsPageBuilder.h"
#include "menus/settings/SongPathsMenu.h"
#include "menus/settings/VideoSettingsMenu.h"
#include "shell/GlobalVariables.h"
#include "shell/Localizer.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace zanvel {

namespace {

// Shared by the root menu, the general page and the gameplay page's scene change, so they all save
// in the same way.
void SaveSettings() {
    if (GlobalVariables::instance) GlobalVariables::instance->SaveSettings(false);
}

// Goes through the fade when there is one and otherwise changes the scene directly, so a scene
// without a FadeBehaviour can still leave the settings.
void LoadScene(const std::string& scene) {
    if (FadeBehaviour::Instance) {
        FadeBehaviour::Instance->LoadScene(scene);
    } else {
        engine::SceneManager::LoadScene(scene);
    }
}

// The option list depends on what the caller supplied: an action whose callback is empty is left
// out here, so the page never shows a row that could not do anything for that reason. The order of
// the insertions is the order on the page.
GeneralSettingsMenu* BuildGeneralPage(engine::Transform* parent, const SettingsScreenLinks& links) {
    std::vector<std::string> options{"Language", "Drum Pad Scrolling", "Show Full Playlist", "AutoSave Results Screenshot",
                                     "Scan Songs", "Manage Song Paths", "Open Default Songs Folder", "Open Logs Folder"};
    // Both export formats start through the one callback, so they appear or disappear together.
    if (links.startSongListExport) {
        options.insert(options.end(), {"Export Song List", "Export Song List (JSON)"});
    }
    options.push_back("Reset Score Box Placement");
    if (links.openAnalyticsDialog) options.push_back("Analytics Privacy Dialog");
    options.insert(options.end(), {"Streamer", "Export Current Song", "Highway Placement",
                                   "Online", "Allow Clients To Remove Songs", "Show Remote Player Names",
                                   "Online Highway Placement", "Hide Remote Highways", "Remote Player Righty Flip",
                                   "Server Tickrate", "Minimum Speed", "Maximum Speed", "Songs Per Player"});
    auto* page = BuildSettingsPage<GeneralSettingsMenu>(
        parent, {.name = "General Settings", .title = "General", .options = options, .separators = {"Streamer", "Online"},
                 .rows = &GeneralSettingsMenu::Rows()});
    // These are plain pointers, and the objects behind them have to outlive the page. The
    // callbacks below are copied, so the caller's own std::function objects need not.
    page->confirmMenu = links.confirmMenu;
    page->songScan = links.songScan;
    page->analyticsMenu = links.analyticsMenu;
    GeneralSettingsLinks& l = page->links;
    l.startSongListExport = links.startSongListExport;
    l.exportRunning = links.exportRunning;
    l.refreshSongSelect = links.refreshSongSelect;
    l.openAnalyticsDialog = links.openAnalyticsDialog;
    l.saveSettings = SaveSettings;
    // Reports false when there are no GlobalVariables to apply the language to.
    l.applyLanguage = [] { return GlobalVariables::instance && GlobalVariables::instance->ApplyLanguage(); };
    // The names are fetched on every call rather than stored while the page is built.
    l.languageNames = [] { return Localizer::Instance().Engine().LanguageCodesByName().Keys(); };
    l.loadScene = LoadScene;
    return page;
}

// The names must match the keys of the Rows() table exactly. One that matches no entry is not
// rejected; it becomes a row without a value widget.
AudioSettingsMenu* BuildAudioPage(engine::Transform* parent) {
    return BuildSettingsPage<AudioSettingsMenu>(
        parent, {.name = "Audio Settings",
                 .title = "Audio",
                 .options = {"Master Volume", "Guitar", "Bass", "Rhythm", "Vocals", "Drums", "Keys", "Song", "Crowd",
                             "Drums Freestyle", "Sound Effects", "Menu Music", "Preview Music", "Track Mute", "Output",
                             "Whammy SFX", "Audio Backend", "Audio Latency"},
                 .separators = {"Output"},
                 .rows = &AudioSettingsMenu::Rows()});
}

// "Effects" and "Interface" are section headers, so the options after each of them belong to that
// section until the next header.
VideoSettingsMenu* BuildVideoPage(engine::Transform* parent, const SettingsScreenLinks& links) {
    auto* page = BuildSettingsPage<VideoSettingsMenu>(
        parent, {.name = "Video Settings",
                 .title = "Video",
                 .options = {"Graphics API", "Display", "Resolution", "Fullscreen", "Vsync", "Framerate", "MSAA Level", "Effects", "Particles",
                             "Flames", "Highway SP Effects", "SP Lightning", "SP Colors", "Interface", "Menu Backgrounds",
                             "Song Display", "Show FPS", "Show Mouse Cursor"},
                 .separators = {"Effects", "Interface"},
                 .rows = &VideoSettingsMenu::Rows()});
    page->confirmMenu = links.confirmMenu;
    return page;
}

// Takes a pointer to the member so that one function serves both the image and the video list. The
// result is a copy, and it is empty both when GlobalVariables is absent and when the list has not
// been filled, so callers cannot tell the two apart.
std::vector<std::string> CustomList(const std::optional<std::vector<std::string>> GlobalVariables::*list) {
    if (!GlobalVariables::instance) return {};
    return (GlobalVariables::instance->*list).value_or(std::vector<std::string>{});
}

// Three thumbnail frames in a row below the list of pages, shown while a background is chosen.
TexturePreview* BuildTexturePreview(engine::Transform* parent) {
    engine::GameObject* holder = engine::GameObject::Create("Texture Preview", parent);
    AddRect(holder, {-650, -330}, {500, 170});
    auto* preview = holder->AddComponent<TexturePreview>();
    constexpr float FrameWidth = 156;
    for (int i = 0; i < 3; ++i) {
        // The centres fall at -166, 0 and 166. Three frames of 156 with gaps of 10 take 488 units,
        // which fits the holder's 500.
        const float x = (static_cast<float>(i) - 1) * (FrameWidth + 10);
        // The middle frame is taller and has the title colour, which sets it apart from its
        // neighbours.
        engine::ui::Image* frame = AddImage(holder->transform(), "Frame" + std::to_string(i), MenuSkin::Shared().panel, {x, 0},
                                            {FrameWidth, i == 1 ? 124.0f : 108.0f}, true);
        if (i == 1) frame->color = MenuSkin::Title;
        engine::GameObject* imageObject = engine::GameObject::Create("Picture", frame->transform());
        // Leaves a border of 8 units on each side: the middle picture is 140 by 108 in a frame of
        // 156 by 124, the outer ones 140 by 92.
        AddRect(imageObject, {0, 0}, {FrameWidth - 16, i == 1 ? 108.0f : 92.0f});
        auto* image = imageObject->AddComponent<engine::ui::RawImage>();
        // Picture and frame both start hidden, so no empty thumbnail shows before TexturePreview
        // has something to put there.
        image->SetEnabled(false);
        // The index runs from left to right, so places[1] is the highlighted middle frame.
        preview->places[static_cast<size_t>(i)] = {frame->gameObject(), image, nullptr};
        frame->gameObject()->SetActive(false);
    }
    return preview;
}

// Besides building the page, this sets the callbacks it uses to change scene, reload custom
// content, list backgrounds and set the controller poll rate.
GameplaySettingsMenu* BuildGameplayPage(engine::Transform* parent, const SettingsScreenLinks& links) {
    auto* page = BuildSettingsPage<GameplaySettingsMenu>(
        parent, {.name = "Gameplay Settings",
                 .title = "Gameplay",
                 .options = {"Offsets", "Audio Offset", "Video Offset", "Get Hardware Latency", "Calibration Tool", "Highway",
                             "Note Animation FPS", "Star Animation FPS", "Gem Size", "Show Hit Window", "Highway Shake",
                             "Measure Based Countdowns", "Show Lyrics", "Show Lyrics Background", "Show Bot Score", "Controls",
                             "Controller Poll Rate", "Double Strum Prevention", "Songs", "No Fail", "Mute Track on Miss",
                             "Pause on Focus Lost", "Default Sort Filter", "Default Search By Current Sort",
                             "Allow Duplicate Songs", "Practice", "Practice Start Delay", "Practice Star Power",
                             "Custom Content", "Song Videos", "Use Song Backgrounds", "Song Highways", "Background Image",
                             "Background Video", "Scan Custom Images"},
                 .separators = {"Offsets", "Highway", "Controls", "Songs", "Practice", "Custom Content"},
                 .rows = &GameplaySettingsMenu::Rows()});
    page->confirmMenu = links.confirmMenu;
    GameplaySettingsLinks& l = page->links;
    // The calibration tool starts at once; the changed settings are written first.
    l.loadScene = [](const std::string& scene) {
        SaveSettings();
        // Calls the scene manager itself, not the LoadScene helper above, which would go through
        // the fade.
        engine::SceneManager::LoadScene(scene);
    };
    l.reloadCustomContent = [] {
        if (GlobalVariables::instance) GlobalVariables::instance->ReloadCustomContent(false);
    };
    // The lists are read at each call, so the page gets what GlobalVariables holds at that moment
    // and not a copy from when the screen was built.
    l.backgroundImages = [] { return CustomList(&GlobalVariables::imageBackgrounds); };
    l.backgroundVideos = [] { return CustomList(&GlobalVariables::videoBackgrounds); };
    l.setPollRate = [](int hz) { engine::Input::SetJoystickRefreshRate(hz); };
    return page;
}

}  // namespace

// Returns the root menu with its object still inactive. Everything created here hangs under that
// object, and positions are measured from the middle of a 1920 by 1080 area.
SettingsMenu* BuildSettingsScreen(engine::Transform* canvas, const SettingsScreenLinks& links) {
    // The root menu lives on the screen's object, so that opening and leaving it shows and hides
    // the whole screen.
    engine::GameObject* screen = engine::GameObject::Create("Settings Screen", canvas);
    // Off from the start, so none of the children added below is active in the scene before the
    // root has its pages and callbacks.
    screen->SetActive(false);
    AddRect(screen, {0, 0}, {1920, 1080});
    engine::Transform* s = screen->transform();
    // A whole screen on the menu background, dimmed a little so the pages read; the main menu does
    // not show through, and a background chosen on the video page shows at once.
    AddMenuBackgroundImage(s, {0.01f, 0.012f, 0.02f, 0.45f});

    // The pages come before the root list because the root needs pointers to them; what they need
    // from the root follows further down.
    GeneralSettingsMenu* general = BuildGeneralPage(s, links);
    AudioSettingsMenu* audio = BuildAudioPage(s);
    VideoSettingsMenu* video = BuildVideoPage(s, links);
    GameplaySettingsMenu* gameplay = BuildGameplayPage(s, links);

    // These strings are also the keys of the menu's logic. SettingsMenu::PageFor compares them
    // with PageOptions, and Confirm looks for "Credits" and "Back", so a name changed only here
    // would leave its row without effect.
    std::vector<std::string> options{"General", "Audio", "Video", "Gameplay"};
    // Without a registered scene the option is left out, so the root cannot try to load it.
    if (engine::SceneManager::IsRegistered("Credits")) options.push_back("Credits");
    options.push_back("Back");
    // The list is built with as many rows as it has options, five or six, so all of them are
    // visible and it needs no scroll bar.
    ListMenuView view = BuildListMenu(s, "Settings", "Settings", static_cast<int>(options.size()),
                                      {.centre = {-650, 120}, .width = 500, .withScrollbar = false});
    // The pages carry no tips.
    view.HideTips();
    view.title->text = MenuServices::Current().Translate("Settings");
    auto* root = screen->AddComponent<SettingsMenu>();
    view.ConnectTo(*root);
    root->menuStrings = options;
    root->allowMultiLanguage = true;
    root->mainMenu = links.mainMenu;
    // Each pointer has to go with the option of the same name, since PageFor pairs PageOptions
    // with these four by position. Awake and OnMenuEnabled go through them, so they are set before
    // the caller shows the screen.
    root->generalMenu = general;
    root->audioMenu = audio;
    root->videoMenu = video;
    root->gameplayMenu = gameplay;
    // The root swaps these two on a page's frame: the first while the cursor only previews the
    // page, the second once confirm gives it the input.
    root->previewSprite = PreviewFrameSprite();
    root->focusedSprite = FocusedFrameSprite();
    root->saveSettings = SaveSettings;
    root->loadScene = LoadScene;
    // The type is spelled out because the four pointers have different classes, and a bare braced
    // list could not deduce a common one.
    for (BaseSettingMenu* page : std::initializer_list<BaseSettingMenu*>{general, audio, video, gameplay}) {
        page->parentMenu = root;
        page->optionsMenu = root;
    }
    general->settingsRoot = root;

    // Lies under the root list, at the same horizontal centre of -650, and is handed to the
    // gameplay page, which was built before it.
    gameplay->preview = BuildTexturePreview(s);
    SongPathsMenu* songPaths = BuildSongPathsPanel(s, links.confirmMenu);
    // Set only now because the panel did not exist when the general page was built. Open gets that
    // page as its parent, disables it while the folders are edited and enables it again on
    // closing.
    general->links.openSongPaths = [songPaths, general] { songPaths->Open(general); };
    // Added after the pages and the list, so it comes later among the screen's children and
    // appears over them.
    BuildScanProgressPanel(s, links.songScan);
    return root;
}

}  // namespace zanvel
