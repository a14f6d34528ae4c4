#pragma once
// What the settings pages ask of the audio: the stream and stem volumes, the output device, its
// latency and the menu music. By default the game's audio manager answers (nothing happens while it
// does not exist) and there is no menu music; tests and scenes put in their own.
#include <functional>

namespace zanvel {

struct SettingsAudio {
    // The stream volume from the master volume and that percentage (-1: the master volume alone).
    std::function<void(int percent)> setMusicVolume;
    // Every loaded stem from its setting (-1) or at that percentage.
    std::function<void(int percent)> applyVolumes;
    std::function<void()> reinitializeDevice;
    // The output's latency in milliseconds.
    std::function<int()> deviceLatencyMs;
    std::function<void(bool immediately)> stopMenuMusic;
    std::function<void()> playMenuMusic;

    static SettingsAudio FromAudioManager();
};

}  // namespace zanvel
