/*
 * Loads the sound effects once and hands out the sample for an id. Initialize fills two stores, a
 * fixed table indexed by id and the drum samples by kind, velocity layer and variant, and until it
 * has finished GetSample returns null. Play passes just the id to the audio manager. FreeAll
 * releases the handles and empties both stores, so pointers obtained from GetSample must not be
 * used after it; Initialize can then run again.
 */
#include "gameplay/SoundEffectBank.h"

#include <fmt/format.h>

#include <algorithm>
#include <random>
#include <system_error>

#include "audio/AudioSystem.h"
#include "engine/Debug.h"
#include "gameplay/BassAudioManager.h"
#include "engine/Paths.h"
#include "shell/GameUtils.h"

namespace zanvel {

namespace {

// A row's position in the table is its id, so rows must not be reordered without the SoundEffectId
// values. The path has no folder and no extension; LoadSample adds both.
struct FixedEntry {
    const char* path;
    float volume;
    int maxPlays;
};

// By id, 0 to 16.
constexpr std::array<FixedEntry, SoundEffectBank::FixedCount> kFixedEntries{{
    {"notes_ripple_up_01", 1.0f, 1},
    {"sp_awarded", 0.5f, 4},
    {"star_available", 0.5f, 4},
    {"star_deployed", 0.2f, 4},
    {"star_release", 0.5f, 4},
    {"bad_note1", 0.5f, 4},
    {"bad_note2", 0.5f, 4},
    {"bad_note3", 0.5f, 4},
    {"bad_note4", 0.5f, 4},
    {"bad_note5", 0.5f, 4},
    {"ui_lose_multiplier", 0.7f, 4},
    {"ui_rewind_highway_sound", 1.0f, 4},
    {"gh3_sudden_death", 1.0f, 1},
    {"UIScrollUp", 1.0f, 32},
    {"UIScrollDown", 1.0f, 32},
    {"UIConfirm", 1.0f, 32},
    {"UICancel", 1.0f, 32},
}};

constexpr int kDrumMaxPlays = 64;
constexpr const char* kDrumFolder = "FreestyleDrums";
constexpr const char* kExtension = ".opus";

// The drum kind (index into DrumKinds) of each freestyle id from FreestyleSnare on.
constexpr std::array<int, 8> kFreestyleKinds{0, 2, 3, 4, 1, 5, 6, 7};

std::filesystem::path Folder() {
    return SoundEffectBank::SoundFolder ? SoundEffectBank::SoundFolder() : engine::Paths::AssetsFolder() / "sounds";
}

std::string DrumFileName(const char* kind, int layer, int variant) { return fmt::format("{0} {1} {2}", kind, layer, variant); }

bool Exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

}  // namespace

// Variants take turns: with 3 samples, lastIndex 2 is followed by 0. The pointer is into the
// vector, so it lasts only until the samples change.
SoundEffectSample* SoundEffectVariants::Next() {
    if (samples.empty()) return nullptr;
    lastIndex = (lastIndex + 1) % static_cast<std::int32_t>(samples.size());
    return &samples[static_cast<size_t>(lastIndex)];
}

// With 3 layers a step is 127 / 3 = 42, so velocity 41 gives layer 0, 42 gives 1 and 84 gives 2;
// 126 would give 3, which the clamp brings back to 2. No layers, or more than 127, give 0.
int SoundEffectBank::SelectLayer(int velocity, int layerCount) {
    const int steps = layerCount > 0 ? 127 / layerCount : 0;
    const int layer = steps == 0 ? 0 : velocity / steps;
    return std::clamp(layer, 0, std::max(0, layerCount - 1));
}

SoundEffectSample SoundEffectBank::LoadSample(const std::string& path, float volume, int maxPlays) {
    SoundEffectSample sample{path, volume, 0, maxPlays};
    const auto folder = Folder();
    const std::filesystem::path file = path + kExtension;
    std::filesystem::path found;
    // The sound folder itself wins; drum paths are relative to the drum folder, which the second
    // test covers.
    if (Exists(folder / file)) {
        found = folder / file;
    } else if (Exists(folder / kDrumFolder / file)) {
        found = folder / kDrumFolder / file;
    }
    // Reported when no file is found, since SampleLoad is then not called and LastError would not
    // be about this sample.
    engine::AudioError error = engine::AudioError::FileMissing;
    if (!found.empty()) {
        sample.sampleHandle = engine::AudioSystem::SampleLoad(found, maxPlays);
        error = engine::AudioSystem::LastError();
    }
    if (sample.sampleHandle == 0) {
        engine::Debug::LogWarning(fmt::format("Failed to load Sound effect {0} {1}", path, static_cast<int>(error)));
    }
    // A failed load still returns a sample, with handle 0, so the table keeps its positions.
    return sample;
}

void SoundEffectBank::Initialize() {
    if (initialized) return;
    // The table without the flag means that an earlier Initialize did not get to its end; FreeAll
    // clears both.
    if (fixedTable) {
        engine::Debug::LogWarning("Tried to initialize the already initialized sound effects!");
        return;
    }
    fixedTable.emplace();
    for (size_t id = 0; id < kFixedEntries.size(); ++id) {
        const auto& entry = kFixedEntries[id];
        (*fixedTable)[id] = LoadSample(entry.path, entry.volume, entry.maxPlays);
    }
    const auto drumFolder = Folder() / kDrumFolder;
    for (size_t kind = 0; kind < DrumKinds.size(); ++kind) {
        const char* name = DrumKinds[kind];
        auto& layers = drumLayers[kind];
        for (int layer = 1; layer <= MaxLayers; ++layer) {
            // A layer is there when its first variant is; the others are optional.
            if (!Exists(drumFolder / name / (DrumFileName(name, layer, 1) + kExtension))) continue;
            // Missing layers leave no gap: files for layers 1 and 3 end up at indices 0 and 1, and
            // SelectLayer then splits velocities between two.
            auto& variants = layers.emplace_back();
            for (int variant = 1; variant <= MaxVariants; ++variant) {
                const auto fileName = DrumFileName(name, layer, variant);
                if (!Exists(drumFolder / name / (fileName + kExtension))) continue;
                variants.samples.push_back(LoadSample(std::string(name) + "/" + fileName, 1.0f, kDrumMaxPlays));
            }
        }
    }
    initialized = true;
}

SoundEffectSample* SoundEffectBank::GetSample(SoundEffectId id, int velocity) {
    const int value = static_cast<int>(id);
    if (!initialized || value < 0) return nullptr;
    if (value < FixedCount) return &(*fixedTable)[static_cast<size_t>(value)];
    // FreestyleSnare must not lie above FixedCount, so that this is never negative. An offset of 1
    // then becomes drum kind 2 through kFreestyleKinds.
    const int freestyle = value - static_cast<int>(SoundEffectId::FreestyleSnare);
    if (freestyle >= static_cast<int>(kFreestyleKinds.size())) return nullptr;
    auto& layers = drumLayers[static_cast<size_t>(kFreestyleKinds[static_cast<size_t>(freestyle)])];
    if (layers.empty()) return nullptr;
    const int layer = SelectLayer(velocity, static_cast<int>(layers.size()));
    return layers[static_cast<size_t>(layer)].Next();
}

void SoundEffectBank::Play(SoundEffectId id) {
    if (id == SoundEffectId::None) return;
    if (auto* manager = BassAudioManager::Instance()) manager->PlaySoundEffect(id);
}

SoundEffectId SoundEffectBank::PlayRandomBadNote() {
    constexpr int first = static_cast<int>(SoundEffectId::OverStrum1);
    constexpr int last = static_cast<int>(SoundEffectId::OverStrum5);
    int pick;
    if (RandomRange) {
        // The ids from OverStrum1 to OverStrum5 must be consecutive, so that each number in the
        // range names a bad note.
        pick = std::clamp(RandomRange(first, last), first, last);
    } else {
        static std::minstd_rand generator{std::random_device{}()};
        pick = std::uniform_int_distribution<int>(first, last)(generator);
    }
    const auto id = static_cast<SoundEffectId>(pick);
    Play(id);
    return id;
}

// The drum layers are emptied as well, so that the next Initialize builds them afresh instead of
// adding a second set beside the freed handles.
void SoundEffectBank::FreeAll() {
    initialized = false;
    auto free = [](SoundEffectSample& sample) {
        if (sample.sampleHandle != 0) engine::AudioSystem::SampleFree(sample.sampleHandle);
        sample.sampleHandle = 0;
    };
    if (fixedTable) {
        for (auto& sample : *fixedTable) free(sample);
    }
    for (auto& layers : drumLayers) {
        for (auto& variants : layers) {
            for (auto& sample : variants.samples) free(sample);
        }
        layers.clear();
    }
    // Initialize refuses to run while the table exists, so it has to go as well.
    fixedTable.reset();
}

}  // namespace zanvel
