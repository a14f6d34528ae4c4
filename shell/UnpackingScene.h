#pragma once
// Everything before the main menu. PreUnityInit runs once at load time: folders, the copy and load of
// settings.ini, the one-time graphics interface switch. The boot scene's component then obtains storage
// access where the platform needs it, starts the session log, unpacks the built-in files when the build's
// version changed, waits for the game-services layer (for at most servicesTimeLimit seconds) and fades to
// "Main Menu".
#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "shell/GameUtils.h"

namespace zanvel {

class BootMessageBox;
class CliGameLauncher;
class GameServicesManager;

class UnpackingScene : public engine::Component {
public:
    static constexpr const char* SceneName = "UnpackingScene";
    static constexpr const char* MainMenuScene = "Main Menu";

    UnpackingScene();
    ~UnpackingScene() override;

    // What the boot's message box shows; it stays until the next message, HideMessage or the next scene.
    struct MessageBox {
        bool active = false;
        bool spinner = false;
        std::string title;
        std::string message;
        bool buttonShown = false;
        std::string buttonCaption;
        std::function<void()> onButton;
    };

    // The command-line launcher on the same object, when the scene has one.
    CliGameLauncher* cliGameLauncher = nullptr;
    GameServicesManager* gameServicesManager = nullptr;
    bool waitingForPermission = false;
    // Real seconds the boot waits for the game-services layer before it goes on without it.
    double servicesTimeLimit = 10.0;
    MessageBox messageBox;

    static void PreUnityInit();
    // Removes the temporary files that saves killed on an earlier run left beside the game's files
    // (settings, profiles, scores, song cache, set lists, controller and MIDI maps, colours,
    // screenshots, downloads, unpacked files); a save of the same file would remove them too, but a
    // screenshot's name is never saved again and a crash loop must not fill the disk in between.
    static void RemoveStaleSaves();
    // Copies the per-user settings.ini into the data folder when the data folder has none (or an
    // empty one).
    static void CopyOlderSettings();
    // Declares every setting (once) and loads "settings"; a file that cannot be read is logged and the
    // defaults stay.
    static void LoadSettings();
    static void TryGraphicsApi(GraphicsApi api);

    void ShowMessage(bool spinner, const std::string& title, const std::string& message,
                     std::function<void()> onButton = {}, const std::string& buttonCaption = "");
    void CheckStoragePermission();
    // Takes the message box off the screen; the next ShowMessage brings it back.
    void HideMessage();
    // Presses the message box's button; the button on screen does the same.
    void PressMessageButton();
    // The box on screen, built when the component wakes.
    BootMessageBox& messageBoxView();

protected:
    void Awake() override;
    void Start() override;

private:
    std::unique_ptr<BootMessageBox> messageBoxView_;
    engine::Routine BootRoutine();
    engine::Routine WaitForGameServices();
    // Runs a start-up routine; an exception that ends it shows its reason under title in the message
    // box, whose "OK" quits with exit code 1.
    engine::Routine ShowingFailure(engine::Routine routine, std::string title);
};

}  // namespace zanvel
