#pragma once
// A readable, seekable byte source that a decoding stream pulls its encoded bytes from (package
// entries, memory, files). Read and Seek are called on the audio worker thread, one reader at a time.
#include <cstdint>

namespace engine {

class AudioByteSource {
public:
    virtual ~AudioByteSource() = default;
    virtual std::int64_t Length() = 0;
    // Copies up to `count` bytes from the current position; 0 at the end.
    virtual std::int64_t Read(void* buffer, std::int64_t count) = 0;
    // Moves to an absolute offset; false when it lies outside 0..Length().
    virtual bool Seek(std::int64_t offset) = 0;
    virtual std::int64_t Tell() = 0;
};

}  // namespace engine
