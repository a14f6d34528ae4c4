/*
 * Builds a mixer from a song's stems and controls its playback and volume. Loading first releases
 * the previous song, then gathers stems from a package or a folder and reports the longest one's
 * length. The mixer handle doubles as the loaded flag: at 0, playback and fading do nothing.
 */
#include "Song/PreviewAudioPlayer.h"

#include <algorithm>
#include <filesystem>

#include "Song/SongEntry.h"
#include "Song/SongPackage.h"
#include "Song/SongPackageStream.h"
#include "StrikeCore/InvariantText.h"
#include "audio/AudioSystem.h"
#include "engine/Debug.h"

namespace zanvel {

namespace fs = std::filesystem;
using engine::AudioSystem;

namespace {

constexpr int MixerRate = 44100;

bool IsAudioFile(const fs::path& path) {
    // Lower-casing lets "Song.OGG" pass as ".ogg".
    const std::string extension = StrikeCore::InvariantText::ToLower(path.extension().string());
    return extension == ".ogg" || extension == ".mp3" || extension == ".wav" || extension == ".opus";
}

}  // namespace

PreviewAudioPlayer::PreviewAudioPlayer() = default;
PreviewAudioPlayer::~PreviewAudioPlayer() { Unload(); }

// Handles are reset after freeing, so a second call is harmless. mixed_ only repeats handles that
// stems_ or the package entries own, so it is cleared without freeing them.
void PreviewAudioPlayer::Unload() {
    if (mixer_ != 0) AudioSystem::StreamFree(mixer_);
    mixer_ = 0;
    for (engine::AudioHandle stem : stems_) AudioSystem::StreamFree(stem);
    stems_.clear();
    mixed_.clear();
    if (package_) package_->Dispose();
    package_.reset();
}

bool PreviewAudioPlayer::IsPlaying() {
    return mixer_ != 0 && AudioSystem::IsActive(mixer_) == engine::ChannelActivity::Playing;
}

void PreviewAudioPlayer::FadeOutAndStop() {
    if (mixer_ == 0) return;
    AudioSystem::SlideAttribute(mixer_, engine::AudioAttribute::Volume, 0.0f, FadeMilliseconds);
    // The callback stops the channel it is handed and captures nothing, so it does not depend on
    // this player still existing. The mixer is left at volume 0, which is why Play sets the volume
    // again.
    AudioSystem::SetSync(mixer_, engine::SyncKind::SlideDone, 0.0,
                         [](engine::AudioHandle, engine::AudioHandle channel) { AudioSystem::Stop(channel); });
}

void PreviewAudioPlayer::AddStem(engine::AudioHandle stem, double& length) {
    if (stem == 0 || !AudioSystem::MixerAddChannel(mixer_, stem)) return;
    mixed_.push_back(stem);
    // Stems run side by side, so the song lasts as long as the longest: 180 and 200 seconds give
    // 200.
    length = std::max(length, AudioSystem::Bytes2Seconds(stem, AudioSystem::GetLength(stem)));
}

double PreviewAudioPlayer::LoadSong(SongEntry& song) {
    Unload();
    mixer_ = AudioSystem::CreateMixer(MixerRate, false);
    if (mixer_ == 0) return 0.0;
    double length = 0.0;
    try {
        if (song.isEnc) {
            package_ = std::make_unique<SongPackage>(song.folderPath);
            for (const auto& entry : package_->entries) {
                std::int32_t stem = -1;
                try {
                    stem = entry->StemIndex();
                } catch (const std::logic_error&) {
                    // Only this exception type means "skip the entry"; others reach the outer
                    // handler and end the load with 0.
                    continue;  // an entry that feeds no stem
                }
                if (stem == CrowdStem) continue;
                entry->CreateStream();
                AddStem(entry->Handle(), length);
            }
        } else {
            std::error_code error;
            // With the error code, a folder that cannot be opened yields no files and the length
            // stays 0.
            for (const auto& file : fs::directory_iterator(song.folderPath, error)) {
                const std::string stem = StrikeCore::InvariantText::ToLower(file.path().stem().string());
                if (!IsAudioFile(file.path()) || stem == "crowd" || stem == "preview") continue;
                const engine::AudioHandle handle = AudioSystem::CreateFileStream(file.path(), true);
                if (handle == 0) continue;
                // Recorded before mixing, so Unload frees the stream even if the mixer refuses it.
                stems_.push_back(handle);
                AddStem(handle, length);
            }
        }
    } catch (const std::exception& e) {
        engine::Debug::LogError("Cannot load the audio of " + song.folderPath + ": " + e.what());
        return 0.0;
    }
    return length;
}

void PreviewAudioPlayer::Play() {
    if (mixer_ == 0) return;
    AudioSystem::SetAttribute(mixer_, engine::AudioAttribute::Volume, musicVolume_);
    AudioSystem::Play(mixer_, true);
}

void PreviewAudioPlayer::SetMusicVolume(int percent) {
    // Kept even with no mixer, so Play can apply it later: 40 gives 0.4, 150 is clamped to 1.0.
    musicVolume_ = static_cast<float>(std::clamp(percent, 0, 100)) / 100.0f;
    if (mixer_ != 0) AudioSystem::SetAttribute(mixer_, engine::AudioAttribute::Volume, musicVolume_);
}

// Sets the stems now in the mixer and stores nothing; a song loaded later does not take this value
// from here.
void PreviewAudioPlayer::ApplyVolumes(int percent) {
    const float volume = static_cast<float>(std::clamp(percent, 0, 100)) / 100.0f;
    for (engine::AudioHandle stem : mixed_) AudioSystem::SetAttribute(stem, engine::AudioAttribute::Volume, volume);
}

}  // namespace zanvel
