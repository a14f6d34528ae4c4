/*
 * Makes PNG previews on a background thread so that the caller does not wait for decoding. Sources
 * enter a queue guarded by one mutex, and the worker takes them out one by one, decodes them at
 * preview size and writes them under a name hashed from the path. A batch runs in a set order:
 * StartWorker, then the queue calls, then FinishQueue, which MakeVideoThumbnails calls itself
 * before it waits. Three flags steer the worker, and they are changed under the mutex: running_
 * keeps it waiting for more, cancel_ stops it early and finished_ reports its end.
 */
#include "highway/ThumbnailCache.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <limits>
#include <vector>

#include "engine/Debug.h"
#include "engine/ThreadName.h"
#include "render/PngWriter.h"
#include "shell/GameUtils.h"
#include "video/VideoReader.h"
#include "vximage/vximage.h"

namespace zanvel {

namespace fs = std::filesystem;

namespace {

// Larger files are not pictures anyone uses as a background; reading them whole would only waste memory.
constexpr std::uintmax_t MaxImageBytes = 256u * 1024 * 1024;

std::optional<engine::Image> DecodeImage(const fs::path& path, std::string& error) {
    // The error_code overload turns a missing or locked file into a log reason instead of an
    // exception, which on the worker thread would end the program.
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec) {
        error = "cannot read the file";
        return std::nullopt;
    }
    if (size > MaxImageBytes) {
        error = "the file is too large";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    // The iterators read straight from the stream buffer and leave the stream's state alone, so
    // the check below catches a file that could not be opened. The size limit above also keeps the
    // byte count within the 32-bit length passed to the decoder.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    if (!in && !in.eof()) {
        error = "cannot read the file";
        return std::nullopt;
    }
    VximageImageInfo info{};
    if (!vximage_load(&info, bytes.data(), static_cast<std::int32_t>(bytes.size()))) {
        error = "not a picture that can be read";
        return std::nullopt;
    }
    const ThumbnailCache::Size size2 = ThumbnailCache::ThumbnailSize(info.width, info.height);
    std::vector<std::uint8_t> scaled(std::size_t(size2.width) * std::size_t(size2.height) * std::size_t(info.channels));
    VximageImageInfo target{size2.width, size2.height, info.layout, info.channels, scaled.data(), static_cast<std::int32_t>(scaled.size()), 0};
    const bool resized = vximage_resize(&info, &target) != 0;
    // The decoded source is released before the result is looked at, so success and failure both
    // pass through here. target stays usable because its pixels live in scaled.
    vximage_destroy(&info);
    if (!resized) {
        error = "the picture cannot be scaled";
        return std::nullopt;
    }
    engine::Image image(size2.width, size2.height);
    vximage_copyto_rgba(&target, image.pixels.data());
    return image;
}

std::optional<engine::Image> DecodeFirstVideoPicture(const fs::path& path, std::string& error) {
    engine::VideoReader reader;
    if (!reader.Open(path)) {
        error = reader.error();
        return std::nullopt;
    }
    const ThumbnailCache::Size size = ThumbnailCache::ThumbnailSize(reader.width(), reader.height());
    // Set before the read, because the frame is returned as it comes and nothing scales it
    // afterwards.
    reader.SetOutputSize(size.width, size.height);
    engine::VideoFrame frame;
    if (!reader.ReadFrame(frame)) {
        error = reader.error().empty() ? "the video has no picture" : reader.error();
        return std::nullopt;
    }
    return std::move(frame.image);
}

}  // namespace

ThumbnailCache::Size ThumbnailCache::ThumbnailSize(int width, int height) {
    // Unknown dimensions give a full square, so callers can size buffers from the result without
    // checking for zero.
    if (width <= 0 || height <= 0) return {LongSide, LongSide};
    const double aspect = static_cast<double>(width) / height;
    // A 1000 x 300 source has an aspect of 3.33 and becomes 128 x 38 (38.4 truncated); 4000 x 10
    // would truncate to 0 and is raised to 1. A square takes the last line and gives 128 x 128.
    if (width > height) return {LongSide, std::max(1, static_cast<int>(LongSide / aspect))};
    return {std::max(1, static_cast<int>(aspect * LongSide)), LongSide};
}

