/*
 * Binds each audio request of the settings pages to a live singleton. Every callback looks its
 * manager up when it is called, not when FromAudioManager runs, so one that appears later is still
 * found and a call made without one has no effect.
 */
#include "menus/settings/SettingsAudio.h"

#include <cmath>

#include "gameplay/BassAudioManager.h"
#include "gameplay/MenuMusic.h"

namespace zanvel {

SettingsAudio SettingsAudio::FromAudioManager() {
    SettingsAudio audio;
    audio.setMusicVolume = [](int percent) {
        if (BassAudioManager* manager = BassAudioManager::Instance()) manager->SetMusicVolume(percent);
    };
    audio.applyVolumes = [](int percent) {
        if (BassAudioManager* manager = BassAudioManager::Instance()) manager->ApplyVolumes(percent);
    };
    audio.reinitializeDevice = [] {
        if (BassAudioManager* manager = BassAudioManager::Instance()) manager->ReinitializeDevice();
    };
    audio.deviceLatencyMs = [] {
        BassAudioManager* manager = BassAudioManager::Instance();
        // Rounded to the nearest millisecond: 12.6 gives 13. A 0 may also mean there is no
        // manager.
        return manager ? static_cast<int>(std::lround(manager->OutputLatency())) : 0;
    };
    // The menu scene's music; in the other scenes there is none to stop or start.
    audio.stopMenuMusic = [](bool unload) {
        if (MenuMusic* music = MenuMusic::Instance()) music->Stop(unload);
    };
    audio.playMenuMusic = [] {
        if (MenuMusic* music = MenuMusic::Instance()) music->Play();
    };
    return audio;
}

}  // namespace zanvel
