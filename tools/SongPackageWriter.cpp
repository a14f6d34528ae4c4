#include "tools/SongPackageWriter.h"

#include <openssl/evp.h>

#include <array>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

#include "Song/CompressionUtil.h"
#include "Song/PackageImageKind.h"
#include "StrikeCore/AtomicFile.h"
#include "StrikeCore/BinaryWriter.h"
#include "StrikeCore/Digest.h"
#include "StrikeCore/INIParser.h"
#include "StrikeCore/TextFile.h"

namespace zanvel::tools {

namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint64_t LittleEndianWord(std::span<const std::uint8_t> bytes) {
    std::uint64_t value = 0;
    for (int i = 7; i >= 0; --i) value = value << 8 | bytes[static_cast<std::size_t>(i)];
    return value;
}

// CFB-128 with the standard cipher, independent of the reader's own random-access deciphering.
Bytes EncipherCfb(std::span<const std::uint8_t> plaintext, const std::array<std::uint8_t, 16>& iv) {
    if (plaintext.empty()) return {};
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    Bytes out(plaintext.size());
    int written = 0, finished = 0;
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_128_cfb128(), nullptr, SongPackageFormat::PackageKey().data(), iv.data()) != 1 ||
        EVP_EncryptUpdate(ctx.get(), out.data(), &written, plaintext.data(), static_cast<int>(plaintext.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), out.data() + written, &finished) != 1) {
        throw std::runtime_error("enciphering a package entry failed");
    }
    return out;
}

std::string ReadIni(const StrikeCore::INIParser& ini, const char* key, const char* fallbackKey = nullptr) {
    if (fallbackKey && !ini.IsKeyExists("song", key)) key = fallbackKey;
    return ini.ReadValue("song", key, "");
}

void ReadSongIni(const std::filesystem::path& path, SongPackageMetadata& metadata) {
    StrikeCore::INIParser ini;
    if (std::filesystem::exists(path)) ini.OpenFromString(StrikeCore::TextFile::ReadAllText(path));
    metadata.name = ReadIni(ini, "name");
    metadata.artist = ReadIni(ini, "artist");
    metadata.album = ReadIni(ini, "album");
    metadata.genre = ReadIni(ini, "genre");
    metadata.charter = ReadIni(ini, "charter", "frets");
    metadata.year = ReadIni(ini, "year");
    metadata.loadingPhrase = ReadIni(ini, "loading_phrase");
    // In the package's rating order.
    static constexpr const char* kRatingKeys[SongPackageMetadata::ratingCount] = {
        "diff_band", "diff_guitar", "diff_guitar_coop", "diff_bass", "diff_rhythm", "diff_drums",
        "diff_drums_real", "diff_keys", "diff_guitarghl", "diff_bassghl", "diff_rhythm_ghl", "diff_guitar_coop_ghl"};
    for (int i = 0; i < SongPackageMetadata::ratingCount; ++i) {
        metadata.ratings[static_cast<std::size_t>(i)] = static_cast<std::int8_t>(ini.ReadValue("song", kRatingKeys[i], -1));
    }
    metadata.previewStart = ini.ReadValue("song", "preview_start_time", -1);
    metadata.iconName = ReadIni(ini, "icon");
    metadata.playlistTrack = ini.ReadValue("song", "playlist_track", 16000);
    metadata.albumTrack = ini.ReadValue("song", ini.IsKeyExists("song", "album_track") ? "album_track" : "track", 16000);
    metadata.songLength = ini.ReadValue("song", "song_length", 0);
}

std::filesystem::path FirstExisting(const std::filesystem::path& folder, const std::string& stem,
                                    std::initializer_list<const char*> extensions) {
    for (const char* extension : extensions) {
        auto path = folder / (stem + extension);
        if (std::filesystem::is_regular_file(path)) return path;
    }
    return {};
}

Bytes ReadFile(const std::filesystem::path& path) {
    const auto text = StrikeCore::TextFile::ReadAllBytes(path);
    return Bytes(text.begin(), text.end());
}

}  // namespace

std::vector<std::uint8_t> SongPackageHeader::Encode() const {
    StrikeCore::BinaryWriter writer;
    writer.WriteInt32(version);
    metadata.Write(writer);
    writer.WriteUInt64(chartSize);
    writer.WriteInt32(fileCount);
    writer.WriteByte(flags);
    writer.WriteInt32(imageCount);
    if (flags & static_cast<std::uint8_t>(PackageImageKind::ALBUM_ART)) writer.WriteInt32(albumArtIndex);
    if (flags & static_cast<std::uint8_t>(PackageImageKind::BACKGROUND)) writer.WriteInt32(backgroundIndex);
    for (const auto* table : {&imageSizes, &entryTags, &entrySizes}) {
        for (const auto value : *table) writer.WriteUInt64(value);
    }
    return writer.Take();
}

