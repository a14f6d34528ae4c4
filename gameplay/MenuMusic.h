#pragma once
// Whole songs of the library, picked at random, played while the player is in the menus, with a
// now-playing panel naming the song, its artist and year beside its album art. The music goes through
// the audio manager, so a song select preview replaces it; whenever nothing plays while the component
// is active, the next song is picked. No new song starts while a song scan runs or while the window is in the background (when
// the settings pause the game there).
#include <functional>
#include <map>
#include <memory>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace engine {
class Texture;
}  // namespace engine
namespace engine::ui {
class Slider;
}  // namespace engine::ui

namespace zanvel {

class SongEntry;
class SongPackage;
struct SongAudioFiles;

class MenuMusic : public engine::Component {
public:
    // Scene values; weak, as the panel may go before the music when the scene ends.
    engine::Ref<engine::GameObject> nowPlaying;
    engine::Ref<engine::ui::RawImage> albumArt;
    engine::Ref<engine::ui::Text> nameText;
    engine::Ref<engine::ui::Text> artistText;
    engine::Ref<engine::ui::Text> yearText;
    std::shared_ptr<engine::Texture> defaultAlbumArt;
    // Whether a song scan runs; the scene's scan unless set.
    std::function<bool()> scanRunning;
    // Starts the music each time the component is enabled, unless the game returns to song select.
    bool playOnEnable = false;

    bool active = false;

    // How often the music looks again for a song to play once every song of the library was found
    // to have nothing to play (seconds of real time); a new scan brings new songs.
    static constexpr double NoPlayableSongRecheck = 2.0;
    // The least time from the start of one song to the start of the next (seconds of real time); a
    // song that had nothing to play is followed by the next pick at once.
    static constexpr double MinimumSongInterval = 1.0;

    // The menu scene's music, if one is loaded.
    static MenuMusic* Instance() { return instance; }
    // The menu music volume through the volume curve, in percent.
    static int EffectiveVolume();

    void Play();
    // With unload the song is freed at once; otherwise it fades out and stops.
    void Stop(bool unload);
    void ShowNowPlaying();

protected:
    void Awake() override;
    void OnEnable() override;
    // The routine ends with the object; the song that plays plays on.
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine MusicRoutine();
    bool MayStartSong() const;
    // A random song of the library, leaving out those found to have nothing to play; none when no
    // other song is left.
    std::shared_ptr<SongEntry> PickSong() const;
    // False when the song had nothing to play; it is not picked again.
    bool StartSong(const std::shared_ptr<SongEntry>& song);
    // Loads the song's stems, without tempo processing and without the crowd; false when it cannot be opened.
    bool LoadSong(const std::shared_ptr<SongEntry>& song);
    std::shared_ptr<engine::Texture> AlbumArtOf(const SongEntry& song) const;
    engine::Routine ShowNextFrame();

    static inline MenuMusic* instance = nullptr;
    // Songs of the library that had nothing to play, for the whole run: each is loaded once. The
    // entries of a new scan are new songs, so they are tried again.
    static inline std::map<const SongEntry*, std::weak_ptr<SongEntry>> silentSongs;
    static bool IsSilent(const SongEntry* song);
    static void MarkSilent(const std::shared_ptr<SongEntry>& song);
    engine::RoutineHandle routine_;
    std::shared_ptr<SongPackage> package_;  // the playing package song's, open while it plays
    std::shared_ptr<engine::Texture> shownArt_;
    bool focused_ = true;
};

// The position of the playing song, as a slider.
class MenuMusicProgress : public engine::Component {
public:
    engine::ui::Slider* progressSlider = nullptr;

protected:
    void Update() override;
};

}  // namespace zanvel
