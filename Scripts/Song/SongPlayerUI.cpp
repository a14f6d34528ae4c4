/*
 * Turns a folder of packages into rows and plays the row last chosen. A click only stores the row
 * in pending_ and fades out what is playing; Update, run each frame, starts it once the audio
 * reports silence. pending_ stays set after a successful start, which is what makes the song
 * repeat.
 */
#include "Song/SongPlayerUI.h"

#include <algorithm>

#include "Song/PreviewAudioPlayer.h"
#include "Song/SongEntry.h"
#include "engine/Debug.h"
#include "shell/GameSettings.h"
#include "shell/GameUtils.h"

namespace zanvel {

namespace fs = std::filesystem;

// songNameText_ reads the member song_, as the parameter has been moved from by then, so song_
// must stay declared before it. A missing song or name gives an empty text.
AudioControls::AudioControls(SongPlayerUI& owner, std::shared_ptr<SongEntry> song)
    : owner_(owner), song_(std::move(song)), songNameText_(song_ && song_->Name() ? song_->Name()->text : std::string()) {}

void AudioControls::PlayClicked() {
    engine::Debug::Log("Played");
    owner_.Attach(*this);
}

SngSongEnumerator::SngSongEnumerator(const fs::path& folder) {
    engine::Debug::Log(folder.string());
    std::error_code error;
    // With the error_code overload a folder that cannot be opened gives an empty range instead of
    // an exception.
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        engine::Debug::Log(entry.path().extension().string());
        if (entry.path().extension() == ".sng") packages_.push_back(entry.path());
    }
}

std::shared_ptr<SongEntry> SngSongEnumerator::Next() {
    if (next_ >= packages_.size()) return nullptr;
    // Each package is loaded only when asked for, so the constructor costs no more than a
    // directory listing.
    auto song = std::make_shared<SongEntry>(packages_[next_++].string());
    song->videoBackground = false;
    engine::Debug::Log("Loaded .sng");
    song->BuildMetadata();
    return song;
}

ISongPlayerAudio& SongPlayerUI::Audio() {
    if (!audio) audio = std::make_shared<PreviewAudioPlayer>();
    return *audio;
}

int SongPlayerUI::MenuVolume() const {
    if (menuVolume) return menuVolume();
    return GameSettings::menuVolume ? GameSettings::menuVolume->CurrentValue() : 50;
}

void SongPlayerUI::Start() {
    SngSongEnumerator songs(songsFolder.empty() ? GameUtils::GetBuiltInSongsFolder() : songsFolder);
    while (auto song = songs.Next()) AddRow(std::move(song));
}

void SongPlayerUI::Update() {
    if (pending_ && !Audio().IsPlaying()) PlayPending();
}

void SongPlayerUI::AddRow(std::shared_ptr<SongEntry> song) {
    // Rows are held by pointer so that pending_ stays valid when the vector grows.
    rows.push_back(std::make_unique<AudioControls>(*this, std::move(song)));
}

void SongPlayerUI::Attach(AudioControls& row) {
    if (Audio().IsPlaying()) Audio().FadeOutAndStop();
    pending_ = &row;
}

// Needs pending_ to be set; Update checks this before calling.
void SongPlayerUI::PlayPending() {
    engine::Debug::Log("Playing Audio");
    const std::shared_ptr<SongEntry>& song = pending_->GetSong();
    if (setCurrentSong) setCurrentSong(song);
    const double length = Audio().LoadSong(*song);
    Audio().SetMusicVolume(MenuVolume());
    engine::Debug::Log("Audio Length: " + std::to_string(length));
    if (length > 0) {
        Audio().Play();
        Audio().SetMusicVolume(MenuVolume());
        Audio().ApplyVolumes(100);
    } else {
        engine::Debug::LogError("ERROR: Song length is 0 ignoring playback request.");
        // Without this, Update would find silence again and reload the same unplayable song every
        // frame.
        pending_ = nullptr;
    }
}

}  // namespace zanvel
