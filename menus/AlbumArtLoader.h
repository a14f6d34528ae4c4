#pragma once
// Album art of song select: one 512 x 512 texture, created once and reused, filled from a CPU
// buffer that a background thread decodes into. The decode's job owns its pixel buffer jointly with
// the loader, so a decode that outlives the screen writes into memory that still exists; the state
// is atomic, and a new decode starts only once the previous one has finished, so the buffer has one
// writer at a time. Results for a song that is no longer current are dropped.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace engine {
class Texture;
}

namespace zanvel {

class SongEntry;

enum class AlbumArtLoadState : int { Loading = 0, Loaded = 1, Error = 2 };

struct AlbumArtJob {
    static constexpr int Size = 512;

    std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(std::size_t{Size} * Size * 4);
    std::filesystem::path file;   // the album file, or the package
    bool package = false;
    std::atomic<AlbumArtLoadState> state{AlbumArtLoadState::Loading};
    std::atomic<bool> finished{false};
};

class AlbumArtLoader {
public:
    // What the album image shows.
    enum class Shown { Nothing, Default, Loading, Art };

    AlbumArtLoader();
    ~AlbumArtLoader();

    // The details now show this song.
    void Request(std::shared_ptr<SongEntry> song);
    // Polls the decode; the main thread's per-frame step.
    void Update();

    Shown shown() const { return shown_; }
    engine::Texture* texture() const { return texture_.get(); }

    // "album.png", "album.jpg" or "album.jpeg" of the folder, the first that exists.
    static std::optional<std::filesystem::path> FindAlbumFile(const std::filesystem::path& folder);

private:
    void StartDecode();

    std::shared_ptr<SongEntry> wanted_;     // the song the details show
    std::shared_ptr<SongEntry> decoding_;   // the song of the running job
    std::shared_ptr<AlbumArtJob> job_;
    // The decoding thread of job_; joined before the next job and with the loader, so no decoder
    // outlives the screen that asked for it.
    std::jthread decoder_;
    bool pending_ = false;                  // wanted_ waits for the running decode to finish
    std::unique_ptr<engine::Texture> texture_;
    Shown shown_ = Shown::Nothing;
};

}  // namespace zanvel
