/*
 * Holds one song, either a folder with song.ini and a chart or a single .sng package, and moves
 * its data between disk, cache record and library tables. The readers leave plain texts in
 * metadataCache; BuildMetadata then turns them into library values in metadata, which the cache
 * record stores by index. An entry rebuilt from a cache record takes those values straight from
 * the library's tables instead. ParseChart and LoadChart both read the notes, but LoadChart first
 * compares a folder song's chart with the stored checksum. Open packages sit in one map under a
 * lock.
 */
#include "Song/SongEntry.h"

#include <cmath>
#include <limits>
#include <map>
#include <mutex>

#include "Song/CacheTimeStamp.h"
#include "Song/SongEnvironment.h"
#include "Song/SongIniText.h"
#include "Song/SongLibrary.h"
#include "StrikeCore/INIParser.h"
#include "StrikeCore/InvariantNumbers.h"
#include "StrikeCore/InvariantText.h"
#include "StrikeCore/StringUtils.h"
#include "StrikeCore/TextFile.h"
#include "charts/Chart.h"
#include "charts/ChartLog.h"
#include "charts/MidiChartReader.h"

namespace zanvel {

namespace fs = std::filesystem;
using StrikeCore::Instrument;
using StrikeCore::InvariantText;

namespace {

constexpr std::string_view Section = "song";

// The song.ini names of one rating; an empty olderKey means there is no earlier name to fall back
// on.
struct RatingKey {
    Instrument instrument;
    std::string_view key;
    std::string_view olderKey;  // the name earlier tools wrote, read when the current one is absent
};

// The order song.ini is read in.
constexpr std::array<RatingKey, SongEntry::INTENSITY_COUNT> ReadRatingKeys{{
    {Instrument::Band, "diff_band", {}},
    {Instrument::Guitar, "diff_guitar", {}},
    {Instrument::Rhythm, "diff_rhythm", {}},
    {Instrument::GuitarCoop, "diff_guitar_coop", "diff_coop"},
    {Instrument::Bass, "diff_bass", {}},
    {Instrument::Drums, "diff_drums", {}},
    {Instrument::ProDrums, "diff_drums_real", {}},
    {Instrument::Keys, "diff_keys", {}},
    {Instrument::GHLGuitar, "diff_guitarghl", {}},
    {Instrument::GHLBass, "diff_bassghl", {}},
    {Instrument::GHLGuitarCoop, "diff_guitar_coop_ghl", "diff_coopghl"},
    {Instrument::GHLRhythm, "diff_rhythm_ghl", "diff_rhythmghl"},
}};

// The order song.ini is written in.
constexpr std::array<Instrument, SongEntry::INTENSITY_COUNT> WriteRatingOrder{
    Instrument::Band, Instrument::Guitar, Instrument::Rhythm, Instrument::Bass, Instrument::Drums,
    Instrument::ProDrums, Instrument::Keys, Instrument::GHLGuitar, Instrument::GHLBass, Instrument::GHLRhythm,
    Instrument::GHLGuitarCoop, Instrument::GuitarCoop,
};

// The empty result is for an instrument without a row; all those in WriteRatingOrder have one.
std::string_view RatingKeyOf(Instrument instrument) {
    for (const RatingKey& rating : ReadRatingKeys)
        if (rating.instrument == instrument) return rating.key;
    return {};
}

// Place of each Instrument's rating in a package's metadata record.
constexpr std::array<int, SongEntry::INTENSITY_COUNT> PackageRatingPlace{1, 3, 4, 2, 8, 9, 5, 7, 0, 6, 10, 11};

// Older name first, current name second. These are the same pairs as the olderKey rows of
// ReadRatingKeys, so a new one belongs in both.
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> RenamedKeys{{
    {"diff_coop", "diff_guitar_coop"},
    {"diff_coopghl", "diff_guitar_coop_ghl"},
    {"diff_rhythmghl", "diff_rhythm_ghl"},
}};

// Charter is absent because it has a second key, frets, so ReadIniTexts and WriteMetadata treat it
// on their own.
constexpr std::array<std::pair<MetadataKind, std::string_view>, 5> TextKeys{{
    {MetadataKind::Name, "name"},
    {MetadataKind::Artist, "artist"},
    {MetadataKind::Album, "album"},
    {MetadataKind::Genre, "genre"},
    {MetadataKind::Year, "year"},
}};

using IniTexts = std::array<std::optional<std::string>, MetadataKindCount>;

// The metadata texts of a song.ini's section: name, artist, album, genre, year, and charter (frets
// when there is no charter). The playlist is not among them.
IniTexts ReadIniTexts(const StrikeCore::INIParser& ini) {
    IniTexts texts;
    for (const auto& [kind, key] : TextKeys) texts[static_cast<int>(kind)] = ini.ReadValue(Section, key, "");
    // A text found under frets is later written under charter, the only one of the two keys
    // WriteMetadata sets.
    const std::string_view charterKey = ini.IsKeyExists(Section, "charter") ? "charter" : "frets";
    texts[static_cast<int>(MetadataKind::Charter)] = ini.ReadValue(Section, charterKey, "");
    return texts;
}

// The order of the ratings in a song cache record.
constexpr std::array<Instrument, SongEntry::INTENSITY_COUNT> CacheRatingOrder{
    Instrument::Band,      Instrument::Guitar,  Instrument::Rhythm,        Instrument::GuitarCoop,
    Instrument::Bass,      Instrument::Drums,   Instrument::ProDrums,      Instrument::Keys,
    Instrument::GHLGuitar, Instrument::GHLBass, Instrument::GHLGuitarCoop, Instrument::GHLRhythm,
};

// Guards the map that Containers gives out; hold it for as long as the map or an iterator into it
// is in use.
std::mutex containersLock;
// Open packages by folderPath, at most one for a path.
std::map<std::string, std::shared_ptr<SongPackage>>& Containers() {
    static std::map<std::string, std::shared_ptr<SongPackage>> containers;
    return containers;
}

// A view and not a copy: the string must outlive it and stay unchanged meanwhile.
std::span<const std::uint8_t> AsBytes(const std::string& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

// The search goes on behind the inserted text, so a replacement that itself contains the searched
// text is not replaced again. The searched text must not be empty, since that is found at every
// place and the loop would not end.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Casting a double outside the int32 range is undefined, so the limits are tested first: 3e9 gives
// 2147483647, -3e9 gives -2147483648 and NaN gives 0.
std::int32_t SaturatingInt32(double value) {
    if (std::isnan(value)) return 0;
    if (!(value > std::numeric_limits<std::int32_t>::min())) return std::numeric_limits<std::int32_t>::min();
    if (!(value < std::numeric_limits<std::int32_t>::max())) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value);
}

// Seconds to whole milliseconds, rounded up; a product within rounding error of a whole number
// counts as that number, so "2.007" gives 2007 and not 2008.
std::int32_t CeilMilliseconds(double seconds) {
    const double ms = seconds * 1000.0;
    const double nearest = std::nearbyint(ms);
    // The tolerance grows with the value and is about 0.000002 at 2007 ms. So 2.0071 s, which is
    // 2007.1 ms, goes up to 2008, and -0.0015 s gives -1. For an infinite value the difference is
    // NaN and the test fails, so ceil hands the infinity on to SaturatingInt32.
    return SaturatingInt32(std::fabs(ms - nearest) <= 1e-9 * std::max(1.0, std::fabs(ms)) ? nearest : std::ceil(ms));
}

}  // namespace

// Reading a chart header resets and fills the options, here the environment's current ones. Use
// the other constructor with an object of your own to leave those untouched.
SongEntry::SongEntry(const std::string& path) : SongEntry(path, *SongEnvironment::Current().currentOptions) {}

SongEntry::SongEntry(const std::string& path, SongIniOptions& options) {
    // With an error code, is_directory gives false for a path it cannot look up instead of
    // throwing. A folder whose name ends in ".sng" is still read as a folder.
    std::error_code ignored;
    // The name is tested first: most paths are folders, and the name test needs no file system call.
    isEnc = path.ends_with(".sng") && !fs::is_directory(path, ignored);
    // -1 stands for "no rating" and must be in place before a reader runs, as a reader may leave
    // the ratings alone.
    intensities.fill(-1);
    folderPath = path;
    if (isEnc) {
        OpenPackage();
    } else {
        metadataFromIni = ReadIni(fs::path(folderPath) / "song.ini");
        // The chart header is only the fallback for a song.ini that gave nothing, so the options
        // stay as they are when ReadIni succeeds.
        metadataLoaded = metadataFromIni || ReadChartHeader(fs::path(folderPath) / "notes.chart", options);
    }
}

// Takes the fields in exactly the order WriteCacheRecord puts them. The record has no field names,
// so a field added, moved or resized on one side shifts all that follow; change both together and
// raise SongCache::Version. SongCache::Read has already taken the path and the time stamps that
// come before.
SongEntry::SongEntry(StrikeCore::BinaryReader& reader, const std::string& path) {
    intensities.fill(-1);
    folderPath = path;
    chartName = reader.ReadString();
    isEnc = reader.ReadBoolean();
    for (int kind = 0; kind < MetadataKindCount; ++kind) {
        const std::int32_t index = reader.ReadInt32();
        // The library's tables must already hold the cache file's values, or the index points to
        // nothing or to another text. metadataCache stays empty for a folder song, which
        // TextToWrite relies on.
        metadata[kind] = SongLibrary::GetMetadataValue(static_cast<MetadataKind>(kind), index);
        if (!metadata[kind])
            throw StrikeCore::BinaryFormatError("metadata index " + std::to_string(index) +
                                                " outside its table");
    }
    charts.mask |= reader.ReadInt64();
    lyrics = reader.ReadBoolean();
    for (Instrument instrument : CacheRatingOrder)
        intensities[static_cast<int>(instrument)] = reader.ReadSByte();
    previewStart = reader.ReadInt32();
    iconName = reader.ReadString();
    albumTrack = reader.ReadInt16();
    playlistTrack = reader.ReadInt16();
    modchart = reader.ReadBoolean();
    videoBackground = reader.ReadBoolean();
    forceProDrums = reader.ReadBoolean();
    forceFiveLane = reader.ReadBoolean();
    songLength = reader.ReadInt32();
    dateAdded = CacheTimeStamp::FromBinary(reader.ReadInt64());
    topLevelPlaylist = reader.ReadString();
    subPlaylist = reader.ReadString();
    SetChecksumData(reader.ReadBytes(16));
    // Set before OpenPackage, which would otherwise read the package's metadata itself, inside the
    // try block below.
    metadataLoaded = true;
    // A folder song is complete here without any of its files being opened.
    if (!isEnc) return;
    try {
        OpenPackage();
    } catch (const std::exception& failure) {
        // A type of its own lets SongCache::Read drop this one record and go on, while a damaged
        // cache file still ends the read.
        throw CachedPackageError(folderPath + ": " + failure.what());
    }
    // The package's own values replace those of the record, among them the chart name, ratings,
    // track numbers and checksum. The library values in metadata remain the cached ones.
    ReadPackageMetadata(songEnc->metadata);
}

void SongEntry::WriteCacheRecord(StrikeCore::BinaryWriter& writer) const {
    writer.WriteString(chartName);
    writer.WriteBoolean(isEnc);
    // A text without a library value is stored as -1. The reading constructor throws for an index
    // that yields no value, so run BuildMetadata before an entry goes into the cache.
    for (const auto& value : metadata) writer.WriteInt32(value ? value->index : -1);
    writer.WriteInt64(charts.mask);
    writer.WriteBoolean(lyrics);
    // GetIntensity puts the Drums rating in place of a missing ProDrums one, so the record holds
    // the substitute and not -1.
    for (Instrument instrument : CacheRatingOrder) writer.WriteSByte(GetIntensity(instrument));
    writer.WriteInt32(previewStart);
    writer.WriteString(iconName);
    writer.WriteInt16(albumTrack);
    writer.WriteInt16(playlistTrack);
    writer.WriteBoolean(modchart);
    writer.WriteBoolean(videoBackground);
    writer.WriteBoolean(forceProDrums);
    writer.WriteBoolean(forceFiveLane);
    writer.WriteInt32(songLength);
    writer.WriteInt64(CacheTimeStamp::ToBinary(dateAdded));
    writer.WriteString(topLevelPlaylist);
    writer.WriteString(subPlaylist);
    writer.WriteBytes(checksum.checksum);
}

// Replaces whatever package is open for this path. The lock is held until the new one is open and
// read, so packages open one at a time across all entries.
void SongEntry::OpenPackage() {
    std::lock_guard lock(containersLock);
    auto& containers = Containers();
    if (auto it = containers.find(folderPath); it != containers.end()) {
        // Dispose acts on the shared object itself, so an older entry of the same path that still
        // points to it is affected too.
        it->second->Dispose();
        containers.erase(it);
    }
    // If this throws, the map has no entry for the path and songEnc keeps its former value.
    songEnc = std::make_shared<SongPackage>(folderPath);
    containers[folderPath] = songEnc;
    if (!metadataLoaded) {
        ReadPackageMetadata(songEnc->metadata);
        metadataLoaded = true;
    }
}

// Gives false, never an exception derived from std::exception, when the file cannot be read or has
// no song section; the constructor then turns to notes.chart.
bool SongEntry::ReadIni(const fs::path& path) {
    isTypeCached_ = false;
    try {
        StrikeCore::INIParser ini;
        ini.OpenFromString(SongIniText::Decode(SongEnvironment::Current().ReadAllBytes(path)));
        if (!ini.IsSectionExists(Section)) return false;
        auto text = [&](std::string_view key) { return ini.ReadValue(Section, key, ""); };
        // Keeps the low 8 bits and reads them as signed: -1 stays -1, 256 becomes 0 and 200
        // becomes -56. lowWord does the same with 16 bits, so 70000 becomes 4464.
        auto lowByte = [](std::int32_t value) { return static_cast<std::int8_t>(value & 0xFF); };
        auto lowWord = [](std::int32_t value) { return static_cast<std::int16_t>(value & 0xFFFF); };

        const IniTexts texts = ReadIniTexts(ini);
        // The playlist has no text here, so its place in metadataCache is left for BuildMetadata
        // to fill.
        for (int kind = 0; kind < MetadataKindCount; ++kind)
            if (texts[kind]) metadataCache[kind] = texts[kind];
        for (const RatingKey& rating : ReadRatingKeys) {
            // The current name wins when both are present. A file with only "diff_coop = 3" gives
            // GuitarCoop the rating 3; one with neither key gives -1.
            const std::string_view key =
                rating.olderKey.empty() || ini.IsKeyExists(Section, rating.key) ? rating.key : rating.olderKey;
            intensities[static_cast<int>(rating.instrument)] = lowByte(ini.ReadValue(Section, key, -1));
        }
        previewStart = ini.ReadValue(Section, "preview_start_time", -1);
        iconName = InvariantText::ToLower(text("icon"));
        playlistTrack = lowWord(ini.ReadValue(Section, "playlist_track", std::int32_t{NoTrackNumber}));
        modchart = ini.ReadValue(Section, "modchart", false);
        songLength = ini.ReadValue(Section, "song_length", 0);
        forceProDrums = ini.ReadValue(Section, "pro_drums", false);
        forceFiveLane = ini.ReadValue(Section, "five_lane_drums", false);
        // Lower-cased so that "Rock" in one song.ini and "rock" in another name the same playlist.
        topLevelPlaylist = InvariantText::ToLower(text("playlist"));
        subPlaylist = InvariantText::ToLower(text("sub_playlist"));
        // The older key "track" counts only when "album_track" is absent.
        const std::string_view trackKey = ini.IsKeyExists(Section, "album_track") ? "album_track" : "track";
        albumTrack = lowWord(ini.ReadValue(Section, trackKey, std::int32_t{NoTrackNumber}));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool SongEntry::ReadChartHeader(const fs::path& path) {
    return ReadChartHeader(path, *SongEnvironment::Current().currentOptions);
}

// Reads the key lines up to the first closing brace, which is the first section of the file. The
// options are reset before the file is opened, so they lose their former values even when the read
// then fails.
bool SongEntry::ReadChartHeader(const fs::path& path, SongIniOptions& options) {
    options.ResetForChartHeader();
    isTypeCached_ = false;
    try {
        const std::string text = StrikeCore::TextFile::DecodeToUtf8(AsBytes(SongEnvironment::Current().ReadAllBytes(path)));
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find('\n', start);
            // A last line without a line break ends at the end of the text; start then lies past
            // it and the loop stops.
            if (end == std::string::npos) end = text.size();
            const std::string_view line = InvariantText::Trim(std::string_view(text).substr(start, end - start));
            start = end + 1;

            std::vector<std::string_view> parts;
            // Cuts the line at each "=". There is always at least one part, so parts[0] exists
            // even for a blank line.
            for (std::size_t from = 0;;) {
                const std::size_t equals = line.find('=', from);
                parts.push_back(line.substr(from, equals == std::string_view::npos ? std::string_view::npos : equals - from));
                if (equals == std::string_view::npos) break;
                from = equals + 1;
            }
            if (parts[0] == "}") break;
            // Lines such as "[Song]" and "{" have no "=" and are passed over.
            if (parts.size() < 2) continue;
            const std::string value(InvariantText::Trim(ReplaceAll(std::string(parts[1]), "\"", "")));
            const std::string key = InvariantText::ToLower(InvariantText::Trim(parts[0]));

            if (key == "name") {
                // An empty name or one of these two exact texts rejects the whole header, and the
                // constructor then leaves metadataLoaded false.
                if (value.empty() || value == "TEMPO TRACK" || value == "midi_export") return false;
                metadataCache[static_cast<int>(MetadataKind::Name)] = value;
            } else if (key == "artist") {
                metadataCache[static_cast<int>(MetadataKind::Artist)] = value;
            } else if (key == "album") {
                metadataCache[static_cast<int>(MetadataKind::Album)] = value;
            } else if (key == "genre") {
                metadataCache[static_cast<int>(MetadataKind::Genre)] = value;
            } else if (key == "charter") {
                metadataCache[static_cast<int>(MetadataKind::Charter)] = value;
            } else if (key == "year") {
                // Charts often write the year with a leading comma: ", 2007" becomes "2007".
                metadataCache[static_cast<int>(MetadataKind::Year)] = ReplaceAll(value, ", ", "");
            } else if (key == "offset") {
                const auto seconds = StrikeCore::InvariantNumbers::ParseDouble(value, StrikeCore::NumberStyles::Float);
                if (!seconds) return false;
                // The file gives seconds and the options take milliseconds: "0.5" gives 500. An
                // offset that is not a number fails the header, though texts read before it stay
                // in metadataCache.
                options.delay = CeilMilliseconds(*seconds);
            }
        }
        // The header carries no ratings, so any that an interrupted ReadIni left behind are
        // dropped.
        intensities.fill(-1);
        return metadataCache[static_cast<int>(MetadataKind::Name)].has_value();
    } catch (const std::exception&) {
        return false;
    }
}

// Copies the package's texts into metadataCache, not into metadata; BuildMetadata still has to run
// for an entry that did not come from the cache.
bool SongEntry::ReadPackageMetadata(const SongPackageMetadata& package) {
    chartName = package.chartName;
    metadataCache[static_cast<int>(MetadataKind::Name)] = package.name;
    metadataCache[static_cast<int>(MetadataKind::Artist)] = package.artist;
    metadataCache[static_cast<int>(MetadataKind::Album)] = package.album;
    metadataCache[static_cast<int>(MetadataKind::Genre)] = package.genre;
    metadataCache[static_cast<int>(MetadataKind::Charter)] = package.charter;
    metadataCache[static_cast<int>(MetadataKind::Year)] = package.year;
    // The package has its own order of ratings: intensities[0] takes ratings[1], and
    // intensities[8] takes ratings[0].
    for (int i = 0; i < INTENSITY_COUNT; ++i) intensities[i] = package.ratings[PackageRatingPlace[i]];
    previewStart = package.previewStart;
    iconName = package.iconName;
    playlistTrack = static_cast<std::int16_t>(package.playlistTrack);
    albumTrack = static_cast<std::int16_t>(package.albumTrack);
    songLength = package.songLength;
    SetChecksumData(package.checksum.checksum);
    // Also overrides the flag that a cache record may have set.
    modchart = false;
    return true;
}

// Needs the texts of a reader, so call it after one of them has run. It settles the playlist
// first, because the loop at the end registers that text along with the others.
void SongEntry::BuildMetadata() {
    metadata = {};
    auto& playlistText = metadataCache[static_cast<int>(MetadataKind::Playlist)];
    if (topLevelPlaylist.empty()) {
        FillDefaultPlaylist();
        if (playlistText) {
            // The top level is the part before the first backslash: "Rock\80s" gives "Rock".
            // Without a backslash it is the whole text.
            topLevelPlaylist = playlistText->substr(0, playlistText->find('\\'));
            subPlaylist.clear();
        }
    } else {
        // The reverse case, where song.ini named the playlist: "rock" and "80s" give "rock\80s".
        playlistText = subPlaylist.empty() ? topLevelPlaylist : topLevelPlaylist + "\\" + subPlaylist;
    }
    // A kind no reader supplied is registered as an empty text.
    for (int kind = 0; kind < MetadataKindCount; ++kind)
        metadata[kind] = SongLibrary::GetOrAddMetadataValue(static_cast<MetadataKind>(kind), metadataCache[kind].value_or(""));
}

// Derives the playlist from where the song lies. With the song folder "C:\Songs", the path
// "C:\Songs\Rock\80s\Tune" gives "Rock\80s", and "C:\Songs\Tune" gives an empty text. The text
// stays null when no song folder matches, and BuildMetadata then leaves the top level empty.
void SongEntry::FillDefaultPlaylist() {
    auto& playlistText = metadataCache[static_cast<int>(MetadataKind::Playlist)];
    playlistText.reset();
    if (isEnc) {
        playlistText = "Zanvel";
        return;
    }
    for (const std::string& folder : SongEnvironment::Current().songFolders) {
        if (!folderPath.starts_with(folder)) continue;
        // Closing separators go first, or the search for the last separator would stop at one of
        // them and count the song's own folder as part of the playlist.
        std::string rest = folderPath;
        while (rest.size() > 1 && rest.back() == fs::path::preferred_separator) rest.pop_back();
        rest = rest.size() > folder.size() ? rest.substr(folder.size()) : std::string();
        // Drops the separator after the song folder. The entries of songFolders must therefore not
        // end in one themselves, or the first letter of the next folder would go.
        if (!rest.empty()) rest.erase(0, 1);
        const std::size_t separator = rest.rfind(fs::path::preferred_separator);
        playlistText = separator == std::string::npos ? std::string() : rest.substr(0, separator);
        return;
    }
}

std::string SongEntry::MetadataText(MetadataKind kind) const {
    const SongMetadataValue* value = GetMetadata(kind);
    return value ? value->text : std::string();
}

// The text as read keeps the user's own words. A value's text may be the library's stand-in for a
// blank field ("Unknown Album") or have colour names replaced, which must not land in the file; so
// where no reader gave a text (an entry rebuilt from the cache, a chart header without that key)
// the file keeps the text it holds, or none.
std::string SongEntry::TextToWrite(MetadataKind kind, const std::optional<std::string>& inFile) const {
    // An empty text that was read still counts as read and is written as empty; only a null falls
    // back to the file.
    const auto& read = metadataCache[static_cast<int>(kind)];
    return read ? *read : inFile.value_or("");
}

bool SongEntry::WriteMetadata(bool writeOptions) {
    return WriteMetadata(writeOptions, *SongEnvironment::Current().currentOptions);
}

// Changes the keys listed here and leaves other keys of the file to the parser. Gives true only
// once Close has gone through; a package, a text that is not rewritable or an error gives false.
bool SongEntry::WriteMetadata(bool writeOptions, const SongIniOptions& options) {
    // A package's iniPath is the package file itself.
    if (isEnc) return false;
    const SongEnvironment& env = SongEnvironment::Current();
    const fs::path path = iniPath();
    try {
        // Tested on the raw bytes before the parser opens the file, so a refused file is not
        // touched. A file that does not exist yet skips the test.
        if (fs::exists(path) && !SongIniText::IsRewritable(StrikeCore::TextFile::ReadAllBytes(path))) {
            ChartLog::Warning("song.ini of " + folderPath + " is not UTF-8 text; it is left unchanged.");
            return false;
        }
        StrikeCore::INIParser ini;
        ini.Open(path);
        // Taken before the first WriteValue, so the fallback texts are those the file held on
        // opening.
        const IniTexts inFile = ReadIniTexts(ini);
        for (const auto& [kind, key] : TextKeys)
            ini.WriteValue(Section, key, TextToWrite(kind, inFile[static_cast<int>(kind)]));
        for (Instrument instrument : WriteRatingOrder)
            ini.WriteValue(Section, RatingKeyOf(instrument), std::int32_t{GetIntensity(instrument)});
        ini.WriteValue(Section, "preview_start_time", previewStart);
        ini.WriteValue(Section, "pro_drums", forceProDrums);
        ini.WriteValue(Section, "five_lane_drums", forceFiveLane);
        ini.WriteValue(Section, "icon", iconName);
        ini.WriteValue(Section, "album_track", std::int32_t{albumTrack});
        ini.WriteValue(Section, "playlist_track", std::int32_t{playlistTrack});
        ini.WriteValue(Section, "charter",
                       TextToWrite(MetadataKind::Charter, inFile[static_cast<int>(MetadataKind::Charter)]));
        ini.WriteValue(Section, "modchart", modchart);
        std::int32_t length = songLength;
        // The callback's length is in seconds: 183.4567 is written as 183456. Only the file gets
        // this value; songLength itself stays as it was.
        if (length <= 0 && env.loadedSongLength) length = SaturatingInt32(std::trunc(env.loadedSongLength() * 1000.0));
        ini.WriteValue(Section, "song_length", length);
        ini.WriteValue(Section, "end_events", options.endEvents);
        // Runs after the ratings are written, as it may replace one. "diff_coop = 3" becomes
        // "diff_guitar_coop = 3", while "diff_coop = -1" is only deleted and the rating written
        // above stays.
        for (const auto& [older, newer] : RenamedKeys) {
            if (!ini.IsKeyExists(Section, older)) continue;
            const std::int32_t value = ini.ReadValue(Section, older, -2);
            ini.KeyDelete(Section, older);
            if (value >= 0) ini.WriteValue(Section, newer, value);
        }
        // These values come from the options and not from the entry, so the caller must see to it
        // that they belong to this song.
        if (writeOptions) {
            ini.WriteValue(Section, "delay", options.delay);
            ini.WriteValue(Section, "video_start_time", options.videoStartTime);
        }
        // Has its own catch so that the log tells a failed flush from an error while the values
        // were being set.
        try {
            ini.Close();
        } catch (const std::exception& e) {
            ChartLog::Exception("Error flushing ini file to disk skipping write back. " + path.string() + ": " +
                                e.what());
            return false;
        }
    } catch (const std::exception& e) {
        ChartLog::Exception("Error writing " + path.string() + ": " + e.what());
        return false;
    }
    env.ReleaseFile(path);
    return true;
}

std::unique_ptr<Chart> SongEntry::ParseChartBytes(std::span<const std::uint8_t> bytes, bool scanOnly,
                                                  const ChartSongContext& context, std::int32_t multiplierNote) const {
    if (isMIDIChart()) return MidiChartReader::ReadBytes(bytes, scanOnly, context, multiplierNote);
    // The scan reads no beat lines, so it does not build them.
    return Chart::ChartFromBytes(bytes, scanOnly, context, chartName);
}

std::unique_ptr<Chart> SongEntry::ParseChart(bool scanOnly) {
    return ParseChart(scanOnly, ChartSongContext::Current(), SongEnvironment::Current().currentOptions->multiplierNote);
}

// Neither compares the checksum nor catches exceptions; both are left to the caller, unlike in
// LoadChart. A folder song's chart is read through the environment's reader.
std::unique_ptr<Chart> SongEntry::ParseChart(bool scanOnly, const ChartSongContext& context, std::int32_t multiplierNote) {
    isTypeCached_ = false;
    if (isEnc) return ParseChartBytes(songEnc->chartBytes, scanOnly, context, multiplierNote);
    const SongEnvironment& env = SongEnvironment::Current();
    const ChartFileReader reader = [&env](const fs::path& file) { return env.ReadAllBytes(file); };
    if (isMIDIChart()) return MidiChartReader::ReadFolder(folderPath, scanOnly, context, multiplierNote, reader);
    return Chart::ChartFromFolder(folderPath, scanOnly, context, reader);
}

// Gives null, with a logged message, when the chart differs from the stored checksum or an
// exception derived from std::exception is thrown, so callers must test the result.
std::unique_ptr<Chart> SongEntry::LoadChart() {
    isTypeCached_ = false;
    const SongEnvironment& env = SongEnvironment::Current();
    try {
        const ChartSongContext context = ChartSongContext::Current();
        const std::int32_t multiplierNote = env.currentOptions->multiplierNote;
        if (isEnc) return ParseChartBytes(songEnc->chartBytes, false, context, multiplierNote);
        // The file is read once and the same bytes are hashed and parsed, so a change on disk in
        // between cannot slip past the comparison.
        const std::string bytes = StrikeCore::TextFile::ReadAllBytes(chartPath());
        StrikeCore::SongHash hash;
        hash.ComputeHash(AsBytes(bytes));
        if (hash != checksum) {
            // The callbacks of the environment may be unset, so each is tested before its call.
            if (env.setRescanNeeded) env.setRescanNeeded();
            ChartLog::Exception((env.chosenSongName ? env.chosenSongName() : MetadataText(MetadataKind::Name)) +
                                " needs to be rescanned!");
            return nullptr;
        }
        return ParseChartBytes(AsBytes(bytes), false, context, multiplierNote);
    } catch (const std::exception& e) {
        ChartLog::Exception("Error loading chart! Exception: " + std::string(e.what()));
        return nullptr;
    }
}

// The checksum, the copy in scores and the cached text must change together. Go through this
// method or SetChecksumData instead of assigning checksum directly.
void SongEntry::SetChecksum(std::span<const std::uint8_t> chartBytes) {
    checksum.ComputeHash(chartBytes);
    scores->hash = checksum;
    ClearChecksumString();
}

void SongEntry::SetChecksumData(std::span<const std::uint8_t> sixteenBytes) {
    checksum.SetData(sixteenBytes);
    scores->hash = checksum;
    ClearChecksumString();
}

// -1 means no rating, and None or an instrument outside the array gives it too. ProDrums falls
// back to Drums: with Drums at 4 and ProDrums at -1, both give 4.
std::int8_t SongEntry::GetIntensity(Instrument instrument) const {
    if (instrument == Instrument::None) return -1;
    if (instrument == Instrument::ProDrums) {
        const std::int8_t pro = intensities[static_cast<int>(Instrument::ProDrums)];
        return pro != -1 ? pro : intensities[static_cast<int>(Instrument::Drums)];
    }
    const int index = static_cast<int>(instrument);
    return index >= 0 && index < INTENSITY_COUNT ? intensities[index] : std::int8_t{-1};
}

// A folder song's phrase is not kept in the entry, so each call opens song.ini again; a missing
// file gives an empty text.
std::string SongEntry::GetLoadingPhrase() const {
    if (isEnc) return songEnc ? songEnc->metadata.loadingPhrase : std::string();
    StrikeCore::INIParser ini;
    if (!SongIniText::OpenIfExists(ini, iniPath())) return {};
    return ini.ReadValue(Section, "loading_phrase", "");
}

bool SongEntry::RecordScore(const ScoreRecord& record) {
    // Compared before Merge, which may change the stored score. An equal score does not count as
    // beaten: 5000 against 5000 gives false.
    const bool beaten = record.score > scores->Get(record.instrument).score;
    scores->Merge(record);
    const SongEnvironment& env = SongEnvironment::Current();
    if (env.saveScores) env.saveScores();
    SongLibrary::RefreshScoreGroups();
    return beaten;
}

std::string SongEntry::StrippedTags(MetadataKind kind) const {
    return StrikeCore::StringUtils::StripTags(MetadataText(kind));
}

// Uses the value's group text instead of stripping tags from the year as written.
std::string SongEntry::Year_Stripped() const {
    const SongMetadataValue* year = Year();
    return year ? year->GroupText() : std::string("Unknown Year");
}

fs::path SongEntry::iniPath() const { return isEnc ? fs::path(folderPath) : fs::path(folderPath) / "song.ini"; }
// For a package this is the same file as iniPath, so SongCache::Build stores the time stamp of one
// file twice.
fs::path SongEntry::chartPath() const { return isEnc ? fs::path(folderPath) : fs::path(folderPath) / chartName; }

// Remembers its answer, so code that changes chartName must clear isTypeCached_ before the next
// call. The case of the extension does not matter: "notes.MID" is a MIDI chart.
bool SongEntry::isMIDIChart() const {
    if (!isTypeCached_) {
        isMidiChartCache_ = InvariantText::ToLower(fs::path(chartName).extension().string()) == ".mid";
        isTypeCached_ = true;
    }
    return isMidiChartCache_;
}

// Looks at the text as read and not at the library value, so it suits entries fresh from a reader.
// A folder song rebuilt from the cache has no such text and gives false.
bool SongEntry::HasValidName() const {
    const auto& name = metadataCache[static_cast<int>(MetadataKind::Name)];
    return name && !InvariantText::Trim(*name).empty();
}

// Made on first use and kept until the checksum is set again; copy the text if it has to last
// longer than that.
const std::string& SongEntry::checksumString() const {
    if (!checksumStringCached_) checksumStringCached_ = checksum.ToString();
    return *checksumStringCached_;
}

// Uses the library values, so before BuildMetadata only the folder path is filled in.
std::string SongEntry::ToString() const {
    return MetadataText(MetadataKind::Artist) + " - " + MetadataText(MetadataKind::Name) + " - " + folderPath;
}

}  // namespace zanvel
