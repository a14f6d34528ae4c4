/*
 * Decodes image bytes held in memory and writes them as RGBA pixels into a buffer the caller
 * supplies, scaled on request. An instance decodes in its constructor and keeps the library's
 * record until it is disposed; the static one-shot path decodes, copies and frees within one call.
 * Both send scaled copies through a per-thread scratch buffer, resizing there and converting to
 * RGBA from there. A failed decode leaves an instance merely unloaded, while the one-shot call
 * throws.
 */
#include "shell/VXImage.h"

#include <limits>
#include <vector>

#include "engine/Debug.h"

namespace zanvel {
namespace {

// Receives resized pixels; one per thread, grown when a resize needs more and never shrunk, so that
// repeated decodes of one size allocate nothing.
thread_local std::vector<std::uint8_t> scratch;

// A fresh record over this thread's scratch for a resize to width x height.
VximageImageInfo ResizeTarget(std::int32_t width, std::int32_t height, std::int32_t channels) {
    // Each factor is widened before the product, so on a 64-bit build 40000 x 40000 x 4 gives
    // 6,400,000,000 and is refused below before anything is allocated.
    const std::size_t bytes = std::size_t(width) * std::size_t(height) * std::size_t(channels);
    if (bytes > std::size_t(std::numeric_limits<std::int32_t>::max())) throw VximageException("Image Resize failed");
    // Growing replaces the block, so a record handed out earlier on this thread points at freed
    // memory afterwards. A target must be used up before the next one is requested.
    if (scratch.size() < bytes) scratch = std::vector<std::uint8_t>(bytes);
    VximageImageInfo target{};
    target.width = width;
    target.height = height;
    target.layout = 0;
    target.channels = channels;
    target.data = scratch.data();
    target.size = static_cast<std::int32_t>(bytes);
    target.flag = 0;
    return target;
}

// Does not check output: the caller must already have made sure that it holds width x height x 4
// bytes. The resize keeps the source's channel count, and the step to RGBA comes last.
void ResizeAndCopy(const VximageImageInfo& source, std::int32_t width, std::int32_t height, std::uint8_t* output) {
    VximageImageInfo target = ResizeTarget(width, height, source.channels);
    if (!vximage_resize(&source, &target)) throw VximageException("Image Resize failed");
    vximage_copyto_rgba(&target, output);
}

// Counts whole pixels only; 4095 bytes give 1023.
std::size_t PixelsIn(std::span<std::uint8_t> output) { return output.size() / 4; }

bool LoadRecord(VximageImageInfo& info, const std::uint8_t* address, std::size_t length) {
    if (length > std::size_t(std::numeric_limits<std::int32_t>::max())) return false;
    return vximage_load(&info, length == 0 ? nullptr : address, static_cast<std::int32_t>(length)) != 0;
}

}  // namespace

VXImage::VXImage(std::span<const std::uint8_t> data) {
    // Leaves loaded false and the record zeroed, so an oversized input looks like any other failed
    // load.
    if (data.size() > std::size_t(std::numeric_limits<std::int32_t>::max())) return;
    Load(data.empty() ? nullptr : data.data(), static_cast<std::int32_t>(data.size()));
}

VXImage::VXImage(const std::uint8_t* address, std::int32_t length) { Load(address, length); }

void VXImage::Load(const std::uint8_t* address, std::int32_t length) {
    loaded = length >= 0 && LoadRecord(info, address, static_cast<std::size_t>(length));
}

void VXImage::SetTargetSize(std::int32_t width, std::int32_t height) {
    targetWidth = width;
    targetHeight = height;
}

void VXImage::CopyPixelsTo(std::span<std::uint8_t> output) {
    // A disposed image is refused too, because loaded stays true after Dispose while the record is
    // already released.
    if (!loaded || disposed_) throw std::logic_error("Image failed loading");
    const std::int64_t n = static_cast<std::int64_t>(PixelsIn(output));
    const std::int32_t w = info.width, h = info.height, tw = targetWidth, th = targetHeight;
    const std::int64_t decoded = std::int64_t{w} * h;
    // Only the pair (-1, -1) stands for the decoded size. A target of (-1, 256) is neither that
    // nor a usable size, so it ends in the logged error below.
    const bool ownSize = (tw == -1 && th == -1) || (tw == w && th == h);
    try {
        if (ownSize && n >= decoded) {
            vximage_copyto_rgba(&info, GetBufferAddress(output));
            return;
        }
        if (!ownSize && tw >= 1 && th >= 1 && n >= std::int64_t{tw} * th) {
            ResizeAndCopy(info, tw, th, GetBufferAddress(output));
            return;
        }
    } catch (...) {
        engine::Debug::LogException(std::current_exception());
        throw;
    }
    engine::Debug::LogError(fmt::format(
        "VXImage: Invalid texture container output size, aborting texture copy: {0} {1} {2} {3} {4} {5}", n,
        decoded, tw, th, w, h));
}

void VXImage::Dispose() {
    if (disposed_) return;
    disposed_ = true;
    if (loaded) vximage_destroy(&info);
}

void VXImage::DecodeInto(std::span<const std::uint8_t> data, std::span<std::uint8_t> output, std::int32_t width,
                         std::int32_t height) {
    VximageImageInfo local{};
    try {
        if (!LoadRecord(local, data.data(), data.size())) throw VximageException("Image load failed");
        // Declared only after the load succeeded, so a failed record is not destroyed, while each
        // later exit, including the throw for a small buffer, releases it.
        struct Release {
            VximageImageInfo& record;
            ~Release() { vximage_destroy(&record); }
        } release{local};
        // Looser than CopyPixelsTo: one dimension below 1 is enough here, so (0, 256) delivers the
        // decoded size.
        const bool ownSize = width < 1 || height < 1 || (width == local.width && height == local.height);
        const std::size_t wanted = ownSize ? std::size_t(local.width) * std::size_t(local.height)
                                           : std::size_t(width) * std::size_t(height);
        // The caller's buffer is checked so that a wrong size can never be written past its end.
        if (PixelsIn(output) < wanted) {
            throw VximageException("Image output buffer too small: " + std::to_string(PixelsIn(output)) + " < " +
                                   std::to_string(wanted) + " pixels");
        }
        if (ownSize) {
            vximage_copyto_rgba(&local, GetBufferAddress(output));
        } else {
            ResizeAndCopy(local, width, height, GetBufferAddress(output));
        }
    } catch (...) {
        engine::Debug::LogException(std::current_exception());
        throw;
    }
}

void VXImage::Setup() {
    vximage_logging_set_level(VXIMAGE_LOG);
    vximage_log_callback(&VXImage::OnNativeLog);
    vximage_warning_callback(&VXImage::OnNativeWarning);
    vximage_error_callback(&VXImage::OnNativeError);
}

void VXImage::OnNativeLog(const char* message) { engine::Debug::Log(message); }
void VXImage::OnNativeWarning(const char* message) { engine::Debug::LogWarning(message); }
void VXImage::OnNativeError(const char* message) { engine::Debug::LogError(message); }

std::size_t VXImage::ScratchSize() { return scratch.size(); }

}  // namespace zanvel
