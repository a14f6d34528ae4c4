/*
 * Plays random library songs behind the menu and shows a panel for the current one. Play starts
 * MusicRoutine, which watches the audio manager and, when nothing plays or a song has ended,
 * passes a song from PickSong to StartSong. Songs that cannot be played are remembered in
 * silentSongs and passed over. The flag `active` marks the routine as running and gates the panel,
 * currentMenuSong on the audio manager names the song shown, and package_ keeps a package open
 * while its stems are in use.
 */
#include "gameplay/MenuMusic.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <vector>

#include "Song/SongEntry.h"
#include "Song/SongLibrary.h"
#include "Song/SongPackage.h"
#include "Song/SongScan.h"
#include "audio/AudioSystem.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "gameplay/BassAudioManager.h"
#include "gameplay/SongAudioFiles.h"
#include "render/Texture.h"
#include "shell/GameSettings.h"
#include "shell/GlobalVariables.h"
#include "ui/Image.h"
#include "ui/Selectable.h"
#include "ui/Text.h"

namespace zanvel {

namespace {

std::string TextOf(const SongMetadataValue* value) { return value ? value->text : std::string(); }

// Turns the picker's raw pointer into a shared owner by finding it in the library; a song that is
// not listed there gives null.
std::shared_ptr<SongEntry> SharedEntry(const SongEntry* picked) {
    if (!picked) return nullptr;
    const auto& songs = SongLibrary::Songs;
    const auto found = std::find_if(songs.begin(), songs.end(), [picked](const SongPtr& song) { return song.get() == picked; });
    return found == songs.end() ? nullptr : *found;
}

}  // namespace

// A missing setting counts as volume 0, which keeps Play from starting.
int MenuMusic::EffectiveVolume() { return GameSettings::menuVolume ? GameSettings::menuVolume->GetCurrentVolume() : 0; }

void MenuMusic::Awake() {
    if (!instance) instance = this;
    // Filled in only when empty, so a check assigned earlier stays in force.
    if (!scanRunning) {
        scanRunning = [] {
            auto* scan = engine::Object::FindObjectOfType<SongScan>();
            return scan && scan->IsRunning();
        };
    }
}

void MenuMusic::OnDestroy() {
    if (instance == this) instance = nullptr;
    // The audio manager reads a package song's stems out of the package: the song goes before it.
    BassAudioManager* audio = BassAudioManager::Instance();
    if (package_ && audio && audio->currentMenuSong) audio->Unload();
    package_.reset();
}

void MenuMusic::OnEnable() {
    BassAudioManager* audio = BassAudioManager::Instance();
    if (EffectiveVolume() > 0 && !SongLibrary::Songs.empty() && audio && !audio->currentMenuSong) {
        // The panel describes the song that now plays; it is filled once the song is known.
        if (auto song = PickSong()) audio->currentMenuSong = song;
        // The panel stays hidden unless `active` is set, which Play does further down, so showing
        // it waits a frame.
        StartRoutine(ShowNextFrame());
    }
    if (playOnEnable && !(GlobalVariables::instance && GlobalVariables::instance->returnToSongSelect)) Play();
}

void MenuMusic::OnDisable() {
    // Only the picking of songs ends here; the audio is left as it is, and ending that is the work
    // of Stop.
    StopRoutine(routine_);
    routine_ = {};
    active = false;
    if (nowPlaying) nowPlaying->SetActive(false);
}

engine::Routine MenuMusic::ShowNextFrame() {
    co_await engine::NextFrame{};
    ShowNowPlaying();
}

void MenuMusic::Play() {
    if (active || EffectiveVolume() <= 0 || !isActiveAndEnabled()) return;
    // Set before the routine starts, since the routine itself clears the flag when the library is
    // empty.
    active = true;
    routine_ = StartRoutine(MusicRoutine());
}

void MenuMusic::Stop(bool unload) {
    if (BassAudioManager* audio = BassAudioManager::Instance()) {
        if (unload) {
            audio->Unload();
        } else {
            audio->FadeOutAndStop();
        }
        // With no current song, the next OnEnable is free to pick a new one.
        audio->currentMenuSong.reset();
    }
    StopRoutine(routine_);
    routine_ = {};
    active = false;
    // `active` is already false, so this hides the panel.
    ShowNowPlaying();
}

// Holds back new songs only: one already playing goes on during a scan.
bool MenuMusic::MayStartSong() const {
    const bool pauseWhenAway = GameSettings::pauseOnFocusLost && GameSettings::pauseOnFocusLost->GetBoolValue();
    return (engine::Application::isFocused() || !pauseWhenAway) && isActiveAndEnabled() && !(scanRunning && scanRunning());
}

engine::Routine MenuMusic::MusicRoutine() {
    if (SongLibrary::Songs.empty()) {
        // Nothing to play until a scan fills the library; its end starts the music again.
        active = false;
        co_return;
    }
    while (true) {
        BassAudioManager* audio = BassAudioManager::Instance();
        if (audio && MayStartSong()) {
            const double position = audio->Position();
            // A song that has played out stops its output (its last reported place can fall a frame
            // short of its length).
            const bool ended = engine::AudioSystem::IsActive(audio->Mixer()) == engine::ChannelActivity::Stopped;
            if (!audio->IsPlaying() || ended || position < 0 || position >= audio->SongLength()) {
                const std::shared_ptr<SongEntry> song = PickSong();
                if (!song) {
                    // Every song is marked silent or none was picked, so the library is looked at
                    // again after a pause instead of each frame.
                    co_await engine::WaitForSecondsRealtime{NoPlayableSongRecheck};
                    continue;
                }
                // On failure the loop falls through to the one-frame wait; the song is marked
                // silent by then, so the next pick passes over it.
                if (StartSong(song)) {
                    // A song shorter than the interval (or than its own load) has the next one wait,
                    // so the menu never loads song after song frame by frame.
                    co_await engine::WaitForSecondsRealtime{MinimumSongInterval};
                    continue;
                }
            }
        }
        co_await engine::NextFrame{};
    }
}

bool MenuMusic::IsSilent(const SongEntry* song) {
    const auto found = silentSongs.find(song);
    // The map is keyed by address, and a new song may be given the address of a freed one. An
    // expired weak pointer exposes such a stale entry, so the new song is not taken for silent.
    return found != silentSongs.end() && !found->second.expired();
}

void MenuMusic::MarkSilent(const std::shared_ptr<SongEntry>& song) {
    // Entries of songs that no longer exist are swept out here, so the map does not keep
    // collecting them.
    std::erase_if(silentSongs, [](const auto& entry) { return entry.second.expired(); });
    silentSongs[song.get()] = song;
}

std::shared_ptr<SongEntry> MenuMusic::PickSong() const {
    SongEntry* picked = SongLibrary::PickRandomSong(false);
    if (!picked) return nullptr;
    // The library's own pick stands unless it is silent. Only then is a list of the others built:
    // with 5 songs, 2 of them silent, the draw is among 3.
    if (!IsSilent(picked)) return SharedEntry(picked);
    std::vector<SongPtr> playable;
    for (const SongPtr& song : SongLibrary::Songs) {
        if (!IsSilent(song.get())) playable.push_back(song);
    }
    if (playable.empty()) return nullptr;
    return playable[static_cast<size_t>(SongLibrary::Random.Range(0, static_cast<std::int32_t>(playable.size())))];
}

bool MenuMusic::StartSong(const std::shared_ptr<SongEntry>& song) {
    BassAudioManager* audio = BassAudioManager::Instance();
    // LoadSong reports its own errors and unloads after them, so only the mark is left to do here.
    if (!LoadSong(song)) {
        MarkSilent(song);
        return false;
    }
    audio->SetMusicVolume(EffectiveVolume());
    // A song none of whose stems loaded has no length; the next frame picks another.
    if (audio->SongLength() <= 0) {
        MarkSilent(song);
        return false;
    }
    audio->Play(true);
    audio->SetMusicVolume(EffectiveVolume());
    audio->ApplyVolumes(100);
    // Must come before ShowNowPlaying, which reads the song from the audio manager.
    audio->currentMenuSong = song;
    ShowNowPlaying();
    return true;
}

bool MenuMusic::LoadSong(const std::shared_ptr<SongEntry>& song) {
    BassAudioManager* audio = BassAudioManager::Instance();
    SongAudioFiles files{.folder = song->folderPath, .isPackage = song->isEnc, .packageSources = {}, .previewStart = song->previewStart, .package = {}};
    try {
        std::shared_ptr<SongPackage> package;
        if (song->isEnc) {
            package = std::make_shared<SongPackage>(song->folderPath);
            // These are raw pointers into the package, so it has to outlive the load; `files` and
            // then package_ hold it.
            for (const auto& entry : package->entries) files.packageSources.push_back(entry.get());
            files.package = package;
        }
        audio->LoadSong(files, false, ChartInstrument::Crowd, ChartInstrument::None);
        // The stems of the previous package song are gone with the load; its package may close now.
        package_ = std::move(package);
        return true;
    } catch (const std::exception& error) {
        engine::Debug::LogWarning("Menu music cannot play " + song->folderPath + ": " + error.what());
        // Unload comes first, because stems still loaded may be read from the package that the
        // next line releases.
        audio->Unload();
        package_.reset();
        return false;
    }
}

std::shared_ptr<engine::Texture> MenuMusic::AlbumArtOf(const SongEntry& song) const {
    try {
        if (song.isEnc) {
            const SongPackage* package = package_ ? package_.get() : nullptr;
            std::unique_ptr<SongPackage> opened;
            // `opened` owns a package made for this call alone; it closes on return, after the
            // picture has been loaded.
            if (!package) package = (opened = std::make_unique<SongPackage>(song.folderPath)).get();
            if (package->HasFile(PackageImageKind::ALBUM_ART)) {
                if (auto texture = package->LoadTexture(PackageImageKind::ALBUM_ART)) return std::shared_ptr<engine::Texture>(std::move(texture));
            }
            return nullptr;
        }
        return GlobalVariables::LoadFirstImage(song.folderPath, {"album.png", "album.jpg", "album.jpeg"});
    } catch (const std::exception& error) {
        engine::Debug::LogWarning("No album art for " + song.folderPath + ": " + error.what());
        return nullptr;
    }
}

void MenuMusic::ShowNowPlaying() {
    BassAudioManager* audio = BassAudioManager::Instance();
    const std::shared_ptr<SongEntry> song = audio ? audio->currentMenuSong : nullptr;
    if (!song || song->folderPath.empty() || !active) {
        if (nowPlaying) nowPlaying->SetActive(false);
        return;
    }
    if (nameText) nameText->text = TextOf(song->Name());
    if (artistText) artistText->text = TextOf(song->Artist());
    if (yearText) yearText->text = TextOf(song->Year());
    // The image widget gets only a raw pointer, so this member keeps the texture alive while it is
    // shown.
    shownArt_ = AlbumArtOf(*song);
    if (!shownArt_) shownArt_ = defaultAlbumArt;
    if (albumArt) {
        albumArt->texture = shownArt_.get();
        albumArt->SetEnabled(shownArt_ != nullptr);
    }
    if (nowPlaying) nowPlaying->SetActive(true);
}

void MenuMusic::Update() {
    // Leaving the window pauses the music and coming back resumes it where it was, when the settings
    // pause the game in the background.
    const bool focused = engine::Application::isFocused();
    // Only a change of focus goes further, so pausing and resuming happen once per switch.
    if (focused == focused_) return;
    focused_ = focused;
    if (!active || !GameSettings::pauseOnFocusLost || !GameSettings::pauseOnFocusLost->GetBoolValue()) return;
    BassAudioManager* audio = BassAudioManager::Instance();
    if (!audio) return;
    if (focused) {
        audio->Play(false);
    } else {
        audio->Pause();
    }
}

void MenuMusicProgress::Update() {
    BassAudioManager* audio = BassAudioManager::Instance();
    // The length test also guards the division below.
    if (!progressSlider || !audio || !audio->IsPlaying() || audio->SongLength() <= 0) return;
    // At 45 s into a 180 s song the slider stands at 0.25.
    progressSlider->SetValue(static_cast<float>(audio->Position() / audio->SongLength()));
}

}  // namespace zanvel
