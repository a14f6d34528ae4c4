#include "video/VideoPlayer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/Debug.h"
#include "engine/ThreadName.h"

namespace engine {

namespace {

// A play time this far from the pictures ready is reached by seeking rather than decoding forward.
constexpr double SeekAhead = 1.0;
// Picture times are read from the file's time base; this absorbs their rounding.
constexpr double TimeTolerance = 1e-6;

}  // namespace

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() { Close(); }

bool VideoPlayer::Open(const std::filesystem::path& path, bool loop) {
    Close();
    path_ = path;
    auto reader = std::make_unique<VideoReader>();
    if (!reader->Open(path)) {
        Debug::LogWarning("Video " + path.string() + " cannot be played: " + reader->error());
        return false;
    }
    // Scaled down to fit the box, never up; even sizes suit the converter.
    const double scale = std::min({1.0, double(MaxWidth) / reader->width(), double(MaxHeight) / reader->height()});
    const int width = std::max(2, static_cast<int>(reader->width() * scale) & ~1);
    const int height = std::max(2, static_cast<int>(reader->height() * scale) & ~1);
    reader->SetOutputSize(width, height);
    duration_ = reader->duration();
    interval_ = reader->frameInterval();
    loop_ = loop;
    reader_ = std::move(reader);
    prepared_ = true;
    stop_ = false;
    worker_ = std::thread([this] { Worker(); });
    return true;
}

void VideoPlayer::Close() {
    StopWorker();
    reader_.reset();
    queue_.clear();
    prepared_ = playing_ = ended_ = false;
    endOfFile_ = failed_ = seekPending_ = seeking_ = false;
    time_ = 0;
    shownTime_ = -1;
    duration_ = 0;
    texture_.reset();
}

void VideoPlayer::StopWorker() {
    if (!worker_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void VideoPlayer::SetTime(double seconds) {
    time_ = std::isfinite(seconds) ? seconds : 0;
    if (!loop_ && duration_ > 0 && time_ < duration_) ended_ = false;
}

void VideoPlayer::Update() {
    if (!prepared_) return;
    const double target = std::max(0.0, time_);
    std::optional<Queued> due;
    bool finished = false;
    {
        std::lock_guard lock(mutex_);
        // The latest picture whose time has come (the one showing at the play time); later ones wait.
        while (!queue_.empty() && queue_.front().time <= target + TimeTolerance) {
            due = std::move(queue_.front());
            queue_.pop_front();
        }
        const double latest = due ? due->time : shownTime_;
        const bool wentBack = !due && latest > target + interval_;
        // Far behind with nothing ready: decoding forward would take longer than seeking.
        const bool fellBehind = queue_.empty() && !endOfFile_ && latest < target - SeekAhead;
        const bool seekAgain = seeking_ && std::abs(seekTarget_ - target) > SeekAhead;
        if (!failed_ && (seekAgain || (!seeking_ && (wentBack || fellBehind)))) {
            queue_.clear();
            seekPending_ = seeking_ = true;
            seekTarget_ = target;
            endOfFile_ = false;
        }
        finished = failed_ || (!loop_ && endOfFile_ && queue_.empty() && !seeking_);
    }
    wake_.notify_one();
    if (due) {
        if (!texture_ || texture_->width() != due->image.width || texture_->height() != due->image.height) {
            texture_ = std::make_shared<Texture>(due->image, false, false);
            texture_->wrapMode = TextureWrapMode::Repeat;
        } else {
            texture_->SetPixels(due->image);
        }
        texture_->Apply(false);
        shownTime_ = due->time;
    }
    if (finished && !ended_) {
        ended_ = true;
        playing_ = false;
    }
}

void VideoPlayer::Worker() {
    SetCurrentThreadName("Video");
    double lapOffset = 0;   // play time of the current lap's start
    double lapLength = duration_;
    double lastEnd = 0;     // end of the last picture of this lap, in video time
    bool anyPicture = false;
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [&] { return stop_ || seekPending_ || (!endOfFile_ && !failed_ && queue_.size() < Capacity); });
        if (stop_) return;
        if (seekPending_) {
            seekPending_ = false;
            double target = seekTarget_;
            lapOffset = 0;
            if (loop_ && lapLength > 0) {
                lapOffset = std::floor(target / lapLength) * lapLength;
                target -= lapOffset;
            }
            lock.unlock();
            const bool ok = reader_->Seek(target);
            lock.lock();
            if (!ok) failed_ = true;
            continue;
        }
        lock.unlock();
        VideoFrame frame;
        const bool got = reader_->ReadFrame(frame);
        const bool broken = !got && !reader_->isOpen();
        bool rewound = false;
        if (!got && !broken && loop_ && anyPicture) {
            // The end of a lap: the next lap starts where this one's last picture ends.
            lapLength = std::max(lastEnd, interval_);
            lapOffset += lapLength;
            rewound = reader_->Seek(0);
        }
        lock.lock();
        if (seekPending_ || stop_) continue;  // the picture belongs to the time before the seek
        if (got) {
            anyPicture = true;
            lastEnd = frame.time + interval_;
            queue_.push_back({std::move(frame.image), frame.time + lapOffset});
            seeking_ = false;
        } else if (broken) {
            Debug::LogWarning("Video " + path_.string() + " stopped: " + reader_->error());
            failed_ = true;
            seeking_ = false;
        } else if (!rewound) {
            endOfFile_ = true;
            seeking_ = false;
        }
    }
}

}  // namespace engine
