/*
 * Builds the main menu's screens in one pass and ties them together. Small helpers each make one
 * part, and BuildMainMenuScene joins them by filling the menu's `links` with callbacks, through
 * which the menu reaches the scan, the settings, the online lobby and the audio state. The menu's
 * own object stays inactive until those links are set; it is then enabled, and the sibling order
 * is settled last so that dialogs cover the screens. The return and load-failure flags in
 * GlobalVariables, which may be absent, are cleared as they are read.
 */
#include "menus/MainMenuScene.h"

#include <pwd.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <utility>

#include "Song/SongLibrary.h"
#include "Song/SongScan.h"
#include "StrikeCore/StringGameSetting.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/RunOptions.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "gameplay/BassAudioManager.h"
#include "gameplay/PlayerSlot.h"
#include "menus/ConfirmationMenu.h"
#include "menus/ControlMappingMenu.h"
#include "menus/ExportSongList.h"
#include "menus/LocalDate.h"
#include "menus/MainMenu.h"
#include "menus/MainMenuExtras.h"
#include "menus/MenuBackground.h"
#include "menus/MenuServices.h"
#include "menus/MenuSkin.h"
#include "menus/NewsPanel.h"
#include "menus/NoticeEffects.h"
#include "menus/PlayerSelectionCanvas.h"
#include "menus/PlayerSelectionMenu.h"
#include "menus/PlayerSelectionPanel.h"
#include "menus/SongSelect.h"
#include "menus/SongSelectHost.h"
#include "menus/SongSelectScreen.h"
#include "menus/SplashLines.h"
#include "menus/v1Popup.h"
#include "menus/settings/PlayerProfileMenu.h"
#include "menus/settings/ProfilePanelLayout.h"
#include "menus/settings/ScanProgressPanel.h"
#include "menus/settings/SettingsMenu.h"
#include "menus/settings/SettingsScreen.h"
#include "online/OnlineLobbyScreen.h"
#include "online/OnlineMenu.h"
#include "services/AnalyticsConsent.h"
#include "services/AnalyticsConsentDialog.h"
#include "services/PongersGame.h"
#include "services/RemoteIconAndSourceUpdater.h"
#include "shell/Localizer.h"
#include "shell/GlobalVariables.h"
#include "shell/WebPageSettings.h"
#include "ui/Canvas.h"
#include "ui/CanvasGroup.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace zanvel {

namespace {

// Entries in the seat list may be null, and a null one counts as not joined.
int JoinedSeats() {
    int joined = 0;
    for (const auto& seat : MenuServices::Current().Seats()) joined += seat && seat->IsJoined() ? 1 : 0;
    return joined;
}

// The name the player is logged in under, for the splash lines that greet them.
std::string UserName() {
    // The user database comes first, looked up by the process's real user id; USER is the fallback
    // when there is no entry. The name is copied into the returned string, because getpwuid's
    // storage may be overwritten by a later call.
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_name) return entry->pw_name;
    const char* user = std::getenv("USER");
    return user ? user : "";
}

// The rotating line over the main menu's panel (centred at `menuCentre`), shown with the menu.
void AddSplashLines(engine::Transform* menu, glm::vec2 menuCentre, MainMenuLinks& links) {
    // The label is a child of the menu, so its place on the canvas is turned into an offset from
    // the menu's centre: with the centre at (-480, 120), (-480, 474) becomes (0, 354).
    engine::ui::Text* tag = AddLabel(menu, "Build Tag", glm::vec2{-480, 474} - menuCentre, {620, 36}, 26, MenuSkin::Title);
    tag->alignment = engine::TextAlignment::Center;
    tag->richText = false;
    auto* splash = tag->gameObject()->AddComponent<SplashLines>();
    splash->label = tag;
    // A missing resource is parsed as empty text, so the scene still builds without it.
    splash->lists = SplashLines::Parse(engine::Resources::LoadText(SplashLines::ResourceName).value_or(""));
    splash->userName = UserName();
    splash->today = LocalDate::Today;
    links.startSplashLines = [splash = engine::Ref<SplashLines>(splash)] {
        if (splash) splash->Restart();
    };
}

