#pragma once
// Plays a video file into a texture. A worker thread decodes a few pictures ahead of the play time;
// the owner sets or advances the play time each frame and calls Update on the main thread, which
// uploads the picture due at that time. While paused, or while the pictures ahead are ready, the
// worker sleeps, so a paused video costs nothing.
//
// A looping video wraps its play time at its end; a video that does not loop ends there. A file that
// cannot be opened or read ends the video with a log line; it never stops the game.
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

#include "render/Texture.h"
#include "video/VideoReader.h"

namespace engine {

class VideoPlayer {
public:
    // Pictures are scaled down to fit in this box (keeping their shape).
    static constexpr int MaxWidth = 1280;
    static constexpr int MaxHeight = 720;

    VideoPlayer();
    ~VideoPlayer();
    VideoPlayer(const VideoPlayer&) = delete;
    VideoPlayer& operator=(const VideoPlayer&) = delete;

    // Opens the file and starts its worker; false (with a log line) when it cannot be played.
    bool Open(const std::filesystem::path& path, bool loop);
    void Close();

    bool prepared() const { return prepared_; }
    bool looping() const { return loop_; }
    bool isPlaying() const { return playing_; }
    bool isPaused() const { return prepared_ && !playing_; }
    // A video that does not loop has shown its last picture (or failed while playing).
    bool ended() const { return ended_; }
    double duration() const { return duration_; }
    const std::filesystem::path& path() const { return path_; }

    void Play() { playing_ = prepared_ && !ended_; }
    void Pause() { playing_ = false; }
    // The play time in seconds; it goes where it is set, and the pictures follow.
    void SetTime(double seconds);
    void Advance(double seconds) { SetTime(time_ + seconds); }
    double time() const { return time_; }

    // Main thread: uploads the picture due at the play time when it changed.
    void Update();
    // The texture of the video's size once the first picture shows; none before.
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    // The time of the picture in the texture; negative before the first.
    double shownTime() const { return shownTime_; }

private:
    struct Queued {
        Image image;
        double time = 0;  // on the play time's scale (laps of a looping video included)
    };
    static constexpr std::size_t Capacity = 4;

    void Worker();
    void StopWorker();

    std::filesystem::path path_;
    bool loop_ = false;
    bool prepared_ = false;
    bool playing_ = false;
    bool ended_ = false;
    double duration_ = 0;
    double interval_ = 1.0 / 30;
    double time_ = 0;
    double shownTime_ = -1;
    std::shared_ptr<Texture> texture_;

    // Shared with the worker under mutex_.
    std::unique_ptr<VideoReader> reader_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Queued> queue_;
    bool stop_ = false;
    bool seekPending_ = false;  // for the worker to take
    bool seeking_ = false;      // until the first picture (or the end) after the seek arrives
    double seekTarget_ = 0;
    bool endOfFile_ = false;
    bool failed_ = false;
    std::thread worker_;
};

}  // namespace engine
