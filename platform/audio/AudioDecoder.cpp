/*
 * Opens encoded audio through libsndfile's virtual I/O, with memory, files and a caller's own
 * source all reduced to one byte source interface. The three Open functions meet in Open, which
 * checks the data, settles the exact length and hands the file handle and any owned source to the
 * decoder. From then on position_ must match libsndfile's own place, since Read and Seek work out
 * their limits from it.
 */
#include "audio/AudioDecoder.h"

#include <sndfile.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace engine {

namespace {

// Views the caller's bytes without copying them, so they must outlive the decoder.
class MemorySource final : public AudioByteSource {
public:
    explicit MemorySource(std::span<const std::byte> bytes) : bytes_(bytes) {}
    std::int64_t Length() override { return static_cast<std::int64_t>(bytes_.size()); }
    std::int64_t Read(void* buffer, std::int64_t count) override {
        const auto left = Length() - position_;
        const auto n = count < left ? count : left;
        // A negative count or a position at the end both land here, before memcpy could get a bad
        // size.
        if (n <= 0) return 0;
        std::memcpy(buffer, bytes_.data() + position_, static_cast<size_t>(n));
        position_ += n;
        return n;
    }
    bool Seek(std::int64_t offset) override {
        if (offset < 0 || offset > Length()) return false;
        position_ = offset;
        return true;
    }
    std::int64_t Tell() override { return position_; }

private:
    std::span<const std::byte> bytes_;
    std::int64_t position_ = 0;
};

// Takes over the open FILE and closes it on destruction.
class FileSource final : public AudioByteSource {
public:
    explicit FileSource(std::FILE* file) : file_(file) {
        std::fseek(file_, 0, SEEK_END);
        // If ftell fails the length becomes -1, which Open turns down together with empty data.
        length_ = std::ftell(file_);
        std::fseek(file_, 0, SEEK_SET);
    }
    ~FileSource() override { std::fclose(file_); }
    std::int64_t Length() override { return length_; }
    std::int64_t Read(void* buffer, std::int64_t count) override {
        return static_cast<std::int64_t>(std::fread(buffer, 1, static_cast<size_t>(count), file_));
    }
    bool Seek(std::int64_t offset) override {
        if (offset < 0 || offset > length_) return false;
        return std::fseek(file_, static_cast<long>(offset), SEEK_SET) == 0;
    }
    std::int64_t Tell() override { return std::ftell(file_); }

private:
    std::FILE* file_;
    std::int64_t length_ = 0;
};

AudioByteSource& SourceOf(void* user) { return *static_cast<AudioByteSource*>(user); }

sf_count_t VirtualLength(void* user) { return SourceOf(user).Length(); }
// Turns the three whence modes into the absolute offset that Seek takes: -128 from the end of 1000
// bytes becomes 872. A refused move gives -1 and leaves the place as it was.
sf_count_t VirtualSeek(sf_count_t offset, int whence, void* user) {
    auto& source = SourceOf(user);
    sf_count_t target = offset;
    if (whence == SEEK_CUR) target += source.Tell();
    if (whence == SEEK_END) target += source.Length();
    return source.Seek(target) ? target : -1;
}
sf_count_t VirtualRead(void* buffer, sf_count_t count, void* user) { return SourceOf(user).Read(buffer, count); }
// Files are opened for reading, but the callback table has a slot for writing too.
sf_count_t VirtualWrite(const void*, sf_count_t, void*) { return 0; }
sf_count_t VirtualTell(void* user) { return SourceOf(user).Tell(); }

SF_VIRTUAL_IO virtualIo{VirtualLength, VirtualSeek, VirtualRead, VirtualWrite, VirtualTell};

// Counts the frames by decoding to the end; used where the container's own count is an estimate.
std::int64_t CountFrames(SNDFILE* file, int channels) {
    std::vector<float> scratch(static_cast<size_t>(4096 * channels));
    std::int64_t total = 0;
    for (sf_count_t n; (n = sf_readf_float(file, scratch.data(), 4096)) > 0;) total += n;
    sf_seek(file, 0, SEEK_SET);
    return total;
}

}  // namespace

AudioDecoder::OpenResult AudioDecoder::OpenFile(const std::filesystem::path& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        return {nullptr, AudioError::FileMissing, "cannot open audio file " + path.string()};
    }
    auto source = std::make_unique<FileSource>(file);
    // Taken before the move, because the order in which call arguments are evaluated would
    // otherwise allow reading an emptied pointer. The object itself stays where it is.
    auto& ref = *source;
    return Open(std::move(source), ref, path.string());
}

AudioDecoder::OpenResult AudioDecoder::OpenMemory(std::span<const std::byte> bytes) {
    auto source = std::make_unique<MemorySource>(bytes);
    auto& ref = *source;
    return Open(std::move(source), ref, "audio in memory");
}

AudioDecoder::OpenResult AudioDecoder::OpenSource(AudioByteSource& source, const std::string& name) {
    return Open(nullptr, source, name);
}

AudioDecoder::OpenResult AudioDecoder::Open(std::unique_ptr<AudioByteSource> owned, AudioByteSource& source,
                                            const std::string& name) {
    if (source.Length() <= 0) return {nullptr, AudioError::FileCorrupt, name + ": empty audio data"};
    SF_INFO info{};
    SNDFILE* file = sf_open_virtual(&virtualIo, SFM_READ, &info, &source);
    if (!file) {
        // No handle exists after a failed open, so libsndfile keeps the reason under the null one.
        const int code = sf_error(nullptr);
        const auto error = code == SF_ERR_UNRECOGNISED_FORMAT ? AudioError::FormatUnsupported : AudioError::FileCorrupt;
        return {nullptr, error, name + ": " + sf_error_number(code)};
    }
    if (info.channels <= 0 || info.samplerate <= 0) {
        sf_close(file);
        return {nullptr, AudioError::FileCorrupt, name + ": no audio channels"};
    }
    // The constructor is private, which rules out make_unique.
    std::unique_ptr<AudioDecoder> decoder(new AudioDecoder());
    decoder->ownedSource_ = std::move(owned);
    decoder->source_ = &source;
    decoder->file_ = file;
    decoder->sampleRate_ = info.samplerate;
    decoder->channels_ = info.channels;
    // The mask leaves the container type without its encoding and byte order bits.
    const bool estimated = (info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_MPEG || !info.seekable;
    decoder->frames_ = estimated ? CountFrames(file, info.channels) : info.frames;
    return {std::move(decoder), AudioError::Ok, {}};
}

AudioDecoder::~AudioDecoder() {
    // Runs before the members are destroyed, so ownedSource_ is still there if libsndfile calls
    // back while closing.
    if (file_) sf_close(file_);
}

std::int64_t AudioDecoder::Read(float* out, std::int64_t frames) {
    // Reading stops at frames_ even if libsndfile would give more, so with 1000 frames and
    // position 900 a request for 512 becomes 100.
    const auto left = frames_ - position_;
    if (frames > left) frames = left;
    if (frames <= 0) return 0;
    const auto n = sf_readf_float(file_, out, frames);
    if (n > 0) position_ += n;
    return n > 0 ? n : 0;
}

void AudioDecoder::Seek(std::int64_t frame) {
    if (frame < 0) frame = 0;
    if (frame > frames_) frame = frames_;
    // Skips a needless seek when the place is already right.
    if (frame == position_) return;
    const auto reached = sf_seek(file_, frame, SEEK_SET);
    // A failed seek parks the position at the end, so later reads give 0 frames instead of audio
    // from an unknown place.
    position_ = reached >= 0 ? frame : frames_;
}

}  // namespace engine