// Shown once per installation (the preference "v1shownpopup"), as soon as a seat has a profile; its
// first option opens the guide page of the settings.
v1Popup* AddFirstRunPopup(engine::Transform* canvas, MainMenuLinks& links) {
    v1Popup* popup = BuildFirstRunPopup(canvas);
    // Read once, while the scene is built: a later change of the setting does not reach this
    // popup.
    popup->postURL = GuideUrlSetting() ? GuideUrlSetting()->CurrentValue() : std::string();
    // One seat with a profile is enough, joined or not.
    links.anySeatHasProfile = [] {
        for (const auto& seat : MenuServices::Current().Seats()) {
            if (seat && seat->profile) return true;
        }
        return false;
    };
    // A preference that was never written reads as 0, which means not shown yet. The run option
    // can hold the popup back without touching the preference.
    links.firstRunPopupDue = [] {
        return engine::RunOptions::Current().firstRunPopup && engine::PlayerPrefs::GetInt("v1shownpopup", 0) == 0;
    };
    // Must write the same key that firstRunPopupDue reads, or the popup would come up again.
    links.markFirstRunPopupShown = [] { engine::PlayerPrefs::SetInt("v1shownpopup", 1); };
    return popup;
}

// Callers borrow the pointer and must not delete it; it is null while there is no GlobalVariables.
ProfileStore* Store() { return GlobalVariables::instance ? GlobalVariables::instance->profileStore.get() : nullptr; }

// The song list export runs from the settings screen; its running count shows along the bottom edge
// and goes once the file is written.
ExportSongList* BuildSongListExport(engine::Transform* canvas, ConfirmationMenu* dialog) {
    engine::GameObject* object = engine::GameObject::Create("Song List Export", canvas);
    auto* exporter = object->AddComponent<ExportSongList>();
    exporter->confirmMenu = dialog;
    exporter->countText = AddLabel(object->transform(), "Exported", {-660, -500}, {560, 34}, 24, MenuSkin::Tip);
    // The argument is ignored: the count is cleared however the export ended.
    exporter->onFinished = [label = exporter->countText](bool) { label->text.clear(); };
    return exporter;
}

// Turns a plain five-row list into the news panel, adding a date and a marker to each row. The
// root is switched off while the panel is put together and on again at the end.
NewsPanel* BuildNews(engine::Transform* canvas) {
    ListMenuView view = BuildListMenu(canvas, "News", "News", 5,
                                      {.centre = {470, 120}, .width = 760, .rowHeight = 90, .fontSize = 28, .withScrollbar = false});
    // The panel fetches the news when it is enabled: it is enabled once its address is set.
    view.root->SetActive(false);
    auto* panel = view.root->AddComponent<NewsPanel>();
    panel->group = view.root->AddComponent<engine::ui::CanvasGroup>();
    // The root has to be active for the fetch, so the panel is kept unseen by its alpha instead.
    // It holds the group and can change that later.
    panel->group->alpha = 0;
    panel->feed.serviceAddress = engine::RunOptions::Current().newsUrl;
    for (size_t i = 0; i < view.rows.size(); ++i) {
        engine::ui::Text* title = view.rows[i];
        title->richText = false;
        title->fontSize = 28;
        // There may be fewer bars than rows; a row without one gets null, so code using `bar` has
        // to allow for that.
        NewsPanel::Row row{.bar = i < view.bars.size() ? view.bars[i] : nullptr, .title = title};
        const auto position = title->rectTransform()->anchoredPosition;
        // Both extras are placed from the title's own position: for a title at (0, 0) the date
        // sits at (0, 28) and the marker at (330, 28).
        row.date = AddLabel(view.root->transform(), "Date", position + glm::vec2{0, 28}, {600, 28}, 20, MenuSkin::Tip);
        row.marker = AddImage(view.root->transform(), "New", MenuSkin::Shared().markExclamation, position + glm::vec2{330, 28}, {36, 36});
        row.marker->gameObject()->AddComponent<ExclamationWiggle>()->baseColor = MenuSkin::Title;
        row.marker->gameObject()->SetActive(false);
        panel->rows.push_back(row);
    }
    // The list's accent and tips have no use here, and not every list has an accent.
    if (view.accent) view.accent->gameObject()->SetActive(false);
    view.HideTips();
    // Must stay after the address and the rows are set, since enabling starts the fetch.
    view.root->SetActive(true);
    return panel;
}

