/*
 * Opens a song package in stages, each checked before the next relies on it. Two leading words
 * give the compressed header length, the inflated header gives sizes and tables, and these locate
 * the chart, images and audio entries. The positions of these blocks are not stored but added up
 * from the sizes before them, so one wrong size shifts everything after it. Images stay compressed
 * in the mapping until asked for, which works only until Dispose.
 */
#include "Song/SongPackage.h"

#include <limits>
#include <string>

#include "Song/CompressionUtil.h"
#include "Song/SongPackageFormat.h"
#include "shell/VXImage.h"
#include "StrikeCore/BinaryReader.h"

namespace zanvel {

namespace {

// Turns inflate failures into SongPackageError with the block named, so callers handle one error
// type for bad package data.
std::vector<std::uint8_t> InflateBlock(std::span<const std::uint8_t> block, std::size_t maxSize, const char* what) {
    try {
        return CompressionUtil::Inflate(block, maxSize);
    } catch (const InflateError& error) {
        throw SongPackageError::Damaged(std::string(what) + ": " + error.what());
    }
}

// Adds without leaving the unsigned 64-bit range.
std::uint64_t CheckedAdd(std::uint64_t a, std::uint64_t b) {
    // Compares by subtraction because an unsigned sum would wrap silently: with a at the maximum
    // minus 5, b = 6 is refused.
    if (b > std::numeric_limits<std::uint64_t>::max() - a) throw SongPackageError::Overflow();
    return a + b;
}

// `count` u64 values; the count is checked against the bytes left before anything is allocated.
std::vector<std::uint64_t> ReadTable(StrikeCore::BinaryReader& reader, std::int32_t count) {
    // A negative count gives an empty table. ReadHeader refuses a negative fileCount itself, but a
    // negative imageCount ends here.
    if (count <= 0) return {};
    // With 20 bytes left the limit is 20 / 8 = 2 values, so a count of 3 throws.
    if (static_cast<std::size_t>(count) > reader.Remaining() / 8) {
        throw StrikeCore::BinaryFormatError("a table of " + std::to_string(count) + " values runs past the header");
    }
    std::vector<std::uint64_t> values(static_cast<std::size_t>(count));
    for (auto& value : values) value = reader.ReadUInt64();
    return values;
}

}  // namespace

// If Open throws, the destructor does not run; the members already built clean up after
// themselves.
SongPackage::SongPackage(const std::filesystem::path& path) { Open(path); }

SongPackage::~SongPackage() { Dispose(); }

void SongPackage::Open(const std::filesystem::path& path) {
    mapping_ = MemoryMappedFile::Open(path);
    const auto file = mapping_->Bytes();
    // Tested before the size check, so a short file of the other layout is reported as unsupported
    // and not as damaged.
    if (SongPackageFormat::HasForeignSignature(file)) {
        throw SongPackageError(SongPackageErrorKind::UnsupportedFormat,
                               "unsupported package format: " + path.filename().string() +
                                   " is a package of another layout");
    }
    if (file.size() < SongPackageFormat::headerWordsSize) throw SongPackageError::Damaged("file too short for a package");
    StrikeCore::BinaryReader words(file.first(SongPackageFormat::headerWordsSize));
    const std::uint64_t wordA = words.ReadUInt64();
    const std::uint64_t wordB = words.ReadUInt64();
    const auto headerLength = SongPackageFormat::HeaderLength(wordA, wordB);
    if (!headerLength) throw SongPackageError::Overflow();
    if (!mapping_->Contains(SongPackageFormat::headerWordsSize, *headerLength)) {
        throw SongPackageError::Damaged("header block runs past the end of the file");
    }
    const auto header = InflateBlock(mapping_->View(SongPackageFormat::headerWordsSize, *headerLength),
                                     maxHeaderSize, "header block");
    try {
        // Only reader errors are translated below; a SongPackageError thrown inside passes through
        // with its own kind.
        ReadHeader(header);
    } catch (const StrikeCore::BinaryFormatError& error) {
        throw SongPackageError::Damaged(std::string("package header: ") + error.what());
    }
    if (version != SongPackageFormat::version) return;

    // The header length fits 31 bits and the chart size 32, so these plain 64-bit sums cannot
    // wrap.
    const std::uint64_t chartOffset = SongPackageFormat::headerWordsSize + *headerLength;
    if (!mapping_->Contains(chartOffset, chartSize_)) throw SongPackageError::Damaged("chart block runs past the end of the file");
    chartBytes = InflateBlock(mapping_->View(chartOffset, chartSize_), maxChartSize, "chart block");
    imageRegionOffset = chartOffset + chartSize_;
    CreateEntries();
}

void SongPackage::ReadHeader(std::span<const std::uint8_t> header) {
    StrikeCore::BinaryReader reader(header);
    version = reader.ReadInt32();
    if (version != SongPackageFormat::version) return;
    metadata.Read(reader);
    chartSize_ = static_cast<std::uint32_t>(reader.ReadUInt64());  // only the low 32 bits count
    const std::int32_t fileCount = reader.ReadInt32();
    if (fileCount < 0) throw SongPackageError::Overflow();
    flags = reader.ReadByte();
    imageCount = reader.ReadInt32();
    // Each index is present in the header only when its flag bit is set, so flags must be read
    // first. Reading an absent index would shift all later fields by four bytes.
    if (HasFile(PackageImageKind::ALBUM_ART)) albumArtIndex = reader.ReadInt32();
    if (HasFile(PackageImageKind::BACKGROUND)) backgroundIndex = reader.ReadInt32();
    imageSizes = ReadTable(reader, imageCount);
    entryTags = ReadTable(reader, fileCount);
    entrySizes = ReadTable(reader, fileCount);
}

void SongPackage::CreateEntries() {
    std::uint64_t offset = imageRegionOffset;
    // Steps over the images, which lie before the entries: a region at 1000 with images of 200 and
    // 300 bytes puts the first entry at 1500.
    for (const auto size : imageSizes) offset = CheckedAdd(offset, size);
    entries.reserve(entrySizes.size());
    for (const auto size : entrySizes) {
        // Sizes and running offsets must also fit a signed 64-bit value, a tighter limit than the
        // one CheckedAdd enforces.
        if (size > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) throw SongPackageError::Overflow();
        entries.push_back(SongPackageStream::Create(mapping_, offset, size, true));
        offset = CheckedAdd(offset, size);
        if (offset > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) throw SongPackageError::Overflow();
    }
}

std::vector<std::uint8_t> SongPackage::LoadImageBytes(PackageImageKind kind) const {
    if (!HasFile(kind) || !mapping_) return {};
    const auto bits = static_cast<std::uint8_t>(kind);
    const std::int32_t index = (bits & static_cast<std::uint8_t>(PackageImageKind::ALBUM_ART)) ? albumArtIndex : backgroundIndex;
    // The index is read from the file independently of the table, so it may name no image; with
    // two sizes only 0 and 1 pass.
    if (index < 0 || static_cast<std::size_t>(index) >= imageSizes.size()) return {};
    std::uint64_t offset = imageRegionOffset;
    // With sizes 200, 300 and 50, index 2 starts 500 bytes into the image region.
    for (std::int32_t i = 0; i < index; ++i) offset = CheckedAdd(offset, imageSizes[static_cast<std::size_t>(i)]);
    const std::uint64_t size = imageSizes[static_cast<std::size_t>(index)];
    // Opening the package does not compare image blocks with the file size, so it is done here
    // before a view is taken.
    if (!mapping_->Contains(offset, size)) throw SongPackageError::Damaged("image block runs past the end of the file");
    return InflateBlock(mapping_->View(offset, size), maxImageSize, "image block");
}

std::unique_ptr<engine::Texture> SongPackage::LoadTexture(PackageImageKind kind) const {
    const auto bytes = LoadImageBytes(kind);
    if (bytes.empty()) return nullptr;
    VXImage image(bytes);
    if (!image.IsLoaded() || image.GetWidth() < 1 || image.GetHeight() < 1) return nullptr;
    auto texture = std::make_unique<engine::Texture>(image.GetWidth(), image.GetHeight(), engine::TextureFormat::RGBA32,
                                                     false, false);
    // A failure while copying pixels gives null like an undecodable image, whereas errors from
    // LoadImageBytes above lie outside this try and reach the caller.
    try {
        image.CopyPixelsTo(texture->GetRawTextureData());
    } catch (const std::exception&) {
        return nullptr;
    }
    return texture;
}

void SongPackage::LoadImagePixels(PackageImageKind kind, std::span<std::uint32_t> pixels, std::int32_t width,
                                  std::int32_t height) const {
    // LoadImageBytes makes the same test, but its empty result would go on to the decoder instead
    // of leaving pixels untouched.
    if (!HasFile(kind)) return;
    const auto bytes = LoadImageBytes(kind);
    VXImage::DecodeInto(bytes, {reinterpret_cast<std::uint8_t*>(pixels.data()), pixels.size_bytes()}, width, height);
}

void SongPackage::Dispose() {
    // Entries read from the mapping, so they are released before it is dropped. A second call
    // finds nothing left, which lets the destructor follow an explicit Dispose.
    for (auto& entry : entries) entry->Release();
    entries.clear();
    mapping_.reset();
}

}  // namespace zanvel
