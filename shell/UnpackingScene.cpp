/*
 * Takes the game from process start to the main menu or to a song chosen on the command line.
 * PreUnityInit prepares logging, folders and settings and may quit to change the graphics
 * interface; Start then runs BootRoutine, which goes through storage permission, unpacking and the
 * services wait over several frames. Exceptions from the boot routines end up in ShowingFailure,
 * which turns them into a message whose button quits. The messageBox state is kept beside the
 * visible box, and a button press goes through that state.
 */
#include "shell/UnpackingScene.h"

#include <cstdio>
#include <exception>
#include <fmt/format.h>
#include <system_error>

#include "Networking/Server/OnlineSettings.h"
#include "Song/SetlistStore.h"
#include "StrikeCore/AtomicFile.h"
#include "StrikeCore/Settings.h"
#include "StrikeCore/TextFile.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Paths.h"
#include "engine/Platform.h"
#include "engine/PlayerPrefs.h"
#include "engine/RunOptions.h"
#include "engine/Time.h"
#include "gameplay/CliGameLauncher.h"
#include "gameplay/MIDIInputManager.h"
#include "input/ControllerMapStore.h"
#include "menus/FadeBehaviour.h"
#include "services/GameServicesManager.h"
#include "shell/AndroidStorage.h"
#include "shell/BootMessageBox.h"
#include "shell/GameLogManager.h"
#include "shell/GameSettings.h"
#include "shell/StartupLogHandlers.h"

namespace zanvel {

namespace fs = std::filesystem;

namespace {

// Stored in the player preferences, so it outlives the process and stops a second automatic
// switch.
constexpr const char* TriedGraphicsSwitchKey = "triedGraphicsSwitch";
constexpr const char* StartupErrorTitle = "Error while starting the game";

// The engine's name of the device type that an interface runs on.
const char* DeviceTypeOf(GraphicsApi api) {
    switch (api) {
        case GraphicsApi::OpenGL: return "OpenGLCore";
        case GraphicsApi::Vulkan: return "Vulkan";
        case GraphicsApi::Metal: return "Metal";
        case GraphicsApi::DX11: return "Direct3D11";
        case GraphicsApi::DX12: return "Direct3D12";
        default: return "";
    }
}

}  // namespace

// The order matters: the log handlers come first so that messages from the settings library reach
// the log, the folders must exist before they are swept or written to, and the older settings are
// copied before the load that reads them.
void UnpackingScene::PreUnityInit() {
    StartupLogHandlers::Install();
    GameUtils::EnsureDirectory(GameUtils::GetDataFolder());
    GameUtils::EnsureDirectory(GameUtils::GetGameDataFolder());
    RemoveStaleSaves();

    CopyOlderSettings();
    LoadSettings();

    // The settings may have failed to register, which leaves the pointer null; that and the value
    // 0 both keep the present interface.
    if (GameSettings::graphicsApi == nullptr || GameSettings::graphicsApi->CurrentValue() == 0) return;
    const auto supported = static_cast<std::uint16_t>(GameUtils::GetSupportedGraphicsApis());
    // The setting's value picks one of the bits of the supported mask, so it is not itself a
    // GraphicsApi value and its meaning depends on what this machine supports.
    TryGraphicsApi(static_cast<GraphicsApi>(GameUtils::NthSetBit(supported, GameSettings::graphicsApi->CurrentValue())));
}

namespace {

// Any error in reading the size counts as missing. The error code has to be tested as well, since
// a failed call returns the largest possible size and not zero.
bool IsMissingOrEmpty(const fs::path& path) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    return ec || size == 0;
}

}  // namespace

// An empty settings.ini is what a copy cut short by a crash or a full disk leaves, so the copy is
// made again then; it goes through a temporary file, so it never leaves a part of the file.
void UnpackingScene::CopyOlderSettings() {
    const fs::path settingsFile = GameSettings::GetSettingsPath();
    const fs::path olderSettings = GameUtils::GetGameDataFolder() / "settings.ini";
    // A settings file that has any content is never overwritten, so once the copy has succeeded
    // later starts leave here.
    if (!IsMissingOrEmpty(settingsFile) || IsMissingOrEmpty(olderSettings)) return;
    try {
        StrikeCore::AtomicFile::WriteAllText(settingsFile, StrikeCore::TextFile::ReadAllBytes(olderSettings));
    } catch (const std::exception& e) {
        // A failed copy is only logged; the boot goes on to load whatever settings file there is.
        engine::Debug::LogError("Cannot copy " + olderSettings.string() + " to " + settingsFile.string() + ": " +
                                e.what());
    }
}