ControlMappingMenu* BuildControls(engine::Transform* canvas) {
    ListMenuView view = BuildListMenu(canvas, "Controls", "", 8, {.centre = {0, 40}, .width = 820});
    view.root->SetActive(false);
    auto* controls = view.root->AddComponent<ControlMappingMenu>();
    view.ConnectTo(*controls);
    controls->titleText = view.title;
    return controls;
}

// The seats' panels get a canvas of their own, sorted at 10 so that it draws over canvases with a
// lower order, whatever the sibling order inside those.
PlayerSelectionCanvas* BuildPlayerSelection() {
    engine::ui::Canvas* canvas = CreateMenuCanvas("Player Selection");
    canvas->sortingOrder = 10;
    auto* screen = canvas->gameObject()->AddComponent<PlayerSelectionCanvas>();
    // Panels stand 480 apart: seat 0 is centred at x = -720, seat 1 at -240, seat 3 at 720. The
    // index in `players` is the seat number.
    for (int seat = 0; seat < PlayerSlot::SeatCount; ++seat) {
        PlayerSelectionMenu* panel =
            BuildPlayerSelectionPanel(canvas->transform(), seat, {-720.0f + 480.0f * static_cast<float>(seat), 60});
        panel->backToSongSelect = [screen] { screen->BackToSongSelect(); };
        screen->players[static_cast<size_t>(seat)] = panel;
    }
    // The song over the panels; both are plain text, as the song's files give them.
    screen->headerText = AddLabel(canvas->transform(), "Song Name", {0, 440}, {1600, 70}, 52, MenuSkin::Title);
    screen->loadingPhraseText = AddLabel(canvas->transform(), "Loading Phrase", {0, 380}, {1600, 40}, 26, MenuSkin::Tip);
    for (engine::ui::Text* label : {screen->headerText, screen->loadingPhraseText}) {
        label->alignment = engine::TextAlignment::Center;
        label->richText = false;
    }
    canvas->gameObject()->SetActive(false);
    return screen;
}

// The remote-content pass runs from the menu's first frame; a play choice made before it ends waits
// behind a small progress panel.
RemoteIconAndSourceUpdater* BuildRemoteContentUpdater(engine::Transform* canvas) {
    engine::GameObject* object = engine::GameObject::Create("Remote Icon And Source Updater", canvas);
    // A point in the middle of the canvas, so the panel stands in the middle of the window.
    AddRect(object, {0, 0}, {0, 0});
    auto* updater = object->AddComponent<RemoteIconAndSourceUpdater>();
    const MenuSkin& skin = MenuSkin::Shared();
    engine::ui::Image* panel = AddImage(object->transform(), "Update Popup", skin.panel, {0, 0}, {720, 220}, true);
    // Only this child is shown and hidden. The updater sits on the parent, which stays active, so
    // hiding the popup does not switch the updater off.
    updater->popup = panel->gameObject();
    updater->progressTitle = AddLabel(panel->transform(), "Title", {0, 40}, {660, 60}, 40, MenuSkin::Title);
    updater->progressBody = AddLabel(panel->transform(), "Body", {0, -40}, {660, 40}, 26, MenuSkin::Text);
    for (engine::ui::Text* label : {updater->progressTitle, updater->progressBody}) {
        label->alignment = engine::TextAlignment::Center;
    }
    updater->popup->SetActive(false);
    return updater;
}

