/*
 * Turns encoded image bytes into a record of raw pixels through stb, scales such records and
 * expands them to four-channel RGBA. A load runs its cheap checks first, the walk over PNG chunk
 * lengths and then the dimensions in the header, and only afterwards decodes and fills the record.
 * Resize and copy compare a record with its own size field before touching pixels, since callers
 * can fill records themselves. Messages go to the callback stored for their level; those callbacks
 * and the level threshold are process-wide atomics, the only state kept between calls.
 */
#include "vximage/vximage.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>

#include <stb_image.h>
#include <stb_image_resize.h>

// The record's native layout is fixed: 32 bytes on 64-bit targets.
static_assert(sizeof(void*) != 8 || sizeof(VximageImageInfo) == 32);
// Four int32 fields take bytes 0 to 15, so the 8-byte pointer lands on 16 without padding, size
// follows at 24 and flag at 28; three bytes of tail padding make 32. Reordering or widening a
// field breaks callers that rely on this layout.
static_assert(offsetof(VximageImageInfo, data) == 16 || sizeof(void*) != 8);
static_assert(offsetof(VximageImageInfo, size) == 24 || sizeof(void*) != 8);
static_assert(offsetof(VximageImageInfo, flag) == 28 || sizeof(void*) != 8);

namespace {

// Decoded images larger than this are refused before any pixel memory is allocated.
constexpr std::int64_t kMaxImageBytes = 256ll * 1024 * 1024;

// With the threshold at VXIMAGE_WARNING (1), the success message of a load (level 0) is dropped
// until the level is lowered to VXIMAGE_LOG.
std::atomic<int32_t> logLevel{VXIMAGE_WARNING};
std::atomic<VximageLogCallback> receivers[3] = {nullptr, nullptr, nullptr};

void Report(VximageLogLevel level, const std::string& message) {
    if (level < logLevel.load()) return;
    // The pointer is loaded once, so another thread may clear the slot between the test and the
    // call. The text lives only for the duration of the call; a receiver that keeps it must copy
    // it.
    if (VximageLogCallback receiver = receivers[level].load()) receiver(message.c_str());
}

int32_t ChannelsOf(int32_t layout) {
    switch (layout) {
        case VXIMAGE_RGBA: return 4;
        case VXIMAGE_RGB: return 3;
        case VXIMAGE_GREY: return 1;
        case VXIMAGE_GREY_ALPHA: return 2;
        default: return 0;
    }
}

int32_t LayoutOf(int channels) {
    switch (channels) {
        case 4: return VXIMAGE_RGBA;
        case 3: return VXIMAGE_RGB;
        case 1: return VXIMAGE_GREY;
        default: return VXIMAGE_GREY_ALPHA;
    }
}

// A record is usable when its memory exists and matches its size, layout and channel count.
bool IsConsistent(const VximageImageInfo* info) {
    if (!info || !info->data || info->width < 1 || info->height < 1) return false;
    if (ChannelsOf(info->layout) != info->channels) return false;
    // Widened to 64 bits before multiplying: 40000x40000 with 4 channels is 6,400,000,000 bytes,
    // which a 32-bit product would wrap to a smaller number.
    const std::int64_t bytes = std::int64_t{info->width} * info->height * info->channels;
    return bytes <= info->size;
}

// stb sizes its buffer for compressed pixel data from the chunk lengths a PNG claims, before it reads
// them, so one forged length would ask for gigabytes. Every chunk must fit inside the bytes given.
bool PngChunksFitInput(const uint8_t* data, int32_t length) {
    static constexpr uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (length < 8 || std::memcmp(data, signature, sizeof signature) != 0) return true;
    std::int64_t at = sizeof signature;
    // Eight bytes must be left to read a chunk's length and type. Each pass advances by at least
    // 12, so the walk ends even when the claimed lengths are zero.
    while (at + 8 <= length) {
        const std::uint32_t chunkLength = std::uint32_t{data[at]} << 24 | std::uint32_t{data[at + 1]} << 16 |
                                          std::uint32_t{data[at + 2]} << 8 | std::uint32_t{data[at + 3]};
        // A chunk takes 4 length bytes, 4 type bytes, its data and 4 checksum bytes, hence 12 on
        // top of the length. At offset 33 of a 100-byte file 67 bytes are left, so a length of 55
        // passes and 56 is refused.
        if (std::int64_t{chunkLength} + 12 > length - at) return false;
        if (std::memcmp(data + at + 4, "IEND", 4) == 0) break;
        at += std::int64_t{chunkLength} + 12;
    }
    return true;  // a missing end chunk is reported by the decoder itself
}

std::string Describe(const VximageImageInfo* info) {
    if (!info) return "no record";
    return std::to_string(info->width) + "x" + std::to_string(info->height) + " layout " +
           std::to_string(info->layout) + " channels " + std::to_string(info->channels) + " size " +
           std::to_string(info->size);
}

}  // namespace

