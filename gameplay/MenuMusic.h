#pragma once
// Whole songs of the library, picked at random, played while the player is in the menus, with a
// now-playing panel naming the song, its artist and year beside its album art. The music goes through
// the audio manager, so a song select preview replaces it; whenever nothing plays while the component
// is active, the next song is picked. No new song starts while a song scan runs or while the window is in the background (when
// the settings pause the game there).
#include <functional>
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

    // After this many picks in a row that had nothing to play, the music waits before the next pick,
    // so a library without playable audio is not read again every frame.
    static constexpr int FailedPicksBeforePause = 10;
    static constexpr double FailedPickPause = 5.0;  // seconds of real time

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
    // False when the picked song had nothing to play.
    bool StartRandomSong();
    // Loads the song's stems, without tempo processing and without the crowd; false when it cannot be opened.
    bool LoadSong(const std::shared_ptr<SongEntry>& song);
    std::shared_ptr<engine::Texture> AlbumArtOf(const SongEntry& song) const;
    engine::Routine ShowNextFrame();

    static inline MenuMusic* instance = nullptr;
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