// The scan refreshes song select when it ends, scans only once the audio device is up, and a full
// rescan asked for from a dialog shows its progress over the menu.
void ConnectScanToMenus(SongScan& scan, SongSelect* songSelect, MainMenuLinks& links) {
    // The scan is not built by this scene, so its hook does not count on song select still being
    // there when a scan ends.
    scan.hooks.refreshSongSelect = [songSelect = engine::Ref<SongSelect>(songSelect)] {
        if (songSelect) songSelect->RefreshAfterScan();
    };
    // No audio manager counts as not ready, so the scan goes on waiting.
    scan.hooks.audioDeviceReady = [] {
        const BassAudioManager* audio = BassAudioManager::Instance();
        return audio && audio->IsDeviceReady();
    };
    // Unlike showScanProgress, this also starts a scan; the progress panel is asked for first.
    links.rescanSongs = [scan = engine::Ref<SongScan>(&scan)] {
        if (!scan) return;
        scan->ShowProgress();
        scan->StartScan(true);
    };
    links.showScanProgress = [scan = engine::Ref<SongScan>(&scan)] {
        if (scan) scan->ShowProgress();
    };
    // Choices are held while settings are being saved, even if there is no scan.
    links.choicesHeld = [scan = engine::Ref<SongScan>(&scan)] {
        return GlobalVariables::isSavingSettings || (scan && scan->containerShown);
    };
}

}  // namespace

