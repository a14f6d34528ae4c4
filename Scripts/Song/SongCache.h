#pragma once
// The song cache file: the whole library between runs, so a start-up does not open every song
// folder. Layout, little-endian: version 20221120 (int32); the library checksum (16 bytes); the
// library's seven metadata tables (SongLibrary::WriteMetadataTables); the song count (int32); per
// song its folder path, the last write times of its song.ini and chart, then the entry's own
// record (SongEntry::WriteCacheRecord). Strings are a 7-bit encoded byte count and UTF-8 bytes.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "StrikeCore/SongHash.h"

namespace zanvel {

class SongEntry;

// A song as the cache holds it, with the time stamps the scan compares against the disk.
struct SongCacheRecord {
    std::shared_ptr<SongEntry> song;
    std::int64_t iniTime = 0;
    std::int64_t chartTime = 0;
};

class SongCache {
public:
    static constexpr std::int32_t Version = 20221120;

    // The file's bytes over the library's metadata tables; a song is written only when its
    // song.ini and chart files exist now, so the count always equals the records that follow.
    // The files' time stamps are read on `workers` threads.
    static std::vector<std::uint8_t> Build(const StrikeCore::SongHash& libraryChecksum,
                                           const std::vector<std::shared_ptr<SongEntry>>& songs,
                                           unsigned workers = 1);

    // Reads the file's tables into the library's metadata tables and hands each record to
    // `onRecord`, which stops the read by giving false. Folder paths are lower-cased when
    // `lowerCasePaths`. A cached package that cannot be opened any more is left out and the read
    // goes on. Throws std::runtime_error "Cache version is wrong!" for another version and
    // StrikeCore::BinaryFormatError for a damaged file.
    static void Read(std::span<const std::uint8_t> bytes, bool lowerCasePaths, StrikeCore::SongHash& libraryChecksum,
                     const std::function<bool(SongCacheRecord)>& onRecord);
};

}  // namespace zanvel
