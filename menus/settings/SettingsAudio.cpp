#include "menus/settings/SettingsAudio.h"

#include <cmath>

#include "gameplay/BassAudioManager.h"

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
        return manager ? static_cast<int>(std::lround(manager->OutputLatency())) : 0;
    };
    audio.stopMenuMusic = [](bool) {};
    audio.playMenuMusic = [] {};
    return audio;
}

}  // namespace zanvel
