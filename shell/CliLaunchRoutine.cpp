/*
 * Runs a song launch as a coroutine: it spawns the shared objects, waits for game state and input,
 * then resolves the profile and song folder. A folder that loads leads to gameplay, anything else
 * to the error box. The launcher is held by reference across the waits, so it must outlive the
 * routine.
 */
#include "shell/CliLaunchRoutine.h"

#include <filesystem>
#include <system_error>

#include "gameplay/CliGameLauncher.h"
#include "gameplay/PlayerProfile.h"
#include "gameplay/ProfileStore.h"
#include "input/Input.h"
#include "shell/GlobalVariables.h"

namespace zanvel {

namespace fs = std::filesystem;

std::shared_ptr<PlayerProfile> FindProfileByName(const std::vector<std::shared_ptr<PlayerProfile>>& profiles,
                                                 const std::string& name) {
    std::shared_ptr<PlayerProfile> found;
    // There is no break, so a later match replaces an earlier one; null entries are skipped.
    for (const auto& candidate : profiles)
        if (candidate && candidate->playerName.CurrentValue() == name) found = candidate;
    return found;
}

engine::Routine CliLaunchRoutine(CliGameLauncher& launcher) {
    for (const auto* objectTemplate :
         {&launcher.globalVariablesTemplate, &launcher.inputManagerTemplate, &launcher.netManagerTemplate}) {
        if (*objectTemplate) (*objectTemplate)();
    }
    co_await engine::NextFrame{};
    while (GlobalVariables::instance == nullptr || !GlobalVariables::instance->startupComplete ||
           !engine::Input::IsReady())
        co_await engine::NextFrame{};
    GlobalVariables& state = *GlobalVariables::instance;

    if (!launcher.profileName.empty())
        launcher.profile = FindProfileByName(state.profileStore->profiles(), launcher.profileName);

    std::string error;
    if (launcher.songPath.empty()) {
        error = CliGameLauncher::NoSongPathMessage;
    } else {
        std::error_code ec;
        // A chart file stands for its folder: "songs/abc/notes.chart" becomes "songs/abc". The
        // error_code overload makes an unreadable path count as no file instead of throwing.
        if (fs::is_regular_file(launcher.songPath, ec) && launcher.songPath.find("notes.") != std::string::npos)
            launcher.songPath = fs::path(launcher.songPath).parent_path().string();
        // A bare "notes.chart" has an empty parent path, which here means the current folder.
        if (launcher.songPath.empty()) launcher.songPath = ".";
        if (launcher.LoadSongFolder()) {
            // The fallback profile is requested after the folder has loaded, so a failed launch
            // does not create one.
            if (!launcher.profile) launcher.profile = state.profileStore->GetOrCreateProfile(true, false);
            launcher.StartGameplayOrQuit();
            co_return;
        }
        error = launcher.DescribeLoadError(launcher.songPath);
    }
    launcher.ShowError(error);
}

}  // namespace zanvel
