#pragma once
// One song of the library: where it lives, its chart file, metadata texts, difficulty ratings,
// charted parts, length, checksum and scores; read from a song folder's song.ini (or the chart
// header) or from a .sng package, and written back to song.ini when the scan learns more.
#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

#include "Song/ChartAvailability.h"
#include "Song/ScoreRecord.h"
#include "Song/SongMetadataValue.h"
#include "Song/SongPackage.h"
#include "Song/SongScores.h"
#include "StrikeCore/BinaryReader.h"
#include "StrikeCore/BinaryWriter.h"
#include "StrikeCore/Instrument.h"
#include "StrikeCore/SongHash.h"

namespace zanvel {

class Chart;
struct ChartSongContext;
class SongIniOptions;

// A cached package that can no longer be opened (deleted, moved, damaged). Its record was read to
// the end before the package was opened, so the rest of the cache can still be read.
class CachedPackageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SongEntry {
public:
    static constexpr int INTENSITY_COUNT = 12;
    static constexpr std::int16_t NoTrackNumber = 16000;

    std::string folderPath;  // the song folder, or the package file
    std::string chartName;   // notes.mid or notes.chart as found on disk, or the package's chart name
    bool isEnc = false;      // a .sng package
    std::shared_ptr<SongPackage> songEnc;
    std::array<std::shared_ptr<SongMetadataValue>, MetadataKindCount> metadata;
    // The texts as the readers found them, by MetadataKind; unset when no reader gave one.
    std::array<std::optional<std::string>, MetadataKindCount> metadataCache;
    ChartAvailability charts;
    std::array<std::int8_t, INTENSITY_COUNT> intensities{};  // by Instrument value; -1: not rated
    std::int32_t songLength = 0;     // ms; 0 or less: unknown
    std::int32_t previewStart = -1;  // ms; -1: none given
    std::string iconName;            // lower case
    std::int16_t albumTrack = NoTrackNumber;
    std::int16_t playlistTrack = NoTrackNumber;
    bool lyrics = false;
    bool modchart = false;
    bool forceProDrums = false;
    bool forceFiveLane = false;
    bool videoBackground = false;
    std::string topLevelPlaylist;  // lower case
    std::string subPlaylist;       // lower case
    std::chrono::system_clock::time_point dateAdded{};
    StrikeCore::SongHash checksum;
    std::shared_ptr<SongScores> scores = std::make_shared<SongScores>();
    bool metadataLoaded = false;
    // The metadata came from song.ini's song section, not from the chart header.
    bool metadataFromIni = false;
    bool filtered = false;
    bool isAvailableOnline = true;

    // Reads a song folder (song.ini, else the header of notes.chart) or opens a .sng package.
    // Throws what the package reader throws for a package that cannot be opened. A chart header
    // read sets its offset as the delay of `options` (the game's current song options by default).
    explicit SongEntry(const std::string& path);
    SongEntry(const std::string& path, SongIniOptions& options);
    // Reads the entry's own part of its song cache record (chart name to checksum) at the reader's
    // position, its metadata bound to the song library's shared values; a package is opened again
    // and its metadata read into the fields. Throws StrikeCore::BinaryFormatError for a record that
    // runs past the data or names a metadata value the library's tables do not hold, and
    // CachedPackageError for a package that cannot be opened.
    SongEntry(StrikeCore::BinaryReader& reader, const std::string& path);
    SongEntry(const SongEntry&) = delete;
    SongEntry& operator=(const SongEntry&) = delete;

    bool ReadIni(const std::filesystem::path& path);
    bool ReadChartHeader(const std::filesystem::path& path);
    bool ReadChartHeader(const std::filesystem::path& path, SongIniOptions& options);
    bool ReadPackageMetadata(const SongPackageMetadata& metadata);
    // The counterpart of the cache-record constructor.
    void WriteCacheRecord(StrikeCore::BinaryWriter& writer) const;
    void BuildMetadata();
    void FillDefaultPlaylist();

    // Writes what the entry knows into song.ini, keeping every other line of the file. Nothing is
    // written for a package, nor into a file whose text is not UTF-8 (it could not be written back
    // unchanged). Gives whether the file was written.
    // The end_events and, with `writeOptions`, the delay and video start written are those of
    // `options` (the game's current song options by default).
    bool WriteMetadata(bool writeOptions);
    bool WriteMetadata(bool writeOptions, const SongIniOptions& options);

    // The chart for the scan (no checksum test); throws what the readers throw.
    std::unique_ptr<Chart> ParseChart(bool scanOnly);
    // The same with the chosen song's values and the MIDI multiplier note given, for reading
    // charts on threads that must not touch the game state.
    std::unique_ptr<Chart> ParseChart(bool scanOnly, const ChartSongContext& context, std::int32_t multiplierNote);
    // The chart for play, read from disk and checked against the checksum; null on failure.
    std::unique_ptr<Chart> LoadChart();

    void SetChecksum(std::span<const std::uint8_t> chartBytes);
    void SetChecksumData(std::span<const std::uint8_t> sixteenBytes);
    void ClearChecksumString() { checksumStringCached_.reset(); }

    std::int8_t GetIntensity(StrikeCore::Instrument instrument) const;
    const SongMetadataValue* GetMetadata(MetadataKind kind) const { return metadata[static_cast<int>(kind)].get(); }
    std::string GetLoadingPhrase() const;
    // Merges the record, saves all scores and gives whether it beat the stored score.
    bool RecordScore(const ScoreRecord& record);

    const SongMetadataValue* Name() const { return GetMetadata(MetadataKind::Name); }
    const SongMetadataValue* Artist() const { return GetMetadata(MetadataKind::Artist); }
    const SongMetadataValue* Album() const { return GetMetadata(MetadataKind::Album); }
    const SongMetadataValue* Genre() const { return GetMetadata(MetadataKind::Genre); }
    const SongMetadataValue* Year() const { return GetMetadata(MetadataKind::Year); }
    const SongMetadataValue* Charter() const { return GetMetadata(MetadataKind::Charter); }
    const SongMetadataValue* Playlist() const { return GetMetadata(MetadataKind::Playlist); }
    std::string Name_StrippedTags() const { return StrippedTags(MetadataKind::Name); }
    std::string Artist_StrippedTags() const { return StrippedTags(MetadataKind::Artist); }
    std::string Album_StrippedTags() const { return StrippedTags(MetadataKind::Album); }
    std::string Genre_StrippedTags() const { return StrippedTags(MetadataKind::Genre); }
    std::string Charter_StrippedTags() const { return StrippedTags(MetadataKind::Charter); }
    std::string Year_Stripped() const;

    std::filesystem::path iniPath() const;
    std::filesystem::path chartPath() const;
    bool isMIDIChart() const;
    bool HasLength() const { return songLength > 0; }
    bool HasValidName() const;
    const std::string& checksumString() const;
    std::uint16_t playCount() const { return scores->playCount; }
    std::int64_t Playtime() const { return std::int64_t{songLength} * playCount(); }
    std::string ToString() const;

private:
    void OpenPackage();
    std::string StrippedTags(MetadataKind kind) const;
    std::string MetadataText(MetadataKind kind) const;
    std::string TextToWrite(MetadataKind kind, const std::optional<std::string>& inFile) const;
    std::unique_ptr<Chart> ParseChartBytes(std::span<const std::uint8_t> bytes, bool scanOnly,
                                           const ChartSongContext& context, std::int32_t multiplierNote) const;

    mutable std::optional<std::string> checksumStringCached_;
    mutable bool isMidiChartCache_ = false;
    mutable bool isTypeCached_ = false;
};

}  // namespace zanvel