extern "C" {

int32_t vximage_load(VximageImageInfo* info, const uint8_t* data, int32_t length) {
    if (!info) return 0;
    // Clears the record without freeing anything, so a record that still owns pixels has to go
    // through vximage_destroy before it is loaded again.
    std::memset(info, 0, sizeof *info);
    if (!data || length <= 0) {
        Report(VXIMAGE_ERROR, "vximage: no image bytes given");
        return 0;
    }
    if (!PngChunksFitInput(data, length)) {
        Report(VXIMAGE_ERROR, "vximage: not a readable image: a PNG chunk is longer than the file");
        return 0;
    }
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &width, &height, &channels)) {
        Report(VXIMAGE_ERROR, std::string("vximage: not a readable image: ") + stbi_failure_reason());
        return 0;
    }
    // Only the header has been parsed at this point. 8192x8192 with 4 channels is exactly
    // 268,435,456 bytes and still passes; one more row is refused.
    if (std::int64_t{width} * height * channels > kMaxImageBytes) {
        Report(VXIMAGE_ERROR, "vximage: image too large: " + std::to_string(width) + "x" + std::to_string(height));
        return 0;
    }
    // The final 0 asks stb to keep the file's own channel count, which is why the layout is
    // derived from channels afterwards.
    stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 0);
    if (!pixels) {
        Report(VXIMAGE_ERROR, std::string("vximage: decoding failed: ") + stbi_failure_reason());
        return 0;
    }
    info->width = width;
    info->height = height;
    info->layout = LayoutOf(channels);
    info->channels = channels;
    info->data = pixels;
    // The size limit checked before decoding keeps this 32-bit product from overflowing.
    info->size = width * height * channels;
    info->flag = 1;
    Report(VXIMAGE_LOG, "vximage: decoded " + Describe(info));
    return 1;
}

int32_t vximage_resize(const VximageImageInfo* source, VximageImageInfo* target) {
    // Channel counts must match because resizing does not convert between layouts, and the
    // target's own size must cover the result, as stb writes without knowing the buffer's length.
    if (!IsConsistent(source) || !target || !target->data || target->width < 1 || target->height < 1 ||
        target->channels != source->channels ||
        std::int64_t{target->width} * target->height * target->channels > target->size) {
        Report(VXIMAGE_ERROR, "vximage: resize refused: source " + Describe(source) + ", target " + Describe(target));
        return 0;
    }
    // A stride of 0 tells stb that rows are tightly packed, on both sides.
    if (!stbir_resize_uint8(source->data, source->width, source->height, 0, target->data, target->width,
                            target->height, 0, source->channels)) {
        Report(VXIMAGE_ERROR, "vximage: resize failed");
        return 0;
    }
    target->layout = source->layout;
    return 1;
}

void vximage_copyto_rgba(const VximageImageInfo* info, uint8_t* output) {
    if (!IsConsistent(info) || !output) {
        Report(VXIMAGE_ERROR, "vximage: copy refused: " + Describe(info));
        return;
    }
    // The output needs room for 4 bytes per pixel, whatever the source layout: a 2x2 RGB record
    // reads 12 bytes and writes 16. Its length is not passed in, so the caller has to guarantee
    // it.
    const std::size_t pixels = std::size_t(info->width) * std::size_t(info->height);
    const uint8_t* in = info->data;
    switch (info->layout) {
        case VXIMAGE_RGBA: std::memcpy(output, in, pixels * 4); break;
        case VXIMAGE_RGB:
            for (std::size_t i = 0; i < pixels; ++i, in += 3, output += 4) {
                output[0] = in[0]; output[1] = in[1]; output[2] = in[2]; output[3] = 255;
            }
            break;
        case VXIMAGE_GREY:
            for (std::size_t i = 0; i < pixels; ++i, in += 1, output += 4) {
                output[0] = output[1] = output[2] = in[0]; output[3] = 255;
            }
            break;
        case VXIMAGE_GREY_ALPHA:
            for (std::size_t i = 0; i < pixels; ++i, in += 2, output += 4) {
                output[0] = output[1] = output[2] = in[0]; output[3] = in[1];
            }
            break;
    }
}

void vximage_destroy(VximageImageInfo* info) {
    if (!info) return;
    // Memory provided by the caller has flag 0 and is not freed here. The record is zeroed either
    // way, so a second destroy does nothing.
    if (info->flag == 1 && info->data) stbi_image_free(info->data);
    std::memset(info, 0, sizeof *info);
}

// Messages below the level are dropped: 0 lets all three levels through, 3 silences them all.
void vximage_logging_set_level(int32_t level) { logLevel.store(level); }
void vximage_log_callback(VximageLogCallback callback) { receivers[VXIMAGE_LOG].store(callback); }
void vximage_warning_callback(VximageLogCallback callback) { receivers[VXIMAGE_WARNING].store(callback); }
void vximage_error_callback(VximageLogCallback callback) { receivers[VXIMAGE_ERROR].store(callback); }

}  // extern "C"