std::int32_t ThumbnailCache::PathHash(const std::string& path) {
    // FNV-1a over the path's bytes: stable across runs and builds, so previews are found again.
    std::uint32_t hash = 2166136261u;
    for (const char c : path) {
        // The cast to an unsigned byte matters where char is signed: a byte above 127 would
        // otherwise be sign-extended and flip the upper 24 bits too.
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    // Values from 2^31 up turn negative (4294967295 becomes -1), so a preview's file name may
    // begin with a minus sign. Changing the type would orphan those files.
    return static_cast<std::int32_t>(hash);
}

void ThumbnailCache::Awake() { ThumbnailService::Install(this); }

void ThumbnailCache::OnDestroy() {
    {
        // The flags change under the mutex, so the worker cannot miss them between testing its
        // condition and going to sleep. A preview already being made is still completed, and the
        // join waits for it.
        std::lock_guard lock(mutex_);
        cancel_ = true;
        running_ = false;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
    // Another cache may have been installed meanwhile, and that one must stay.
    if (ThumbnailService::Current() == this) ThumbnailService::Install(nullptr);
}

fs::path ThumbnailCache::Folder() { return folder.empty() ? fs::path(GameUtils::GetThumbnailCacheFolder()) : folder; }

fs::path ThumbnailCache::GetThumbnailPath(const fs::path& source) {
    return Folder() / (std::to_string(PathHash(source.string())) + ".png");
}

// Starts no thread; it opens a batch, so that an empty queue makes the worker wait for more
// instead of ending.
void ThumbnailCache::StartWorker() {
    std::lock_guard lock(mutex_);
    running_ = true;
    cancel_ = false;
}

void ThumbnailCache::Queue(Job job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        // The thread starts with the first piece of work, so a refresh with nothing to make starts none.
        if (finished_) {
            // finished_ is the last thing the worker sets under the mutex, so seeing it true while
            // holding the lock means the old thread needs the lock no more. Joining here therefore
            // cannot deadlock, and it is required before worker_ is assigned a new thread.
            if (worker_.joinable()) worker_.join();
            finished_ = false;
            worker_ = std::thread([this] { Worker(); });
        }
    }
    wake_.notify_one();
}

void ThumbnailCache::QueueImageThumbnail(const fs::path& image) { Queue({image, false}); }
void ThumbnailCache::QueueVideoThumbnail(const fs::path& video) { Queue({video, true}); }

void ThumbnailCache::FinishQueue() {
    {
        std::lock_guard lock(mutex_);
        running_ = false;
    }
    // A worker asleep on an empty queue has to wake up to see that the batch is over.
    wake_.notify_all();
}

bool ThumbnailCache::WorkerRunning() const {
    std::lock_guard lock(mutex_);
    return !finished_;
}

// Blocks the caller. Call FinishQueue first, or the worker goes on waiting for jobs and the join
// does not return.
void ThumbnailCache::WaitUntilStopped() {
    if (worker_.joinable()) worker_.join();
}

// The lists are taken by value because the coroutine outlives the call that started it.
engine::Routine ThumbnailCache::MakeVideoThumbnails(std::vector<fs::path> videos, std::vector<fs::path> builtInClips) {
    engine::Debug::Log("Starting video thumbs");
    for (const auto* list : {&videos, &builtInClips})
        for (const fs::path& video : *list)
            if (!fs::exists(GetThumbnailPath(video))) QueueVideoThumbnail(video);
    FinishQueue();
    while (WorkerRunning()) co_await engine::NextFrame{};
    // The worker has already reported its end, so this join is brief and leaves no finished thread
    // behind.
    WaitUntilStopped();
}

// An existing preview counts as success without the source being opened. A failed write gives
// false as well.
bool ThumbnailCache::MakeThumbnail(const fs::path& source, bool isVideo) {
    const fs::path target = GetThumbnailPath(source);
    std::error_code ec;
    if (fs::exists(target, ec)) return true;
    std::string error;
    const std::optional<engine::Image> picture = isVideo ? DecodeFirstVideoPicture(source, error) : DecodeImage(source, error);
    if (!picture) {
        engine::Debug::LogWarning("No thumbnail for " + source.string() + ": " + error);
        return false;
    }
    try {
        fs::create_directories(target.parent_path(), ec);
        // Checked again just before writing: a preview already there is never replaced.
        if (!fs::exists(target, ec)) engine::WritePng(target, *picture);
    } catch (const std::exception& e) {
        engine::Debug::LogWarning("Thumbnail " + target.string() + " cannot be written: " + e.what());
        return false;
    }
    return true;
}

void ThumbnailCache::Worker() {
    engine::SetCurrentThreadName("Thumbnails");
    std::unique_lock lock(mutex_);
    while (true) {
        // The wait releases the mutex while asleep and holds it again on return. With running_
        // false, jobs still queued are worked off before the loop ends.
        wake_.wait(lock, [&] { return cancel_ || !jobs_.empty() || !running_; });
        if (cancel_ || (jobs_.empty() && !running_)) break;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // Decoding runs unlocked, so Queue and WorkerRunning do not stall the menus meanwhile.
        lock.unlock();
        MakeThumbnail(job.source, job.isVideo);
        lock.lock();
    }
    jobs_.clear();
    finished_ = true;
}

}  // namespace zanvel
