#pragma once
// Reads the pictures of a video file (or of video bytes in memory) one after the other as RGBA images,
// with their times, and seeks. Only the video stream is read; sound in the file is never decoded.
//
// Only local containers are accepted (no playlists or other files a container could point to), and
// pictures larger than MaxSide on a side are refused, so a crafted file cannot make the reader open
// other files or allocate without bound. A file that cannot be read ends the reading with error() set.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "render/Image.h"

namespace engine {

struct VideoFrame {
    Image image;
    double time = 0;  // seconds from the start of the video
};

class VideoReader {
public:
    static constexpr int MaxSide = 8192;

    VideoReader();
    ~VideoReader();
    VideoReader(const VideoReader&) = delete;
    VideoReader& operator=(const VideoReader&) = delete;

    bool Open(const std::filesystem::path& path);
    // The bytes must outlive the reader.
    bool OpenMemory(std::span<const std::uint8_t> bytes);

    bool isOpen() const;
    int width() const;
    int height() const;
    // Seconds; 0 when the file does not say.
    double duration() const;
    // Seconds per picture (1/30 when the file does not say).
    double frameInterval() const;
    const std::string& error() const { return error_; }

    // Pictures come out at this size (scaled); the video's own size until set.
    void SetOutputSize(int width, int height);
    // The next picture; false at the end of the video or on an error (error() then says which).
    bool ReadFrame(VideoFrame& frame);
    // The next picture read is the one showing at `seconds` (clamped to the start).
    bool Seek(double seconds);

private:
    struct State;
    bool Start();
    double FrameTime() const;
    bool Convert(VideoFrame& frame, double time);
    bool Fail(std::string message);

    std::unique_ptr<State> state_;
    std::string error_;
};

}  // namespace engine
