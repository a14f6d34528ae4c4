#pragma once
// The audio manager operations the menu song player uses.
namespace zanvel {

class SongEntry;

class ISongPlayerAudio {
public:
    virtual ~ISongPlayerAudio() = default;
    virtual bool IsPlaying() = 0;
    // Fades the music out; playback stops when the fade ends.
    virtual void FadeOutAndStop() = 0;
    // Loads the song's stems without the crowd stem, not as a preview; gives its length in
    // seconds (0 when nothing could be loaded).
    virtual double LoadSong(SongEntry& song) = 0;
    // Starts playback with the volumes restored.
    virtual void Play() = 0;
    // 0 to 100.
    virtual void SetMusicVolume(int percent) = 0;
    // Every stem at that percentage.
    virtual void ApplyVolumes(int percent) = 0;
};

}  // namespace zanvel