// The order matters here. The dialog comes first because later screens are handed it, callbacks
// are set once the objects they capture exist, the menu is enabled after its links are complete,
// and the sibling order follows when the screens are in place.
void BuildMainMenuScene() {
    BuildMenuBackground();
    engine::ui::Canvas* canvas = CreateMenuCanvas("Main Menu Canvas");
    ConfirmationMenu* dialog = BuildConfirmationDialog(canvas->transform());
    NewsPanel* news = BuildNews(canvas->transform());
    BuildProfilePanels(canvas->transform(), Store());
    PlayerSelectionCanvas* playerSelection = BuildPlayerSelection();
    SongSelect* songSelect = BuildSongSelect(canvas->transform(), dialog);

    ListMenuView view = BuildListMenu(canvas->transform(), "Main Menu", "ZANVEL", static_cast<int>(MainMenu::Options.size()),
                                      {.centre = {-480, 120}, .width = 620, .withScrollbar = false});
    // Inactive before MainMenu is added, so that the menu does not start running with its links
    // still empty.
    view.root->SetActive(false);
    view.HideTips();  // the main menu has no tips
    auto* menu = view.root->AddComponent<MainMenu>();
    view.ConnectTo(*menu);
    menu->menuStrings = MainMenu::Options;
    menu->confirmMenu = dialog;
    menu->news = &news->feed;
    // A reference into the menu: everything assigned below lands in the menu itself.
    MainMenuLinks& links = menu->links;
    menu->v1popup = AddFirstRunPopup(canvas->transform(), links);
    // This must be the same centre the list was built with, since the tag's offset is worked out
    // from it.
    AddSplashLines(view.root->transform(), {-480, 120}, links);
    // Main menu, song select, player selection: each screen opens the next and going back reopens the one
    // before it.
    songSelect->mainMenu = view.root;
    links.OpenSongSelect = [songSelect] { songSelect->gameObject()->SetActive(true); };
    // The host outlives this scene; the screen it hands over to does not.
    SongSelectHost::Current().nextScreen = [next = engine::Ref<PlayerSelectionCanvas>(playerSelection)](
                                               const std::shared_ptr<SongEntry>& song) {
        if (next) next->Show(song);
    };
    links.quitGame = [] { engine::Application::Quit(0); };
    // The scan is looked up at each call instead of being captured, so a scan created or destroyed
    // later is still answered for correctly.
    links.scanRunning = [] {
        auto* scan = engine::Object::FindObjectOfType<SongScan>();
        return scan && scan->IsRunning();
    };
    SongScan* scan = engine::Object::FindObjectOfType<SongScan>();
    ScanProgressPanel* scanProgress = BuildScanProgressPanel(canvas->transform(), scan);
    // Without a scan the links set in there, such as rescanSongs and choicesHeld, keep their
    // initial values.
    if (scan) ConnectScanToMenus(*scan, songSelect, links);
    links.librarySize = [] { return SongLibrary::SongCount(); };
    links.joinedSeats = JoinedSeats;
    // Reads the flag and clears it in one step: a second call returns false, so the return happens
    // once per request.
    links.takeReturnToSongSelect = [] {
        GlobalVariables* state = GlobalVariables::instance;
        return state && std::exchange(state->returnToSongSelect, false);
    };
    // The notice flag decides. If it is not set, the reason and the rescan flag are left alone; if
    // it is, all three are cleared, and the same failure is not reported twice.
    links.takeSongLoadFailure = []() -> std::optional<SongLoadFailure> {
        GlobalVariables* state = GlobalVariables::instance;
        if (!state || !std::exchange(state->loadFailedNotice, false)) return std::nullopt;
        return SongLoadFailure{.reason = std::exchange(state->loadFailedReason, {}),
                                              .needsRescan = std::exchange(state->songNeedsRescan, false)};
    };
    links.rememberNormalPlay = [](bool normalPlay) {
        if (GlobalVariables::instance) GlobalVariables::instance->quickplayChosen = normalPlay;
    };
    links.today = LocalDate::Today;
    links.menuMusicSong = [] {
        const BassAudioManager* audio = BassAudioManager::Instance();
        return audio ? audio->currentMenuSong : nullptr;
    };
    // Goes by way of song select: the screen is opened and its window computed before the song is
    // selected, and the confirmation comes last so that it applies to this song.
    links.playSong = [songSelect](const std::shared_ptr<SongEntry>& song) {
        songSelect->gameObject()->SetActive(true);
        songSelect->ComputeWindow();
        songSelect->SelectSong(song.get());
        songSelect->ConfirmSelection();
    };
    // The opposite of the scan's audioDeviceReady: a missing manager counts as a failure here.
    links.audioFailed = [] {
        const BassAudioManager* audio = BassAudioManager::Instance();
        return !audio || !audio->IsDeviceReady();
    };
    links.openHiddenGame = [] { engine::SceneManager::LoadScene(PongersGame::SceneName); };
    AnalyticsConsentDialog* consentDialog = AnalyticsConsentDialog::Build(canvas->transform());
    // Shared by two callers: the menu's link asks only when AnalyticsConsent says it must, while
    // the settings screen opens the dialog whenever the player wants it.
    const auto analyticsQuestion = [consentDialog] { consentDialog->Show(); };
    links.consentQuestionShown = [consentDialog = engine::Ref<AnalyticsConsentDialog>(consentDialog)] {
        return consentDialog && consentDialog->gameObject()->activeSelf();
    };
    links.askAnalyticsConsent = [analyticsQuestion] {
        if (AnalyticsConsent::MustAsk()) analyticsQuestion();
    };
    RemoteIconAndSourceUpdater* updater = BuildRemoteContentUpdater(canvas->transform());
    // An updater that is gone counts as ready, so a play choice is not left waiting for a pass
    // that can no longer end.
    links.iconsReady = [updater = engine::Ref<RemoteIconAndSourceUpdater>(updater)] {
        return !updater || updater->IsUpdated();
    };
    links.startRemoteUpdate = [updater = engine::Ref<RemoteIconAndSourceUpdater>(updater)] {
        if (updater) updater->StartUpdate(false);
    };
    links.startIconUpdate = [updater = engine::Ref<RemoteIconAndSourceUpdater>(updater)] {
        if (updater) updater->StartUpdate(true);
    };
    links.hideIconUpdate = [updater = engine::Ref<RemoteIconAndSourceUpdater>(updater)] {
        if (updater && updater->popup) updater->popup->SetActive(false);
    };
    links.realTime = [] { return engine::Time::realtimeSinceStartupAsDouble(); };
    for (PlayerSelectionMenu* panel : playerSelection->players) {
        // Takes the place of the handler given in BuildPlayerSelection: the selection canvas is
        // hidden and song select opened directly.
        panel->backToSongSelect = [playerSelection, songSelect] {
            playerSelection->gameObject()->SetActive(false);
            songSelect->gameObject()->SetActive(true);
        };
    }
    // Runs while the menu is still inactive. The menu music is a child of the menu, so its
    // play-on-enable waits for the activation below, and the audio manager exists by then.
    AddMainMenuExtras(canvas->transform(), view.root->transform(), dialog, links);
    // Built before the settings screen, whose export callbacks capture it.
    ExportSongList* exporter = BuildSongListExport(canvas->transform(), dialog);
    SettingsMenu* settings = BuildSettingsScreen(
        canvas->transform(),
        {.mainMenu = view.root,
         .confirmMenu = dialog,
         .songScan = engine::Object::FindObjectOfType<SongScan>(),
         .startSongListExport =
             [exporter](bool isJSON) { exporter->Start(isJSON ? ExportSongList::Format::Json : ExportSongList::Format::Text); },
         .exportRunning = [exporter] { return exporter->exporting; },
         .refreshSongSelect = [songSelect] { songSelect->RefreshAfterScan(); },
         .openAnalyticsDialog = analyticsQuestion,
         .analyticsMenu = consentDialog->gameObject()});
    links.openSettings = [settings] { settings->gameObject()->SetActive(true); };
    exporter->transform()->SetAsLastSibling();  // the count shows over the settings screen
    OnlineMenu* lobby = BuildOnlineLobby(canvas->transform(), {.mainMenu = view.root, .songSelect = songSelect->gameObject(), .confirmMenu = dialog});
    links.openOnline = [lobby] { lobby->gameObject()->SetActive(true); };
    // One-shot, in the same way as takeReturnToSongSelect.
    links.takeReturnToOnlineMenu = [] {
        GlobalVariables* state = GlobalVariables::instance;
        return state && std::exchange(state->returnToOnlineMenu, false);
    };
    // Every state other than Offline counts as connected.
    links.onlineConnected = [lobby] { return lobby->links.connection() != LobbyConnection::Offline; };
    ControlMappingMenu* controls = BuildControls(canvas->transform());
    links.openControls = [controls] { controls->gameObject()->SetActive(true); };
    controls->onClose = [main = view.root] { main->SetActive(true); };
    // From here on the menu can call its links, so a new link belongs above this line.
    view.root->SetActive(true);
    // The dialog asks over every screen, the first-run popup with it.
    menu->v1popup->transform()->SetAsLastSibling();
    // Each call puts its object over the ones moved before it. From the bottom up the order
    // becomes first-run popup, dialog, consent question, remote update, scan progress.
    dialog->transform()->SetAsLastSibling();
    consentDialog->transform()->SetAsLastSibling();
    // A seat's panel opened on any screen shows over it, under the dialog.
    for (PlayerProfileMenu* panel : engine::Object::FindObjectsOfType<PlayerProfileMenu>()) {
        panel->openUnder = dialog->transform();
        panel->closedUnder = songSelect->transform();
    }
    updater->transform()->SetAsLastSibling();
    scanProgress->transform()->SetAsLastSibling();

    engine::ui::Text* version =
        AddLabel(canvas->transform(), "Version", {800, 515}, {280, 30}, 20, MenuSkin::Tip);
    // The box is 280 wide around x = 800, so right alignment ends the text at 940 however long the
    // version is.
    version->alignment = engine::TextAlignment::Right;
    version->text = engine::Application::version();
}

}  // namespace zanvel
