#pragma once
// The table of the game's short sounds: every fixed effect loaded once as a sample when the audio
// device is set up, and the freestyle drum kit in velocity layers with round-robin variants. The
// audio manager asks for the sample to play and frees them all when the device is released.
//
// Files are ".opus" in the sound folder, or in its "FreestyleDrums" sub-folder; a drum sound is
// "FreestyleDrums/<Kind>/<Kind> <layer> <variant>.opus" with layers 1 to 8 and variants 1 to 3.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "audio/AudioTypes.h"
#include "gameplay/SoundEffectId.h"

namespace zanvel {

struct SoundEffectSample {
    std::string path;            // file name without extension, relative to the sound folder
    float volume = 1.0f;
    engine::AudioHandle sampleHandle = 0;  // 0 when the file was not found or did not load
    std::int32_t maxAmountOfPlays = 1;     // simultaneous playbacks of the sample
};

// One velocity layer: its variants, played in turn.
struct SoundEffectVariants {
    std::vector<SoundEffectSample> samples;
    std::int32_t lastIndex = -1;

    SoundEffectSample* Next();
};

class SoundEffectBank {
public:
    static constexpr int FixedCount = 17;  // ids 0 to 16
    static constexpr int MaxLayers = 8;
    static constexpr int MaxVariants = 3;
    static constexpr std::array<const char*, 8> DrumKinds{"Snare", "Kick", "Tom1", "Tom2", "Tom3", "Hihat", "Ride", "Crash"};

    // Where the sound files lie: the built-in files beside the game unless start-up or a test says
    // otherwise.
    static inline std::function<std::filesystem::path()> SoundFolder;
    // Picks an integer in [low, high] for PlayRandomBadNote.
    static inline std::function<int(int low, int high)> RandomRange;

    static void Initialize();
    static bool IsInitialized() { return initialized; }
    // The sample to play for an effect at a velocity (0 to 127; only drum sounds use it); null for
    // None, an unknown id or a drum kind without layers. Drum sounds advance their round robin.
    static SoundEffectSample* GetSample(SoundEffectId id, int velocity);
    static void Play(SoundEffectId id);
    // Plays one of the five overstrum sounds, chosen uniformly; returns the one played.
    static SoundEffectId PlayRandomBadNote();
    static void FreeAll();

    // The velocity layers of a drum kind, in DrumKinds order.
    static const std::vector<SoundEffectVariants>& DrumLayers(int kind) { return drumLayers[static_cast<size_t>(kind)]; }
    // The layer a velocity selects among `layerCount` layers.
    static int SelectLayer(int velocity, int layerCount);

private:
    static SoundEffectSample LoadSample(const std::string& path, float volume, int maxPlays);

    static inline std::optional<std::array<SoundEffectSample, FixedCount>> fixedTable;
    static inline std::array<std::vector<SoundEffectVariants>, 8> drumLayers;
    static inline bool initialized = false;
};

}  // namespace zanvel
