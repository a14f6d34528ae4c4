/*
 * Answers song select's requests from the game's own services: audio manager, settings, window
 * focus, session and global variables. When a service or a setting's value is absent, a fixed
 * fallback is returned or the call does nothing. LoadPreview and UnloadAudio share one package
 * holder outside the class, so separate hosts would work on the same preview. PlayChosen ends the
 * visit by recording the choice and then leaving the screen.
 */
#include "menus/SongSelectHost.h"

#include <exception>

#include "Song/SongEntry.h"
#include "Song/SongEnvironment.h"
#include "Song/SongPackage.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "gameplay/BassAudioManager.h"
#include "gameplay/GameplaySession.h"
#include "menus/FadeBehaviour.h"
#include "shell/GameSettings.h"
#include "shell/GlobalVariables.h"

namespace zanvel {

namespace {

// The package whose stems the preview plays; it stays open while they play.
std::shared_ptr<SongPackage>& PreviewPackage() {
    static std::shared_ptr<SongPackage> package;
    return package;
}

// While a setting pointer is null the fallbacks decide: volume 50, speed 100 percent, and 1 for
// pausing on lost focus, which reads as true.
int SettingOr(const StrikeCore::GameSetting* setting, int fallback) {
    return setting ? setting->CurrentValue() : fallback;
}

}  // namespace

void SongSelectHost::PreviewFadeOut() {
    if (auto* audio = BassAudioManager::Instance()) audio->FadeOut(nullptr);
}

void SongSelectHost::PreviewFadeOutAndStop() {
    if (auto* audio = BassAudioManager::Instance()) audio->FadeOutAndStop();
}

void SongSelectHost::LoadPreview(const std::shared_ptr<SongEntry>& song) {
    auto* audio = BassAudioManager::Instance();
    if (!audio || !song) return;
    SongAudioFiles files;
    files.folder = song->folderPath;
    files.isPackage = song->isEnc;
    files.previewStart = song->previewStart;
    try {
        if (song->isEnc) {
            auto package = std::make_shared<SongPackage>(song->folderPath);
            for (const auto& entry : package->entries) files.packageSources.push_back(entry.get());
            // The sources are raw pointers to the package's entries, so the package travels with
            // them in `files`.
            files.package = package;
            audio->LoadPreview(files);
            // Replaced only after the new load has returned. If opening or loading throws, the
            // holder keeps what it had and the failure ends as a logged warning.
            PreviewPackage() = std::move(package);
            return;
        }
        audio->LoadPreview(files);
    } catch (const std::exception& error) {
        engine::Debug::LogWarning("No preview for " + song->folderPath + ": " + error.what());
    }
}

double SongSelectHost::PreviewPosition() const {
    auto* audio = BassAudioManager::Instance();
    return audio ? audio->Position() : 0.0;
}

double SongSelectHost::PreviewLength() const {
    auto* audio = BassAudioManager::Instance();
    return audio ? audio->SongLength() : 0.0;
}

int SongSelectHost::PreviewVolume() const { return SettingOr(GameSettings::previewVolume, 50); }
bool SongSelectHost::PauseOnFocusLost() const { return SettingOr(GameSettings::pauseOnFocusLost, 1) == 1; }
bool SongSelectHost::HasFocus() const { return engine::Application::isFocused(); }
int SongSelectHost::SongSpeed() const { return SettingOr(GameSettings::songSpeed, 100); }

StrikeCore::GameSetting* SongSelectHost::SongSpeedSetting() const { return GameSettings::songSpeed; }

std::vector<std::string> SongSelectHost::SongFolders() const { return SongEnvironment::Current().songFolders; }

void SongSelectHost::UnloadAudio() {
    if (auto* audio = BassAudioManager::Instance()) audio->Unload();
    // Released after the audio has been unloaded; the other order could close the package under
    // stems still in use.
    PreviewPackage().reset();
}

bool SongSelectHost::IsPractice() const {
    GameplaySession* session = GameplaySession::Current();
    return session && session->isPractice;
}

StrikeCore::Instrument SongSelectHost::CommonInstrument() const {
    if (GlobalVariables::instance) return GlobalVariables::instance->GetCommonInstrument();
    return StrikeCore::Instrument::Guitar;
}

// The choice is written to the global variables and the session before control leaves, so whatever
// runs next finds it in place. SongSpeed is virtual, so an override's speed is the one recorded.
void SongSelectHost::PlayChosen(const std::shared_ptr<SongEntry>& song, bool setlist) {
    if (GlobalVariables::instance) {
        GlobalVariables::instance->selectedEntry = song;
        GlobalVariables::instance->isSetlist = setlist;
        GlobalVariables::instance->setlistIndex = 0;
        GlobalVariables::instance->chosenSongSpeed = SongSpeed();
    }
    if (GameplaySession* session = GameplaySession::Current()) session->currentSong = song;
    if (nextScreen) {
        nextScreen(song);
        return;
    }
    FadeBehaviour::ChangeScene("Gameplay");
}

}  // namespace zanvel
