#pragma once
// A menu song player: lists the .sng packages of the built-in songs folder, one row each, and
// plays the chosen one through the audio manager. Choosing a row while a song plays fades that
// song out; the chosen one starts on the first frame after playback has stopped, and starts again
// whenever playback stops while no other row was chosen.
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "Song/ISongPlayerAudio.h"
#include "engine/Component.h"

namespace zanvel {

class SongEntry;
class SongPlayerUI;

// One row of the player: the song's name and its play button.
class AudioControls {
public:
    AudioControls(SongPlayerUI& owner, std::shared_ptr<SongEntry> song);

    void PlayClicked();
    const std::shared_ptr<SongEntry>& GetSong() const { return song_; }
    const std::string& songNameText() const { return songNameText_; }

private:
    SongPlayerUI& owner_;
    std::shared_ptr<SongEntry> song_;
    std::string songNameText_;
};

// Yields the .sng packages directly inside a folder (the extension compared exactly), each with
// its metadata built; nothing for a folder that does not exist.
class SngSongEnumerator {
public:
    explicit SngSongEnumerator(const std::filesystem::path& folder);
    // Null after the last package.
    std::shared_ptr<SongEntry> Next();

private:
    std::vector<std::filesystem::path> packages_;
    std::size_t next_ = 0;
};

class SongPlayerUI : public engine::Component {
public:
    // The audio manager by default plays through the audio layer; the built-in songs folder is
    // the streaming-assets "songs" folder; the music volume is the setting "menu_volume".
    std::shared_ptr<ISongPlayerAudio> audio;
    std::filesystem::path songsFolder;
    std::function<int()> menuVolume;
    // The game state's current song becomes the one played.
    std::function<void(const std::shared_ptr<SongEntry>&)> setCurrentSong;

    std::vector<std::unique_ptr<AudioControls>> rows;

    void Start() override;
    void Update() override;

    void AddRow(std::shared_ptr<SongEntry> song);
    void Attach(AudioControls& row);
    void PlayPending();
    AudioControls* GetPending() const { return pending_; }

private:
    ISongPlayerAudio& Audio();
    int MenuVolume() const;

    AudioControls* pending_ = nullptr;
};

}  // namespace zanvel