// Every folder that the game saves to through temporary files, but the song folders: the scan sweeps
// each song folder it lists.
void UnpackingScene::RemoveStaleSaves() {
    const fs::path data = GameUtils::GetDataFolder();
    struct Swept {
        fs::path folder;
        bool recursive;
    };
    // The data folder itself is swept without its subfolders, so each subfolder that needs a sweep
    // has its own entry.
    const Swept folders[] = {
        {data, false},
        {data / SetlistStore::FolderName, false},
        {data / engine::ControllerMapStore::FolderName, false},
        {data / MIDIInputManager::ProfilesFolderName, false},
        {data / "Screenshots", false},
        {data / "Custom", true},  // colour profiles and highways
        {GameUtils::GetGameDataFolder(), true},  // caches, the icon cache and the unpacked built-in files
        {GameUtils::GetTemporaryCacheFolder(), true},
    };
    for (const Swept& swept : folders) {
        if (const std::size_t removed = engine::RemoveStaleTemporaryFiles(swept.folder, swept.recursive))
            engine::Debug::Log(fmt::format("Removed {} temporary file(s) of unfinished saves in {}", removed,
                                           swept.folder.string()));
    }
}

void UnpackingScene::LoadSettings() {
    // The static initialiser adds the hooks once however often the settings are loaded, and before
    // InitSettings.
    static const bool hookAdded = [] {
        StrikeCore::Settings::AddInitHook(&GameSettings::RegisterAll);
        StrikeCore::Settings::AddInitHook(&ZVNet::OnlineSettings::Register);
        return true;
    }();
    (void)hookAdded;
    try {
        StrikeCore::Settings::InitSettings();
        // The file of the data folder in use now, also when the registry was set up for another one.
        StrikeCore::Settings::RegisterConfigFileName("settings", GameSettings::GetSettingsPath());
        StrikeCore::Settings::Load("settings");
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("settings.ini could not be loaded; the defaults are used: ") + e.what());
    }
}

// Tries a switch at most once while the stored mark is set, so an interface that fails to take
// effect cannot make the game restart again and again.
void UnpackingScene::TryGraphicsApi(GraphicsApi api) {
    const int tried = engine::PlayerPrefs::GetInt(TriedGraphicsSwitchKey, 0);
    if (api == GraphicsApi::None) return;
    if (tried != 0 || engine::SystemInfo::graphicsDeviceType() == DeviceTypeOf(api)) return;
    engine::PlayerPrefs::SetInt(TriedGraphicsSwitchKey, 1);
    // The mark is saved before quitting, as the next process has to see it.
    engine::PlayerPrefs::Save();
    // The argument for the interface goes in front of the current command line, so the player's
    // own options are kept. An interface without an argument adds no switch.
    const char* argument = GameUtils::GetGraphicsApiArgument(api);
    GameUtils::Quit(std::string(argument ? argument : "") + " " +
                    GameUtils::GetCommandLine(engine::Application::commandLineArgs()));
}

// Replaces the current message in both the state and the visible box. An empty onButton means a
// box without a button, and its caption is then dropped.
void UnpackingScene::ShowMessage(bool spinner, const std::string& title, const std::string& message,
                                 std::function<void()> onButton, const std::string& buttonCaption) {
    messageBox.active = true;
    messageBox.spinner = spinner;
    messageBox.title = title;
    messageBox.message = message;
    // This has to be read before the move below, which leaves onButton in an unspecified state.
    messageBox.buttonShown = static_cast<bool>(onButton);
    messageBox.onButton = std::move(onButton);
    messageBox.buttonCaption = messageBox.buttonShown ? buttonCaption : std::string();
    messageBoxView().Show(spinner, title, message, messageBox.buttonShown, messageBox.buttonCaption);
    engine::Debug::Log(title + ": " + message);
    // A box that waits for a press would wait for ever with nobody at the screen: the run ends with the
    // message on the terminal instead.
    if (messageBox.buttonShown && engine::RunOptions::Current().unattended) {
        std::fprintf(stderr, "zanvel: %s: %s\n", title.c_str(), message.c_str());
        engine::Application::Quit(1);
    }
}

void UnpackingScene::HideMessage() {
    messageBox.active = false;
    messageBoxView().Hide();
}

// The constructor and destructor are defined here, where BootMessageBox is a complete type,
// because the unique_ptr that owns the box needs that to delete it.
UnpackingScene::UnpackingScene() = default;
UnpackingScene::~UnpackingScene() = default;

