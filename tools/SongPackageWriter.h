#pragma once
// Writes song packages in the format the game reads (the game itself never writes one). The
// format's constants and the metadata record come from the reader's own code, so the two cannot
// drift apart. Used by the song packing program and by the tests, which also use the header and
// the assembly step on their own to make damaged packages.
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "Song/SongPackageFormat.h"
#include "Song/SongPackageMetadata.h"

namespace zanvel::tools {

// The fields of the inflated header block, in file order. The counts are kept apart from the
// tables so that a test can state one thing and write another.
struct SongPackageHeader {
    std::int32_t version = SongPackageFormat::version;
    SongPackageMetadata metadata;
    std::uint64_t chartSize = 0;
    std::int32_t fileCount = 0;
    std::uint8_t flags = 0;
    std::int32_t imageCount = 0;
    std::int32_t albumArtIndex = 0;    // written when flags has bit 2
    std::int32_t backgroundIndex = 0;  // written when flags has bit 1
    std::vector<std::uint64_t> imageSizes;
    std::vector<std::uint64_t> entryTags;
    std::vector<std::uint64_t> entrySizes;

    std::vector<std::uint8_t> Encode() const;
};

struct SongPackageEntry {
    std::int32_t stemIndex = 0;
    std::vector<std::uint8_t> bytes;  // the audio file
    std::uint64_t tag = 0;
};

class SongPackageWriter {
public:
    SongPackageMetadata metadata;
    std::vector<std::uint8_t> chart;       // the chart file; metadata.chartName names it
    std::vector<std::uint8_t> albumArt;    // an image file, or empty for none
    std::vector<std::uint8_t> background;  // an image file, or empty for none
    std::vector<SongPackageEntry> entries;

    // A song folder's song.ini, chart, album art, background and stems. Throws std::runtime_error
    // when the folder has no chart.
    static SongPackageWriter FromSongFolder(const std::filesystem::path& folder);

    struct Parts {
        SongPackageHeader header;
        std::vector<std::uint8_t> body;  // compressed chart, compressed images, entry blocks
    };
    Parts BuildParts() const;
    std::vector<std::uint8_t> Build() const;
    // Replaces `path` as a whole; throws std::runtime_error when writing fails.
    void Write(const std::filesystem::path& path) const;

    // The file: the header words for the compressed `header`, the compressed header, then `body`.
    static std::vector<std::uint8_t> Assemble(std::span<const std::uint8_t> header, std::span<const std::uint8_t> body);
    // One entry block: its 32-byte header and the enciphered `plaintext`.
    static std::vector<std::uint8_t> EncipherEntry(std::int32_t stemIndex, std::span<const std::uint8_t> plaintext);
};

}  // namespace zanvel::tools
