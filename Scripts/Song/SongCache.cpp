/*
 * Turns the song library into the bytes of its cache file and back. Build asks for the songs' time
 * stamps on worker threads, gathers the records in a buffer of their own and then puts the head
 * before them. Read goes through the same layout in the same order, so a change to one needs the
 * same change to the other and a new Version. The metadata tables are loaded before the first
 * record, since a SongEntry looks up its texts there by index.
 */
#include "Song/SongCache.h"

#include <optional>
#include <stdexcept>
#include <utility>
#include <string>

#include "Song/CacheTimeStamp.h"
#include "Song/SongEntry.h"
#include "Song/SongLibrary.h"
#include "StrikeCore/BinaryReader.h"
#include "StrikeCore/BinaryWriter.h"
#include "StrikeCore/InvariantText.h"
#include "StrikeCore/OrderedWorkPool.h"
#include "engine/Debug.h"

namespace zanvel {

namespace {
constexpr std::size_t TimesAheadPerWorker = 64;
}  // namespace

std::vector<std::uint8_t> SongCache::Build(const StrikeCore::SongHash& libraryChecksum,
                                           const std::vector<std::shared_ptr<SongEntry>>& songs, unsigned workers) {
    // Kept apart from the head because the count stands before the records and is known only once
    // the last song is done.
    StrikeCore::BinaryWriter records;
    std::int32_t count = 0;
    using FileTimes = std::pair<std::optional<std::int64_t>, std::optional<std::int64_t>>;
    // The time stamps are one file system call each, so they are asked for on several threads;
    // the records are written in library order.
    StrikeCore::RunInOrder<FileTimes>(
        songs.size(), workers, TimesAheadPerWorker * workers,
        [&songs](std::size_t index) {
            const SongEntry& song = *songs[index];
            return FileTimes{CacheTimeStamp::OfFile(song.iniPath()), CacheTimeStamp::OfFile(song.chartPath())};
        },
        [&](std::size_t index, const FileTimes& times) {
            // A song with either stamp missing adds neither a record nor a count: 10 songs with
            // one chart gone give count 9.
            if (!times.first || !times.second) return true;
            const SongEntry& song = *songs[index];
            records.WriteString(song.folderPath);
            records.WriteInt64(*times.first);
            records.WriteInt64(*times.second);
            song.WriteCacheRecord(records);
            ++count;
            return true;
        });
    StrikeCore::BinaryWriter file;
    file.WriteInt32(Version);
    file.WriteBytes(libraryChecksum.checksum);
    SongLibrary::WriteMetadataTables(file);
    file.WriteInt32(count);
    file.WriteBytes(records.Data());
    return file.Take();
}

void SongCache::Read(std::span<const std::uint8_t> bytes, bool lowerCasePaths, StrikeCore::SongHash& libraryChecksum,
                     const std::function<bool(SongCacheRecord)>& onRecord) {
    StrikeCore::BinaryReader reader(bytes);
    if (reader.ReadInt32() != Version) throw std::runtime_error("Cache version is wrong!");
    libraryChecksum.SetData(reader.ReadBytes(StrikeCore::SongHash::length));
    SongLibrary::ReadMetadataTables(reader);
    const std::int32_t count = reader.ReadInt32();
    // The loop below would take a negative count for an empty library.
    if (count < 0) throw StrikeCore::BinaryFormatError("negative song count");
    for (std::int32_t i = 0; i < count; ++i) {
        std::string path = reader.ReadString();
        if (lowerCasePaths) path = StrikeCore::InvariantText::ToLower(path);
        SongCacheRecord record;
        record.iniTime = reader.ReadInt64();
        record.chartTime = reader.ReadInt64();
        try {
            record.song = std::make_shared<SongEntry>(reader, path);
        } catch (const CachedPackageError& gone) {
            // One package that went away costs its own record only; the scan finds it anew if it is back.
            engine::Debug::LogWarning(std::string("A cached song package is left out: ") + gone.what());
            // The entry throws this only after its last field is read, so the reader already
            // stands at the next record.
            continue;
        }
        if (!onRecord(std::move(record))) return;
    }
}

}  // namespace zanvel
