#pragma once
// Decodes WAV, Ogg Vorbis, Ogg Opus and MP3 to interleaved float frames with libsndfile, from a file,
// from memory or from a caller's byte source (through libsndfile's virtual I/O).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "audio/AudioByteSource.h"
#include "audio/AudioTypes.h"

typedef struct sf_private_tag SNDFILE;

namespace engine {

class AudioDecoder {
public:
    struct OpenResult {
        std::unique_ptr<AudioDecoder> decoder;
        AudioError error = AudioError::Ok;
        std::string message;
    };

    static OpenResult OpenFile(const std::filesystem::path& path);
    static OpenResult OpenMemory(std::span<const std::byte> bytes);
    // The source is not owned and must outlive the decoder.
    static OpenResult OpenSource(AudioByteSource& source, const std::string& name);

    ~AudioDecoder();
    AudioDecoder(const AudioDecoder&) = delete;
    AudioDecoder& operator=(const AudioDecoder&) = delete;

    int SampleRate() const { return sampleRate_; }
    int Channels() const { return channels_; }
    // Exact length in frames (MP3 files are counted by decoding them once, as their headers may guess).
    std::int64_t Frames() const { return frames_; }
    std::int64_t Position() const { return position_; }

    // Reads up to `frames` frames; fewer at the end (or when the data turns out to be damaged).
    std::int64_t Read(float* out, std::int64_t frames);
    // Moves to a frame, clamped to 0..Frames().
    void Seek(std::int64_t frame);

private:
    AudioDecoder() = default;
    static OpenResult Open(std::unique_ptr<AudioByteSource> owned, AudioByteSource& source, const std::string& name);

    std::unique_ptr<AudioByteSource> ownedSource_;
    AudioByteSource* source_ = nullptr;
    SNDFILE* file_ = nullptr;
    int sampleRate_ = 0;
    int channels_ = 0;
    std::int64_t frames_ = 0;
    std::int64_t position_ = 0;
};

}  // namespace engine
