/*
 * Mixes the stems of a song or preview into one output, moves and pauses that output, mutes and
 * bends single stems, and plays short samples beside it. A load first unloads, then creates the
 * output, fills the stem slots and sets loaded, without which play, pause and seek do nothing.
 * Stems are addressed by slot number, and a chart part maps to a range of slots. The output's own
 * position returns to zero on a pause or seek, so the song place is that position plus
 * positionBase. Stem volumes and pitch effects act on stem handles, fades and tempo on the output
 * handle.
 */
#include "gameplay/BassAudioManager.h"

#include "Song/SongEntry.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "Song/SongPackageStream.h"
#include "StrikeCore/GameSetting.h"
#include "audio/AudioSystem.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "gameplay/SoundEffectBank.h"
#include "shell/GameSettings.h"

namespace zanvel {

using engine::AudioAttribute;
using engine::AudioHandle;
using engine::AudioSystem;
using engine::Debug;

namespace {

constexpr int kSampleRate = 48000;
constexpr int kFadeOutMs = 1000;
constexpr int kPreviewFadeInMs = 2000;
// In seconds. Songs shorter than this are previewed from their beginning.
constexpr double kPreviewShortSong = 20.0;
constexpr double kPreviewDefaultStart = 20.0;
const std::vector<std::string> kStemExtensions{".ogg", ".mp3", ".wav", ".opus"};

// A null setting yields the fallback, so callers need no check of their own.
int Value(const StrikeCore::GameSetting* setting, int fallback) { return setting ? setting->CurrentValue() : fallback; }
bool On(const StrikeCore::GameSetting* setting) { return setting && static_cast<bool>(*setting); }

void WarnStemLeftOut(const std::string& name, const std::string& reason) {
    Debug::LogWarning(fmt::format("Audio stem {0} could not be opened and is left out: {1}", name, reason));
}

// Reads the layer's last error, so call it directly after the call that failed.
std::string ErrorText() {
    return fmt::format("{0} ({1})", static_cast<int>(AudioSystem::LastError()), AudioSystem::LastErrorText());
}

// Device buffer, device period, playback buffer and update period by latency mode.
// Modes outside the table keep the layer's defaults.
void ApplyLatencyMode(int mode, engine::AudioInitOptions& options) {
    struct Buffers { int device, period, playback, update; };
    // Indexed by mode, all in milliseconds. Mode 1, the fallback in InitializeDevice, gives a 20
    // device buffer, 20 period, 150 playback buffer and 20 update period.
    constexpr std::array<Buffers, 3> kModes{{{10, 5, 30, 5}, {20, 20, 150, 20}, {50, 25, 250, 25}}};
    if (mode < 0 || mode >= static_cast<int>(kModes.size())) return;
    const auto& buffers = kModes[static_cast<size_t>(mode)];
    options.deviceBufferMs = buffers.device;
    options.devicePeriodMs = buffers.period;
    options.playbackBufferMs = buffers.playback;
    options.updatePeriodMs = buffers.update;
}

}  // namespace

// Both ends are inclusive. Slot 12 belongs to no part, so muting or excluding a part does not
// touch it.
IntPair BassAudioManager::StemRange(ChartInstrument part) {
    switch (part) {
        case ChartInstrument::Bass:
        case ChartInstrument::GHLBass: return {1, 1};
        case ChartInstrument::Rhythm:
        case ChartInstrument::GHLRhythm: return {2, 2};
        case ChartInstrument::Vocals: return {3, 5};
        case ChartInstrument::Drums:
        case ChartInstrument::ProDrums: return {6, 10};
        case ChartInstrument::Keys: return {11, 11};
        case ChartInstrument::Crowd: return {13, 13};
        // 99 lies above the last slot: as an exclusion it matches no stem, and StemLoaded rejects
        // it in loops over the range.
        case ChartInstrument::None: return {NoStem, NoStem};
        default: return {0, 0};
    }
}

// The order of the tests decides. A cymbal hit gets stem 8 with two drum stems, 9 with three and
// 10 with four; a kick gets 7 in all three cases. Any other count puts every hit on stem 6.
int BassAudioManager::DrumStemFor(int count, bool isTom, bool isCymbal, bool isKick, bool isSnare) {
    if (count < 2 || count > 4) return 6;
    if (isKick) return 7;
    if (isSnare || count == 2) return 8;
    if (isTom || count == 3) return 9;
    return isCymbal ? 10 : 6;
}

// --- start-up and device ---

void BassAudioManager::Awake() {
    if (instance && instance != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    instance = this;
    engine::Object::DontDestroyOnLoad(gameObject());
    InitializeDevice();
}

void BassAudioManager::OnDestroy() {
    // A duplicate turned away by Awake never opened the device, so it must not free the one the
    // global instance is using.
    if (instance != this) return;
    ReleaseDevice();
    instance = nullptr;
}

void BassAudioManager::InitializeDevice() {
    Debug::Log(fmt::format("Audio libraries: {0}", AudioSystem::Versions()));
    engine::AudioInitOptions options;
    options.device = Value(GameSettings::audioDevice, -1);
    options.sampleRate = kSampleRate;
    ApplyLatencyMode(Value(GameSettings::latencyMode, 1), options);
    // The backend switch chooses a device flag of another platform; it is logged and has no effect here.
    Debug::Log(fmt::format("Audio device flags: {0:#x}", Value(GameSettings::audioBackend, 0) == 1 ? 0x40000 : 0));
    deviceReady = AudioSystem::Init(options);
    // A failure is logged and kept in deviceReady; the set-up below runs either way.
    if (!deviceReady) Debug::LogError(fmt::format("Audio device did not initialise: {0}", ErrorText()));
    fxHandles.fill(0);
    // -1 marks a slot without a pitch effect. The zeros the array starts with would be taken for a
    // part in PracticePitchRule.
    fxPart.fill(-1);
    sources.fill(nullptr);
    SoundEffectBank::Initialize();
    SetMusicVolume(-1);
}

// Samples and streams are freed while their device still exists, so the device itself goes last.
void BassAudioManager::ReleaseDevice() {
    SoundEffectBank::FreeAll();
    Unload();
    AudioSystem::Free();
    deviceReady = false;
}

// The current song is unloaded on the way, so the caller has to load it again. Sound effects come
// back through InitializeDevice.
void BassAudioManager::ReinitializeDevice() {
    ReleaseDevice();
    InitializeDevice();
}

// --- loading ---

void BassAudioManager::CreateOutput(bool withTempo, float tempoChange) {
    if (!withTempo) {
        mixer = mixerSource = AudioSystem::CreateMixer(kSampleRate, false);
        return;
    }
    mixerSource = AudioSystem::CreateMixer(kSampleRate, true);
    mixer = AudioSystem::CreateTempoStream(mixerSource);
    // The value is a difference in percent: a song speed of 80 arrives here as -20.
    AudioSystem::SetAttribute(mixer, AudioAttribute::Tempo, tempoChange);
}

// A package source comes with a null owned pointer and is only referenced; a folder source hands
// its ownership over here. On failure the source is disposed of, the slot stays empty and the load
// goes on with the other stems.
bool BassAudioManager::AddStem(int stem, ISongAudioSource* source, std::unique_ptr<ISongAudioSource> owned,
                               const std::string& name) {
    try {
        source->CreateStream();
    } catch (const std::exception& e) {
        WarnStemLeftOut(name, e.what());
        source->Dispose();
        return false;
    }
    const AudioHandle handle = source->Handle();
    if (!AudioSystem::MixerAddChannel(mixerSource, handle)) {
        WarnStemLeftOut(name, ErrorText());
        source->Dispose();
        return false;
    }
    const double length = AudioSystem::Bytes2Seconds(handle, AudioSystem::GetLength(handle));
    // The song is as long as its longest stem: stems of 180.0 s and 182.5 s give 182.5. On a tie
    // the earlier stem stays the longest.
    if (length > songLength) {
        songLength = length;
        longestStem = handle;
    }
    // The slot is filled only after the mixer has accepted the stream, so the rest of the class
    // may use the handle of a filled slot without asking again.
    sources[static_cast<size_t>(stem)] = source;
    ownedSources[static_cast<size_t>(stem)] = std::move(owned);
    return true;
}

void BassAudioManager::LoadSong(const SongAudioFiles& song, bool useTempo, ChartInstrument excludedA,
                                ChartInstrument excludedB) {
    Unload();
    builtInSong = song.isPackage;
    package = song.package;
    std::error_code error;
    // Returns with no output and loaded still false, which LoadPreview recognises by the zero
    // mixer. The error_code overload keeps a failing file system query from throwing.
    if (!builtInSong && !std::filesystem::is_directory(song.folder, error)) return;
    multiStem = false;
    pastEnd = false;
    usesTempo = useTempo;
    CreateOutput(usesTempo, static_cast<float>(Value(GameSettings::songSpeed, 100) - 100));
    const IntPair rangeA = StemRange(excludedA);
    const IntPair rangeB = StemRange(excludedB);
    auto excluded = [](const IntPair& range, int stem) { return stem >= range.First && stem <= range.Second; };
    int counted = 0;
    std::string loadedNames;
    for (int stem = 0; stem < StemCountMax; ++stem) {
        if (excluded(rangeA, stem) || excluded(rangeB, stem)) continue;
        const std::string name(StemNames[static_cast<size_t>(stem)]);
        bool added = false;
        if (builtInSong) {
            for (ISongAudioSource* source : song.packageSources) {
                bool matches = false;
                try {
                    // A source whose StemIndex throws a logic_error counts as not matching, and
                    // the search goes on with the next one.
                    matches = source && source->StemIndex() == stem;
                } catch (const std::logic_error&) {
                }
                if (matches) {
                    added = AddStem(stem, source, nullptr, name);
                    // The first source for a slot wins, even when it could not be opened; later
                    // ones with the same index are not tried.
                    break;
                }
            }
        } else {
            const auto file = GameUtils::FindExistingFile((song.folder / name).string(), kStemExtensions, -1);
            if (!file) continue;
            auto stream = SongPackageStream::OpenFile(*file);
            if (!stream) {
                WarnStemLeftOut(*file, "the file is empty or unreadable");
                continue;
            }
            // Taken before the move, which leaves stream empty.
            ISongAudioSource* source = stream.get();
            added = AddStem(stem, source, std::move(stream), *file);
        }
        if (!added) continue;
        // The crowd, slot 13, does not count: a song with one music stem and a crowd stem is not
        // multi-stem.
        if (stem <= 12) ++counted;
        loadedNames += loadedNames.empty() ? name : ", " + name;
    }
    if (!sources[1] && sources[2]) {
        // A song without a bass stem plays its rhythm stem in the bass slot.
        sources[1] = sources[2];
        ownedSources[1] = std::move(ownedSources[2]);
        // Slot 2 must be emptied, or Unload would dispose of the source through slot 1 and then
        // use it again through slot 2.
        sources[2] = nullptr;
    }
    Debug::Log(fmt::format("Song audio loaded: {0} s, stems: {1}", songLength, loadedNames.empty() ? "none" : loadedNames));
    // Muting is ignored when this is false, because turning down the only music stem would silence
    // the whole song.
    multiStem = counted > 1;
    // Set even when no stem could be opened. Length and end limit are then 0, and a seek beyond 0
    // marks the song as past its end.
    loaded = true;
    endLimit = songLength;
}

// Prefers a separate preview file, which takes slot 0 and plays from its start. Otherwise the
// whole song is loaded without its crowd stem and played from its preview point.
void BassAudioManager::LoadPreview(const SongAudioFiles& song) {
    Unload();
    const int speed = Value(GameSettings::songSpeed, 100);
    double start = 0.0;
    const auto preview = GameUtils::FindExistingFile((song.folder / "preview").string(), kStemExtensions, -1);
    if (preview) {
        usesTempo = true;
        CreateOutput(true, static_cast<float>(speed - 100));
        auto stream = SongPackageStream::OpenFile(*preview);
        // The output exists here although loaded is still false; the next Unload frees it, because
        // it looks at the mixer as well.
        if (!stream) return;
        ISongAudioSource* source = stream.get();
        if (!AddStem(0, source, std::move(stream), *preview)) return;
    } else {
        LoadSong(song, speed != 100, ChartInstrument::Crowd, ChartInstrument::None);
        if (songLength >= kPreviewShortSong) {
            // previewStart is in milliseconds, with -1 for none given: 45500 starts at 45.5 s, -1
            // at 20 s.
            start = song.previewStart == -1 ? kPreviewDefaultStart : song.previewStart / 1000.0;
        }
    }
    if (mixer == 0) return;  // the song folder is gone
    // Needed before Seek and Play, which do nothing while this is false. After a preview file,
    // nothing else has set it.
    loaded = true;
    endLimit = songLength;
    Seek(start);
    // Silenced before playback starts, so the fade-in begins from nothing. Play(true) below sets
    // the master and stem volumes but leaves this fade on the output alone.
    AudioSystem::SetAttribute(mixer, AudioAttribute::Volume, 0.0f);
    AudioSystem::SlideAttribute(mixer, AudioAttribute::Volume, Value(GameSettings::previewVolume, 50) / 100.0f,
                                kPreviewFadeInMs);
    Play(true);
    previewPlaying = true;
}

// Both kinds of source are disposed of, but only a folder stem is also deleted, through its owning
// pointer.
void BassAudioManager::DisposeSource(int stem) {
    auto& source = sources[static_cast<size_t>(stem)];
    if (!source) return;
    source->Dispose();
    source = nullptr;
    ownedSources[static_cast<size_t>(stem)].reset();
}

void BassAudioManager::Unload() {
    currentMenuSong.reset();
    // Both conditions count, since a preview load can stop after creating the output and before
    // setting loaded.
    if (!loaded && mixer == 0) {
        package.reset();
        return;
    }
    loaded = playing = paused = fadingOut = previewPlaying = pastEnd = multiStem = builtInSong = effectsRemoved = false;
    positionBase = 0.0;
    longestStem = 0;
    songLength = 0.0;
    endLimit = 0.0;
    if (mixer != 0) AudioSystem::StreamFree(mixer);  // drops a pending fade-out sync with it
    mixer = mixerSource = 0;
    fadeRegistration = 0;
    for (int stem = 0; stem < StemCountMax; ++stem) {
        auto& fx = fxHandles[static_cast<size_t>(stem)];
        // The effect is removed through the stem's handle, so this has to come before
        // DisposeSource.
        if (fx != 0 && sources[static_cast<size_t>(stem)]) AudioSystem::RemoveFx(sources[static_cast<size_t>(stem)]->Handle(), fx);
        fx = 0;
        fxPart[static_cast<size_t>(stem)] = -1;
        if (sources[static_cast<size_t>(stem)]) AudioSystem::Stop(sources[static_cast<size_t>(stem)]->Handle());
        DisposeSource(stem);
    }
    package.reset();  // no stem reads it any more
}

// --- transport ---

double BassAudioManager::Position() {
    if (!loaded) return 0.0;
    // After a seek to 30 s and 2.5 s of output, this gives 32.5.
    return AudioSystem::Bytes2Seconds(mixer, AudioSystem::GetPosition(mixer)) + positionBase;
}

// Leaves the output paused, so the caller has to start it again. Pause calls back into this
// method, but sets paused first, so the nesting ends after one level.
void BassAudioManager::Seek(double time) {
    if (!loaded) return;
    if (paused) {
        AudioSystem::SetPosition(mixer, 0);
    } else {
        Pause();
    }
    time = std::max(0.0, time);
    // With an end limit of 180, a seek to 200 only sets pastEnd: positionBase keeps the place of
    // the pause, and StartOutput refuses to play until a seek lands within the song.
    if (time > endLimit) {
        pastEnd = true;
        return;
    }
    pastEnd = false;
    positionBase = time;
    // Every stem goes to the same place; one shorter than that is put at its end and stays silent
    // there, so it cannot play on from where it was, out of step with the others.
    for (const auto* source : sources) {
        if (!source) continue;
        const AudioHandle handle = source->Handle();
        AudioSystem::SetPosition(handle, AudioSystem::Seconds2Bytes(handle, time));
    }
}

void BassAudioManager::Pause() {
    if (!loaded || paused) return;
    // Read before the output's position is reset, after which the place would be lost.
    positionBase = Position();
    AudioSystem::Pause(mixer);
    AudioSystem::SetPosition(mixer, 0);
    playing = false;
    paused = true;
    // Puts the stems at the place just stored, so that they and the reset output go on from the
    // same point.
    Seek(positionBase);
}

void BassAudioManager::Play(bool restoreVolumes) { StartOutput(restoreVolumes, std::nullopt); }

// A heardIn of 0 is not the same as Play: it still takes the scheduled start.
void BassAudioManager::PlayHeardIn(bool restoreVolumes, double heardIn) { StartOutput(restoreVolumes, heardIn); }

double BassAudioManager::StartDelay() const { return AudioSystem::StartDelaySeconds(); }

void BassAudioManager::StartOutput(bool restoreVolumes, std::optional<double> heardIn) {
    if (!loaded || pastEnd) return;
    // Restoring also lifts any mute, since each loaded stem goes back to its own setting.
    if (restoreVolumes) {
        SetMusicVolume(-1);
        ApplyVolumes(-1);
    }
    if (heardIn) {
        AudioSystem::PlayScheduled(mixer, *heardIn);
    } else {
        AudioSystem::Play(mixer, true);
    }
    playing = true;
    paused = false;
    fadingOut = false;
}

void BassAudioManager::FadeOut(FadeAction action) {
    // A request is dropped when nothing plays or a fade is already running, and its action is then
    // not called.
    if (!loaded || !playing || fadingOut) return;
    if (fadeRegistration == 0) {
        fadeRegistration = AudioSystem::SetSync(mixer, engine::SyncKind::SlideDone, 0.0,
                                                [this, action = std::move(action)](AudioHandle sync, AudioHandle channel) {
                                                    float volume = 1.0f;
                                                    AudioSystem::GetAttribute(channel, AudioAttribute::Volume, volume);
                                                    // The sync reports the end of any volume slide. One
                                                    // that ends above 0, such as a preview's fade-in, is
                                                    // not a finished fade-out.
                                                    if (volume != 0.0f) return;
                                                    fadingOut = false;
                                                    playing = false;
                                                    if (action) action(sync, channel);
                                                    AudioSystem::RemoveSync(channel, sync);
                                                    // The action may have loaded another song and begun
                                                    // a new fade, so the field is cleared only while it
                                                    // still names this sync.
                                                    if (fadeRegistration == sync) fadeRegistration = 0;
                                                });
    }
    AudioSystem::SlideAttribute(mixer, AudioAttribute::Volume, 0.0f, kFadeOutMs);
    fadingOut = true;
}

void BassAudioManager::FadeOutAndStop() {
    FadeOut([this](AudioHandle, AudioHandle) { playing = false; });
}

// Takes the change, not the speed: -25 plays at 75 percent. In practice mode a change other than 0
// also takes the pitch effects off, and 0 puts them back.
void BassAudioManager::SetSpeed(float percentChange) {
    AudioSystem::SetAttribute(mixer, AudioAttribute::Tempo, percentChange);
    PracticePitchRule(percentChange);
}

// --- volumes ---

float BassAudioManager::StemVolumeSetting(int stem) const {
    return Value(GameSettings::stemVolumes[static_cast<size_t>(stem)], 100) / 100.0f;
}

float BassAudioManager::Floored(float volume) const {
    // For a package song a volume of 0.1 becomes 0.325, while 0.8 stays as it is.
    return ChosenSongIsPackage() ? std::max(volume, PackageVolumeFloor) : volume;
}

void BassAudioManager::SetMusicVolume(int percent) {
    const float master = Value(GameSettings::masterVolume, 50) / 100.0f;
    // Scales the layer's stream volume instead of the output's own volume, which the fades use. A
    // master of 50 with 40 percent gives 0.2; -1 stands for 100 percent.
    AudioSystem::SetStreamVolume(master * (percent == -1 ? 100 : percent) / 100.0f);
}

void BassAudioManager::ApplyVolumes(int percent) {
    for (int stem = 0; stem < StemCountMax; ++stem) {
        if (!StemLoaded(stem)) continue;
        // A given percentage replaces the stem's setting and is not multiplied with it: 50 puts
        // every loaded stem at 0.5.
        const float volume = percent == -1 ? StemVolumeSetting(stem) : percent / 100.0f;
        AudioSystem::SetAttribute(sources[static_cast<size_t>(stem)]->Handle(), AudioAttribute::Volume, Floored(volume));
    }
}

void BassAudioManager::SetPartMuted(ChartInstrument part, bool audible, float volume) {
    if (!multiStem || !On(GameSettings::muteOnMiss)) return;
    const IntPair range = StemRange(part);
    for (int stem = range.First; stem <= range.Second; ++stem) SetStemMuted(stem, audible, volume);
    // A missed note also lets go of the bend, so the part does not stay detuned.
    if (!audible) SetWhammyAmount(part, 0.0f);
}

void BassAudioManager::SetStemMuted(int stem, bool audible, float volume) {
    if (!multiStem || !On(GameSettings::muteOnMiss) || !StemLoaded(stem)) return;
    if (volume == -1.0f) volume = Value(GameSettings::muteVolume, 50) / 100.0f;
    // With a stem setting of 80 and a mute volume of 50, a hit gives 0.8 and a miss 0.5. With a
    // setting of 30 both give 0.5, so a hit is never quieter than a miss.
    const float target = audible ? std::max(StemVolumeSetting(stem), volume) : volume;
    AudioSystem::SetAttribute(sources[static_cast<size_t>(stem)]->Handle(), AudioAttribute::Volume, Floored(target));
}

int BassAudioManager::StemCount(ChartInstrument part) const {
    const IntPair range = StemRange(part);
    int count = 0;
    for (int stem = range.First; stem <= range.Second; ++stem) count += StemLoaded(stem) ? 1 : 0;
    return count;
}

AudioHandle BassAudioManager::StemHandle(int stem) const {
    return StemLoaded(stem) ? sources[static_cast<size_t>(stem)]->Handle() : 0;
}

// --- whammy ---

bool BassAudioManager::StemActive(int stem) const {
    return StemLoaded(stem) && AudioSystem::IsActive(sources[static_cast<size_t>(stem)]->Handle()) ==
                                   engine::ChannelActivity::Playing;
}

// The audio layer's pitch effect keeps its stem aligned with the others, so neither adding it nor
// seeking needs to move the stem ahead by the effect's delay.
void BassAudioManager::ApplyWhammy(ChartInstrument part) {
    // A change of 0 puts back effects that practice mode took off and clears effectsRemoved, which
    // would otherwise make SetWhammyAmount return early.
    PracticePitchRule(0.0f);
    const IntPair range = StemRange(part);
    // The first stem stands for the whole part and must already be sounding, so call this after
    // playback has started.
    if (range.First == NoStem || !StemActive(range.First)) return;
    for (int stem = range.First; stem <= range.Second; ++stem) {
        if (!StemLoaded(stem)) continue;
        auto& fx = fxHandles[static_cast<size_t>(stem)];
        fx = AudioSystem::SetPitchShift(sources[static_cast<size_t>(stem)]->Handle());
        if (fx == 0) {
            Debug::LogError(fmt::format("Bass SetFx pitchshift error: {0}", static_cast<int>(AudioSystem::LastError())));
            continue;
        }
        pitchFactor = 1.0f;
        if (!AudioSystem::SetPitchShiftFactor(fx, pitchFactor)) {
            Debug::LogError(fmt::format("Bass FxSetParameters pitchshift error: {0}", static_cast<int>(AudioSystem::LastError())));
        }
        // Remembers that this slot had an effect, so PracticePitchRule can create it again after
        // the handle is gone.
        fxPart[static_cast<size_t>(stem)] = static_cast<int>(part);
    }
}

void BassAudioManager::SetWhammyAmount(ChartInstrument part, float amount) {
    // Already at normal pitch, so there is nothing to release.
    if (amount == 0.0f && pitchFactor == 1.0f) return;
    const IntPair range = StemRange(part);
    if (range.First == NoStem || !StemLoaded(range.First) || effectsRemoved || !StemActive(range.First)) return;
    // The amount is in semitones downwards: 12 halves the pitch with a factor of 0.5, and 1 gives
    // about 0.944. The factor is one value shared by all parts.
    pitchFactor = amount == 0.0f ? 1.0f : std::pow(2.0f, -amount / 12.0f);
    for (int stem = range.First; stem <= range.Second; ++stem) {
        const AudioHandle fx = fxHandles[static_cast<size_t>(stem)];
        if (fx != 0 && !AudioSystem::SetPitchShiftFactor(fx, pitchFactor)) {
            Debug::LogError(fmt::format("Bass FxSetParameters pitchshift error: {0}", static_cast<int>(AudioSystem::LastError())));
        }
    }
}

// In practice mode at a changed speed, removes every pitch effect; back at normal speed, creates
// them again with the current pitchFactor. Outside practice mode it does nothing.
void BassAudioManager::PracticePitchRule(float speedChange) {
    const bool practice = IsPracticeMode();
    if (!practice || speedChange == 0.0f) {
        if (practice && effectsRemoved) {
            for (int stem = 0; stem < StemCountMax; ++stem) {
                if (fxPart[static_cast<size_t>(stem)] == -1 || !StemLoaded(stem)) continue;
                auto& fx = fxHandles[static_cast<size_t>(stem)];
                fx = AudioSystem::SetPitchShift(sources[static_cast<size_t>(stem)]->Handle());
                if (fx != 0) AudioSystem::SetPitchShiftFactor(fx, pitchFactor);
            }
            effectsRemoved = false;
        }
        return;
    }
    for (int stem = 0; stem < StemCountMax; ++stem) {
        auto& fx = fxHandles[static_cast<size_t>(stem)];
        if (fx != 0 && StemLoaded(stem)) AudioSystem::RemoveFx(sources[static_cast<size_t>(stem)]->Handle(), fx);
        // fxPart is kept while the handle is cleared: the first tells the restoring loop which
        // slots to refill, the second must not be used after removal.
        fx = 0;
    }
    effectsRemoved = true;
}

// --- sound effects and device facts ---

float BassAudioManager::EffectVolume(float value) const { return Value(GameSettings::masterVolume, 50) / 100.0f * value; }

void BassAudioManager::PlaySample(SoundEffectId effect, int velocity, float volume) {
    const SoundEffectSample* sample = SoundEffectBank::GetSample(effect, velocity);
    if (!sample || sample->sampleHandle == 0) return;
    const AudioHandle channel = AudioSystem::SampleGetChannel(sample->sampleHandle);
    if (channel == 0) return;  // every play slot of the sample is busy: this play is dropped
    // Three volumes multiply: master 0.5, sample 0.8 and category 0.5 give 0.2. It is set before
    // Play so that the sound starts at the right level.
    AudioSystem::SetAttribute(channel, AudioAttribute::Volume, EffectVolume(sample->volume * volume));
    AudioSystem::Play(channel, false);
}

void BassAudioManager::PlaySoundEffect(SoundEffectId effect) {
    PlaySample(effect, 127, Value(GameSettings::soundsVolume, 50) / 100.0f);
}

// Drum hits have a volume setting of their own, apart from that of the other effects.
void BassAudioManager::PlayDrumEffect(SoundEffectId effect, int velocity) {
    PlaySample(effect, velocity, Value(GameSettings::freestyleDrumsVolume, 100) / 100.0f);
}

double BassAudioManager::OutputLatency() const { return AudioSystem::OutputLatencyMs(); }

std::string BassAudioManager::DeviceName(int index) const { return AudioSystem::DeviceName(index); }

// --- focus ---

void BassAudioManager::Update() {
    const bool nowFocused = engine::Application::isFocused();
    if (nowFocused == focused) return;
    // Stored before the checks below, so a focus change without a preview is used up and does not
    // act on a preview started later.
    focused = nowFocused;
    if (!previewPlaying || !On(GameSettings::pauseOnFocusLost)) return;
    if (focused) {
        // Goes on from the place Pause stored and leaves the volumes as they are.
        Play(false);
    } else {
        Pause();
    }
}

}  // namespace zanvel
