#pragma once
// Decodes images held in memory (album art, highway images, textures) into caller-owned RGBA pixel
// memory, at the image's own size or scaled, through the vximage library.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <span>
#include <stdexcept>
#include <string>

#include "vximage/vximage.h"

namespace zanvel {

// Raised when the library fails to decode or to resize.
class VximageException : public std::runtime_error {
public:
    VximageException() : std::runtime_error("vximage failed") {}
    explicit VximageException(const std::string& message) : std::runtime_error(message) {}
    VximageException(const std::string& message, std::exception_ptr inner)
        : std::runtime_error(message), inner_(std::move(inner)) {}
    const std::exception_ptr& inner() const { return inner_; }

private:
    std::exception_ptr inner_;
};

// Owns one decoded image. Output buffers are RGBA8 bytes, four per pixel, rows top first.
class VXImage {
public:
    explicit VXImage(std::span<const std::uint8_t> data);
    // Image bytes the caller owns; they are only read during the call.
    VXImage(const std::uint8_t* address, std::int32_t length);
    ~VXImage() { Dispose(); }
    VXImage(const VXImage&) = delete;
    VXImage& operator=(const VXImage&) = delete;

    bool IsLoaded() const { return loaded; }
    // The decoded size (0 when the load failed).
    std::int32_t GetWidth() const { return info.width; }
    std::int32_t GetHeight() const { return info.height; }
    // The size CopyPixelsTo delivers; (-1, -1) means the decoded size.
    void SetTargetSize(std::int32_t width, std::int32_t height);
    // Copies the image, scaled when a target size is set. Throws std::logic_error "Image failed
    // loading" for a failed load and VximageException when scaling fails. An output too small for
    // what would be delivered, or an unusable target size, is logged and leaves the output untouched.
    void CopyPixelsTo(std::span<std::uint8_t> output);
    // Frees the decoded image; later calls do nothing.
    void Dispose();

    // Decodes data and copies it, at width x height or at the decoded size when either is below 1.
    // Throws VximageException for bytes that are not an image, a failed resize, or an output smaller
    // than the pixels it would receive.
    static void DecodeInto(std::span<const std::uint8_t> data, std::span<std::uint8_t> output, std::int32_t width,
                           std::int32_t height);
    // Routes the library's messages to the engine's log; run once at start-up.
    static void Setup();
    static void OnNativeLog(const char* message);
    static void OnNativeWarning(const char* message);
    static void OnNativeError(const char* message);

    static std::uint8_t* GetBufferAddress(std::span<std::uint8_t> output) { return output.data(); }
    // Bytes held by this thread's resize buffer.
    static std::size_t ScratchSize();

    bool loaded = false;
    VximageImageInfo info{};
    std::int32_t targetWidth = -1;
    std::int32_t targetHeight = -1;

private:
    void Load(const std::uint8_t* address, std::int32_t length);
    bool disposed_ = false;
};

}  // namespace zanvel
