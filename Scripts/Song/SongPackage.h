#pragma once
// An opened .sng song package: the whole file mapped read-only, its header read once (metadata,
// chart, image and entry tables), the chart inflated into memory, images inflated on request and
// one deciphering stream per audio entry that reads straight from the mapping.
//
// Layout: words A and B (u64 each), from which the compressed header length N is derived; N bytes
// of raw-deflated header; the raw-deflated chart; the raw-deflated images back to back; the entry
// blocks back to back. Every offset, size and count is checked against the file before use, so a
// damaged or foreign file is an error for that package and never reads outside the mapping.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "Song/MemoryMappedFile.h"
#include "Song/PackageImageKind.h"
#include "Song/SongPackageError.h"
#include "Song/SongPackageMetadata.h"
#include "Song/SongPackageStream.h"
#include "render/Texture.h"

namespace zanvel {

class SongPackage {
public:
    // Largest inflated sizes accepted: far above any real header, chart or album art, and small
    // enough that a hostile block cannot exhaust memory.
    static constexpr std::size_t maxHeaderSize = 16u << 20;
    static constexpr std::size_t maxChartSize = 64u << 20;
    static constexpr std::size_t maxImageSize = 64u << 20;

    // Opens and reads the package. A header of another version leaves the package empty without
    // an error. Throws SongPackageError for a foreign, damaged or truncated file and
    // std::system_error when the file cannot be opened or mapped; nothing stays open then.
    explicit SongPackage(const std::filesystem::path& path);
    ~SongPackage();
    SongPackage(const SongPackage&) = delete;
    SongPackage& operator=(const SongPackage&) = delete;

    bool HasFile(PackageImageKind kind) const { return (flags & static_cast<std::uint8_t>(kind)) != 0; }
    // The inflated image file of that kind (to be decoded by the caller); empty when the kind is
    // not in the flags or its index names no image. Throws SongPackageError when the image block
    // lies outside the file or does not inflate.
    std::vector<std::uint8_t> LoadImageBytes(PackageImageKind kind) const;
    // The image of that kind decoded into an sRGB texture at its own size (uploaded on first use);
    // null when the kind is not in the flags or the image does not decode. Throws what
    // LoadImageBytes throws.
    std::unique_ptr<engine::Texture> LoadTexture(PackageImageKind kind) const;
    // Decodes the image of that kind scaled to width x height into `pixels` (RGBA, one 32-bit
    // colour per pixel, top row first); does nothing when the kind is not in the flags. Throws what
    // LoadImageBytes throws, and VximageException when the image does not decode or `pixels`
    // holds fewer than width x height colours.
    void LoadImagePixels(PackageImageKind kind, std::span<std::uint32_t> pixels, std::int32_t width, std::int32_t height) const;

    // Releases every entry stream and the mapping; the package is unusable afterwards.
    void Dispose();

    std::int32_t version = 0;
    SongPackageMetadata metadata;
    std::vector<std::uint8_t> chartBytes;  // the inflated chart file
    std::vector<std::uint64_t> entryTags;  // kept as read; nothing uses them
    std::vector<std::uint64_t> entrySizes;
    std::vector<std::unique_ptr<SongPackageStream>> entries;
    std::uint8_t flags = 0;
    std::int32_t imageCount = 0;
    std::vector<std::uint64_t> imageSizes;
    std::int32_t albumArtIndex = 0;
    std::int32_t backgroundIndex = 0;
    std::uint64_t imageRegionOffset = 0;  // file offset of the first image block

private:
    void Open(const std::filesystem::path& path);
    void ReadHeader(std::span<const std::uint8_t> header);
    void CreateEntries();

    std::shared_ptr<const MemoryMappedFile> mapping_;
    std::uint32_t chartSize_ = 0;
};

}  // namespace zanvel
