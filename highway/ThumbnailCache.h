#pragma once
// Small previews of the custom background images, background videos and highways, made once per file
// and kept as PNG files (at most 128 pixels on the long side) in the thumbnail folder, named after a
// hash of the source path. A worker thread reads each source (a picture, or a video's first picture),
// scales and encodes it and writes the file, so menus never wait for it. An existing preview is never
// rewritten; a source that cannot be read gives a log line and no preview.
//
// A refresh queues its sources and ends with the batch routine, which lets the worker finish the queue
// and stop; nothing runs while no refresh is under way.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/Component.h"
#include "shell/ThumbnailService.h"

namespace zanvel {

class ThumbnailCache final : public engine::Component, public ThumbnailService {
public:
    static constexpr int LongSide = 128;

    struct Size {
        int width = 0;
        int height = 0;
        bool operator==(const Size&) const = default;
    };
    // The preview size of a source: 128 on the long side, the other side in proportion (truncated,
    // at least 1 pixel).
    static Size ThumbnailSize(int width, int height);
    // The 32-bit hash that names a source's preview, over the path exactly as spelt.
    static std::int32_t PathHash(const std::string& path);

    // Where previews live; the game's thumbnail folder unless set (tests use their own).
    std::filesystem::path folder;

    std::filesystem::path GetThumbnailPath(const std::filesystem::path& source) override;
    void StartWorker() override;
    void QueueImageThumbnail(const std::filesystem::path& image) override;
    void QueueVideoThumbnail(const std::filesystem::path& video);
    engine::Routine MakeVideoThumbnails(std::vector<std::filesystem::path> videos,
                                        std::vector<std::filesystem::path> builtInClips) override;
    // The worker finishes what is queued and stops; WaitUntilStopped joins it.
    void FinishQueue();
    bool WorkerRunning() const;
    void WaitUntilStopped();

    // Makes one preview now, on the calling thread; false (with a log line) when the source cannot be read.
    bool MakeThumbnail(const std::filesystem::path& source, bool isVideo);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct Job {
        std::filesystem::path source;
        bool isVideo = false;
    };
    void Worker();
    void Queue(Job job);
    std::filesystem::path Folder();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool running_ = false;   // more work may be queued
    bool finished_ = true;   // the worker has stopped
    bool cancel_ = false;    // stop at once, dropping the queue
    std::thread worker_;
};

}  // namespace zanvel
