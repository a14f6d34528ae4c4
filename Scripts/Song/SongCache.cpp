#include "Song/SongCache.h"

#include <stdexcept>
#include <string>

#include "Song/CacheTimeStamp.h"
#include "Song/SongEntry.h"
#include "StrikeCore/InvariantText.h"

namespace zanvel {

namespace fs = std::filesystem;

void SongCache::WriteMetadataTables(StrikeCore::BinaryWriter& writer, const MetadataTableSet& tables) {
    for (int kind = 0; kind < MetadataKindCount; ++kind) {
        writer.WriteByte(static_cast<std::uint8_t>(kind));
        writer.WriteInt32(static_cast<std::int32_t>(tables[kind].size()));
        for (const auto& value : tables[kind]) writer.WriteString(value->text);
    }
}

void SongCache::ReadMetadataTables(StrikeCore::BinaryReader& reader, MetadataTableSet& tables) {
    for (int table = 0; table < MetadataKindCount; ++table) {
        const std::uint8_t kind = reader.ReadByte();
        if (kind >= MetadataKindCount) throw StrikeCore::BinaryFormatError("metadata kind " + std::to_string(kind) + " has no table");
        const std::int32_t count = reader.ReadInt32();
        // Every text takes at least its one-byte length.
        if (count < 0 || static_cast<std::size_t>(count) > reader.Remaining())
            throw StrikeCore::BinaryFormatError("metadata table of " + std::to_string(count) + " values");
        auto& values = tables[kind];
        values.clear();
        values.reserve(static_cast<std::size_t>(count));
        for (std::int32_t i = 0; i < count; ++i)
            values.push_back(SongMetadataValue::Create(static_cast<MetadataKind>(kind), reader.ReadString(), i));
    }
}

std::vector<std::uint8_t> SongCache::Build(const StrikeCore::SongHash& libraryChecksum, const MetadataTableSet& tables,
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
    WriteMetadataTables(file, tables);
    file.WriteInt32(count);
    file.WriteBytes(records.Data());
    return file.Take();
}

void SongCache::Read(std::span<const std::uint8_t> bytes, MetadataTableSet& tables, bool lowerCasePaths,
                     StrikeCore::SongHash& libraryChecksum, const std::function<bool(SongCacheRecord)>& onRecord) {
    StrikeCore::BinaryReader reader(bytes);
    if (reader.ReadInt32() != Version) throw std::runtime_error("Cache version is wrong!");
    libraryChecksum.SetData(reader.ReadBytes(StrikeCore::SongHash::length));
    ReadMetadataTables(reader, tables);
    const auto lookup = [&tables](MetadataKind kind, std::int32_t index) {
        return SongScanLibrary::ValueAt(tables, kind, index);
    };
    const std::int32_t count = reader.ReadInt32();
    if (count < 0) throw StrikeCore::BinaryFormatError("negative song count");
    for (std::int32_t i = 0; i < count; ++i) {
        std::string path = reader.ReadString();
        if (lowerCasePaths) path = StrikeCore::InvariantText::ToLower(path);
        SongCacheRecord record;
        record.iniTime = reader.ReadInt64();
        record.chartTime = reader.ReadInt64();
        record.song = std::make_shared<SongEntry>(reader, path, lookup);
        if (!onRecord(std::move(record))) return;
    }
}

}  // namespace zanvel
