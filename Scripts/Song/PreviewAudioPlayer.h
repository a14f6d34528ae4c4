#pragma once
// Plays a song's stems through the audio layer for the menu song player: the audio entries of a
// .sng package, or the audio files of a song folder, mixed together; the crowd stem is left out.
#include <memory>
#include <vector>

#include "Song/ISongPlayerAudio.h"
#include "audio/AudioTypes.h"

namespace zanvel {

class SongPackage;

class PreviewAudioPlayer final : public ISongPlayerAudio {
public:
    static constexpr int CrowdStem = 13;
    static constexpr int FadeMilliseconds = 500;

    PreviewAudioPlayer();
    ~PreviewAudioPlayer() override;
    PreviewAudioPlayer(const PreviewAudioPlayer&) = delete;
    PreviewAudioPlayer& operator=(const PreviewAudioPlayer&) = delete;

    bool IsPlaying() override;
    void FadeOutAndStop() override;
    double LoadSong(SongEntry& song) override;
    void Play() override;
    void SetMusicVolume(int percent) override;
    void ApplyVolumes(int percent) override;

    engine::AudioHandle Mixer() const { return mixer_; }
    int StemCount() const { return static_cast<int>(mixed_.size()); }

private:
    void Unload();
    void AddStem(engine::AudioHandle stem, double& length);

    std::unique_ptr<SongPackage> package_;
    std::vector<engine::AudioHandle> stems_;  // file stems; package stems belong to their entries
    std::vector<engine::AudioHandle> mixed_;  // every stem in the mixer
    engine::AudioHandle mixer_ = 0;
    float musicVolume_ = 1.0f;
};

}  // namespace zanvel
