// Song and background videos are outside files: opening, reading, seeking and converting any bytes must
// end the video cleanly, never crash, hang or grow without bound.
#include <cstddef>
#include <cstdint>
#include <span>

extern "C" {
#include <libavutil/log.h>
}

#include "video/VideoReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    av_log_set_level(AV_LOG_QUIET);
    engine::VideoReader reader;
    if (!reader.OpenMemory(std::span(data, size))) return 0;
    // Forged picture sizes up to the reader's limit are valid but slow to decode under instrumentation;
    // small pictures reach the same code, and the limit has a test of its own.
    if (std::size_t(reader.width()) * std::size_t(reader.height()) > (std::size_t{1} << 20)) return 0;
    reader.SetOutputSize(16, 9);
    engine::VideoFrame frame;
    for (int i = 0; i < 16 && reader.ReadFrame(frame); ++i) {
        if (frame.image.pixels.size() != 16u * 9u * 4u) __builtin_trap();
    }
    if (reader.Seek(0.25)) reader.ReadFrame(frame);
    return 0;
}