BootMessageBox& UnpackingScene::messageBoxView() {
    // The button goes through PressMessageButton, so it always runs the one action of the current message.
    if (!messageBoxView_) messageBoxView_ = std::make_unique<BootMessageBox>(transform(), [this] { PressMessageButton(); });
    return *messageBoxView_;
}

// Builds the box early, so the first message does not have to create it.
void UnpackingScene::Awake() { messageBoxView(); }

void UnpackingScene::PressMessageButton() {
    if (messageBox.buttonShown && messageBox.onButton) {
        // The action is copied because it may show another message, which replaces
        // messageBox.onButton while the old function is still running. Retry does this when the
        // permission is refused again.
        auto action = messageBox.onButton;
        action();
    }
}

// The flag stays set until the permission is granted, and BootRoutine polls it each frame. A
// refusal shows a Retry button that calls this method again, so refusals can repeat without limit;
// in an unattended run the first one ends the game through ShowMessage.
void UnpackingScene::CheckStoragePermission() {
    waitingForPermission = true;
    if (AndroidStorage::EnsureStoragePermission()) {
        waitingForPermission = false;
        return;
    }
    ShowMessage(false, "Missing Permissions", "Game needs storage permissions to boot.",
                [this] { CheckStoragePermission(); }, "Retry");
}

void UnpackingScene::Start() {
    // The instance may still be null at this point; WaitForGameServices looks it up again.
    if (gameServicesManager == nullptr) gameServicesManager = GameServicesManager::Instance;
    if (cliGameLauncher == nullptr) cliGameLauncher = gameObject()->GetComponent<CliGameLauncher>();
    StartRoutine(ShowingFailure(BootRoutine(), StartupErrorTitle));
}

// Runs a routine and shows its exception as a message. Both parameters are taken by value so that
// they live in the coroutine's frame while it is suspended.
engine::Routine UnpackingScene::ShowingFailure(engine::Routine routine, std::string title) {
    std::string failure;
    try {
        co_await std::move(routine);
    } catch (const std::exception& e) {
        failure = e.what();
    } catch (...) {
        failure = "Unknown error.";
    }
    if (failure.empty()) co_return;
    ShowMessage(false, title, failure, [] { engine::Application::Quit(1); }, "OK");
}

// The steps run strictly in turn: on mobile nothing is logged or unpacked before the storage
// permission is there, and neither the song nor the menu is reached before the bundled files are
// in place.
engine::Routine UnpackingScene::BootRoutine() {
    if (engine::Platform::IsMobile()) {
        CheckStoragePermission();
        while (waitingForPermission) co_await engine::NextFrame{};
    }
    GameLogManager::StartSessionLog();
    // The built-in files are unpacked on every platform, so the game state's check that sends a start
    // back here passes once they are in place.
    if (!AndroidStorage::IsUnpackCurrent()) {
        ShowMessage(true, "Unpacking files...", "Please wait while we prepare some files.");
        co_await AndroidStorage::UnpackBundledFiles();
    }
    GameLogManager::StartSessionLog();
    if (cliGameLauncher != nullptr && cliGameLauncher->Validate()) {
        ShowMessage(true, "Loading CLI Gameplay", "Please wait while the song is loaded.");
        // The inner wrapper handles a launch failure under the launcher's own title, so the outer
        // one from Start sees no exception and does not replace that message.
        co_await ShowingFailure(cliGameLauncher->LaunchRoutine(), CliGameLauncher::ErrorTitle);
        // A command line start ends here even when the launch failed, so it never falls through to
        // the main menu.
        co_return;
    }
    co_await WaitForGameServices();
    FadeBehaviour::ChangeScene(MainMenuScene);
}

// Waits for the services only up to a limit in real time; running out of time is logged as a
// warning and is not an error, so the menu still opens.
engine::Routine UnpackingScene::WaitForGameServices() {
    const double deadline = engine::Time::realtimeSinceStartupAsDouble() + servicesTimeLimit;
    auto ready = [this] {
        if (gameServicesManager == nullptr) gameServicesManager = GameServicesManager::Instance;
        // No manager at all counts as ready, so a game without one goes on at once instead of
        // using up the time limit.
        return gameServicesManager == nullptr || gameServicesManager->IsReady();
    };
    // Readiness is tested before the deadline, so services that are ready on the last poll still
    // count, and if they are ready at the first test no frame is spent waiting.
    while (!ready()) {
        if (engine::Time::realtimeSinceStartupAsDouble() >= deadline) {
            engine::Debug::LogWarning("The game services did not start in time; going on without them.");
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

}  // namespace zanvel
