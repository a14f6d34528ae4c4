#pragma once
// Plays songs, song previews and the short sound effects. A song is up to fourteen stems, each
// decoded on its own and mixed into one output, so that an instrument's stem can be turned down
// while its player misses, bent with the whammy bar, or left out. The manager also sets up the
// output device and owns the master and per-stem volumes and the tempo change of slowed or
// sped-up songs.
//
// One scene-independent component: the first instance becomes the global one and survives scene
// changes; a later one destroys itself. Everything runs on the main thread, the fade-out completion
// included (the audio layer delivers its notifications there).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Song/ISongAudioSource.h"
#include "audio/AudioTypes.h"
#include "charts/ChartEnums.h"
#include "engine/Component.h"
#include "gameplay/SongAudioFiles.h"
#include "gameplay/SongClock.h"
#include "gameplay/SoundEffectId.h"
#include "shell/GameUtils.h"

namespace zanvel {

class SongEntry;
class SongPackage;

class BassAudioManager final : public engine::Component, public ISongClockAudio {
public:
    static constexpr int StemCountMax = 14;
    static constexpr std::array<std::string_view, StemCountMax> StemNames{
        "guitar", "bass", "rhythm", "vocals", "vocals_1", "vocals_2", "drums",
        "drums_1", "drums_2", "drums_3", "drums_4", "keys", "song", "crowd"};
    static constexpr int NoStem = 99;
    // Stems of a package song never go quieter than this, even when muted.
    static constexpr float PackageVolumeFloor = 0.325f;

    using FadeAction = std::function<void(engine::AudioHandle sync, engine::AudioHandle channel)>;

    // What the manager reads of the game state; until the game state sets them, no song is a
    // package song and practice mode is off.
    static inline std::function<bool()> ChosenSongIsPackage = [] { return false; };
    static inline std::function<bool()> IsPracticeMode = [] { return false; };

    static BassAudioManager* Instance() { return instance; }
    // The first and last stem of a chart part; {99, 99} for None.
    static IntPair StemRange(ChartInstrument part);
    // The drum stem a hit belongs to, by the number of loaded drum stems.
    static int DrumStemFor(int drumStemCount, bool isTom, bool isCymbal, bool isKick, bool isSnare);

    void LoadSong(const SongAudioFiles& song, bool useTempo, ChartInstrument excludedA, ChartInstrument excludedB);
    void LoadPreview(const SongAudioFiles& song);
    void Play(bool restoreVolumes);
    // Play, started so that the place the song was sought to is heard `heardIn` seconds from now
    // (at once when that is 0: the output's start-up delay is skipped, not waited for).
    void PlayHeardIn(bool restoreVolumes, double heardIn);
    // The longest time from Play until the song is heard.
    double StartDelay() const;
    // The place the song was last sought or paused at, in source seconds.
    double SeekPlace() const { return positionBase; }
    void Pause();
    void Seek(double time);
    double Position() override;
    void FadeOut(FadeAction action);
    void FadeOutAndStop();
    void Unload();
    void ReinitializeDevice();
    void SetSpeed(float percentChange);

    void SetMusicVolume(int percent);
    void ApplyVolumes(int percent);
    void SetPartMuted(ChartInstrument part, bool audible, float volume);
    void SetStemMuted(int stem, bool audible, float volume);
    int StemCount(ChartInstrument part) const;
    void ApplyWhammy(ChartInstrument part);
    void SetWhammyAmount(ChartInstrument part, float amount);

    void PlaySoundEffect(SoundEffectId effect);
    void PlayDrumEffect(SoundEffectId effect, int velocity);
    float EffectVolume(float value) const;
    double OutputLatency() const;
    std::string DeviceName(int index) const;

    bool IsPlaying() const override { return playing; }
    double SongLength() const override { return songLength; }
    bool IsLoaded() const { return loaded; }
    bool IsPaused() const { return paused; }
    bool IsFadingOut() const { return fadingOut; }
    bool IsPreviewPlaying() const { return previewPlaying; }
    bool IsPastEnd() const { return pastEnd; }
    bool IsMultiStem() const { return multiStem; }
    bool UsesTempo() const { return usesTempo; }
    bool IsDeviceReady() const { return deviceReady; }
    bool EffectsRemoved() const { return effectsRemoved; }
    engine::AudioHandle Mixer() const { return mixer; }
    // The decoding stream of a stem slot; 0 when the slot is empty.
    engine::AudioHandle StemHandle(int stem) const;
    engine::AudioHandle PitchEffect(int stem) const { return fxHandles[static_cast<size_t>(stem)]; }

    // The library song the menu music plays; none once anything else is loaded or the song is unloaded.
    std::shared_ptr<SongEntry> currentMenuSong;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void InitializeDevice();
    void ReleaseDevice();
    void CreateOutput(bool withTempo, float tempoChange);
    void StartOutput(bool restoreVolumes, std::optional<double> heardIn);
    bool AddStem(int stem, ISongAudioSource* source, std::unique_ptr<ISongAudioSource> owned, const std::string& name);
    void DisposeSource(int stem);
    void PlaySample(SoundEffectId effect, int velocity, float volume);
    void PracticePitchRule(float speedChange);
    bool StemLoaded(int stem) const { return stem >= 0 && stem < StemCountMax && sources[static_cast<size_t>(stem)]; }
    bool StemActive(int stem) const;
    float StemVolumeSetting(int stem) const;
    float Floored(float volume) const;

    static inline BassAudioManager* instance = nullptr;

    std::array<ISongAudioSource*, StemCountMax> sources{};
    std::array<std::unique_ptr<ISongAudioSource>, StemCountMax> ownedSources;  // folder stems
    std::shared_ptr<SongPackage> package;  // the package whose entries the stems of a package song read
    std::array<engine::AudioHandle, StemCountMax> fxHandles{};
    std::array<int, StemCountMax> fxPart{};
    engine::AudioHandle mixer = 0;         // the output: a mixer, or a tempo stream over a decoding mixer
    engine::AudioHandle mixerSource = 0;   // where stems are added: the mixer itself or the tempo stream's source
    bool usesTempo = false;
    engine::AudioHandle longestStem = 0;
    double songLength = 0.0;
    double endLimit = 0.0;
    double positionBase = 0.0;
    bool loaded = false;
    bool playing = false;
    bool paused = false;
    bool fadingOut = false;
    bool previewPlaying = false;
    bool pastEnd = false;
    bool multiStem = false;
    bool builtInSong = false;
    bool effectsRemoved = false;
    bool deviceReady = false;
    float pitchFactor = 1.0f;
    engine::AudioHandle fadeRegistration = 0;  // the pending fade-out sync
    bool focused = true;
};

}  // namespace zanvel