SongPackageWriter SongPackageWriter::FromSongFolder(const std::filesystem::path& folder) {
    SongPackageWriter writer;
    ReadSongIni(folder / "song.ini", writer.metadata);
    const auto chartPath = FirstExisting(folder, "notes", {".mid", ".chart"});
    if (chartPath.empty()) throw std::runtime_error("no notes.mid or notes.chart in " + folder.string());
    writer.metadata.chartName = chartPath.filename().string();
    writer.chart = ReadFile(chartPath);
    writer.metadata.checksum.ComputeHash(writer.chart);
    if (auto art = FirstExisting(folder, "album", {".png", ".jpg"}); !art.empty()) writer.albumArt = ReadFile(art);
    if (auto bg = FirstExisting(folder, "background", {".png", ".jpg"}); !bg.empty()) writer.background = ReadFile(bg);
    // The audio manager's stem slots, in slot order.
    static constexpr const char* kStems[] = {"guitar", "bass", "rhythm", "vocals", "vocals_1", "vocals_2", "drums",
                                             "drums_1", "drums_2", "drums_3", "drums_4", "keys", "song", "crowd"};
    for (std::int32_t slot = 0; slot < static_cast<std::int32_t>(std::size(kStems)); ++slot) {
        const auto stem = FirstExisting(folder, kStems[slot], {".ogg", ".mp3", ".wav", ".opus"});
        if (!stem.empty()) writer.entries.push_back({slot, ReadFile(stem), 0});
    }
    return writer;
}

SongPackageWriter::Parts SongPackageWriter::BuildParts() const {
    Parts parts;
    auto& header = parts.header;
    header.metadata = metadata;
    const auto appendBlock = [&parts](const Bytes& block) {
        parts.body.insert(parts.body.end(), block.begin(), block.end());
        return static_cast<std::uint64_t>(block.size());
    };
    header.chartSize = appendBlock(CompressionUtil::Deflate(chart));
    // Album art first, then the background, as their indexes are written.
    const std::pair<const Bytes*, PackageImageKind> images[] = {{&albumArt, PackageImageKind::ALBUM_ART},
                                                                 {&background, PackageImageKind::BACKGROUND}};
    for (const auto& [image, kind] : images) {
        if (image->empty()) continue;
        (kind == PackageImageKind::ALBUM_ART ? header.albumArtIndex : header.backgroundIndex) = header.imageCount++;
        header.flags |= static_cast<std::uint8_t>(kind);
        header.imageSizes.push_back(appendBlock(CompressionUtil::Deflate(*image)));
    }
    for (const auto& entry : entries) {
        header.entryTags.push_back(entry.tag);
        header.entrySizes.push_back(appendBlock(EncipherEntry(entry.stemIndex, entry.bytes)));
        ++header.fileCount;
    }
    return parts;
}

std::vector<std::uint8_t> SongPackageWriter::Build() const {
    const auto parts = BuildParts();
    return Assemble(parts.header.Encode(), parts.body);
}

void SongPackageWriter::Write(const std::filesystem::path& path) const { StrikeCore::AtomicFile::WriteAllBytes(path, Build()); }

std::vector<std::uint8_t> SongPackageWriter::Assemble(std::span<const std::uint8_t> header,
                                                      std::span<const std::uint8_t> body) {
    const auto compressed = CompressionUtil::Deflate(header);
    // Word A is a salt taken from the content, so the same package always gives the same file; it
    // must not look like the foreign layout's signature.
    auto salt = StrikeCore::Digest::Md5Of(compressed);
    if (SongPackageFormat::HasForeignSignature(salt)) salt[0] ^= 1;
    const std::uint64_t wordA = LittleEndianWord(salt);
    StrikeCore::BinaryWriter writer;
    writer.WriteUInt64(wordA);
    writer.WriteUInt64(SongPackageFormat::HeaderWordB(static_cast<std::uint32_t>(compressed.size()), wordA));
    writer.WriteBytes(compressed);
    writer.WriteBytes(body);
    return writer.Take();
}

std::vector<std::uint8_t> SongPackageWriter::EncipherEntry(std::int32_t stemIndex, std::span<const std::uint8_t> plaintext) {
    // The IV comes from the content too; part 1 is its first half, part 2 its second.
    StrikeCore::BinaryWriter seed;
    seed.WriteInt32(stemIndex);
    seed.WriteBytes(plaintext);
    const auto iv = StrikeCore::Digest::Md5Of(seed.Data());
    StrikeCore::BinaryWriter writer;
    writer.WriteUInt64(static_cast<std::uint32_t>(stemIndex));
    writer.WriteBytes(std::span(iv).subspan(8, 8));
    writer.WriteBytes(std::span(iv).first(8));
    writer.WriteUInt64(plaintext.size());
    writer.WriteBytes(EncipherCfb(plaintext, iv));
    return writer.Take();
}

}  // namespace zanvel::tools
