#include "Song/SongCache.h"

#include <stdexcept>
#include <string>

#include "Song/CacheTimeStamp.h"
#include "Song/SongEntry.h"
#include "Song/SongLibrary.h"
#include "StrikeCore/BinaryReader.h"
#include "StrikeCore/BinaryWriter.h"
#include "StrikeCore/InvariantText.h"
#include "engine/Debug.h"

namespace zanvel {

std::vector<std::uint8_t> SongCache::Build(const StrikeCore::SongHash& libraryChecksum,
                                           const std::vector<std::shared_ptr<SongEntry>>& songs) {
    StrikeCore::BinaryWriter records;
    std::int32_t count = 0;
    for (const auto& song : songs) {
        const auto iniTime = CacheTimeStamp::OfFile(song->iniPath());
        const auto chartTime = CacheTimeStamp::OfFile(song->chartPath());
        if (!iniTime || !chartTime) continue;
        records.WriteString(song->folderPath);
        records.WriteInt64(*iniTime);
        records.WriteInt64(*chartTime);
        song->WriteCacheRecord(records);
        ++count;
    }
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
            continue;
        }
        if (!onRecord(std::move(record))) return;
    }
}

}  // namespace zanvel
