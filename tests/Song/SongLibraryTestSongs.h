/*
 * Builds library entries from a plain description whose fields have defaults, so a test states
 * only what it cares about. The description goes to MakeSong, which fills the raw fields of an
 * entry and then has the entry build its metadata from them. Add appends the result to the static
 * song list of the library, and Generate calls Add in a loop with values derived from the index.
 * That list is shared state: songs pile up across calls until something clears it.
 */
#pragma once
// Song entries made in memory for library tests and benchmarks: metadata texts, lengths, dates,
// charts, ratings and scores set directly, values shared through the library's tables.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Song/SongEntry.h"
#include "Song/SongLibrary.h"

namespace testsongs {

struct SongSpec {
    std::string name = "Song";
    std::string artist = "Artist";
    std::string album = "Album";
    std::string genre = "Rock";
    std::string year = "2000";
    std::string charter = "Charter";
    std::string playlist;  // empty: none
    std::int32_t songLength = 180000;
    std::int16_t albumTrack = 1;
    std::int16_t playlistTrack = 1;
    std::string iconName;
    int dayAdded = 0;  // days after 2024-01-01 UTC
    // Bit mask copied as it is into the entry's charts; 0 leaves the song without chart bits.
    std::int64_t charts = 0;
    // At most one instrument gets a rating; when unset, the entry keeps the ratings it was
    // constructed with.
    std::optional<std::pair<StrikeCore::Instrument, std::int8_t>> intensity;
    std::uint16_t playCount = 0;
    std::optional<zanvel::ScoreRecord> record;  // the score instrument of library tests is Guitar
    bool lyrics = false;
    // First byte of the 16-byte checksum, the rest being zero. Songs with equal bytes, such as two
    // left at the default, share a checksum.
    std::uint8_t hashByte = 0;
};

inline std::chrono::system_clock::time_point Day(int day) {
    using namespace std::chrono;
    // Midnight UTC, whatever the local time zone: Day(31) is 2024-02-01 00:00.
    return sys_days{year{2024} / January / 1} + days{day};
}

inline std::shared_ptr<zanvel::SongEntry> MakeSong(const SongSpec& spec) {
    using zanvel::MetadataKind;
    auto song = std::make_shared<zanvel::SongEntry>("/nonexistent/zanvel-test-song");
    auto set = [&](MetadataKind kind, const std::string& text) { song->metadataCache[static_cast<int>(kind)] = text; };
    set(MetadataKind::Name, spec.name);
    set(MetadataKind::Artist, spec.artist);
    set(MetadataKind::Album, spec.album);
    set(MetadataKind::Genre, spec.genre);
    set(MetadataKind::Year, spec.year);
    set(MetadataKind::Charter, spec.charter);
    song->topLevelPlaylist = spec.playlist;
    song->songLength = spec.songLength;
    song->albumTrack = spec.albumTrack;
    song->playlistTrack = spec.playlistTrack;
    song->iconName = spec.iconName;
    song->dateAdded = Day(spec.dayAdded);
    song->charts.mask = spec.charts;
    if (spec.intensity) song->intensities[static_cast<int>(spec.intensity->first)] = spec.intensity->second;
    if (spec.record) song->scores->Merge(*spec.record);
    // Assigned after the merge, so the count is the one in the description whatever merging a
    // record does to it.
    song->scores->playCount = spec.playCount;
    song->lyrics = spec.lyrics;
    std::array<std::uint8_t, 16> hash{};
    hash[0] = spec.hashByte;
    song->SetChecksumData(hash);
    // Comes last because it works from the texts placed in the cache above.
    song->BuildMetadata();
    return song;
}

inline zanvel::SongEntry& Add(const SongSpec& spec) {
    zanvel::SongLibrary::Songs.push_back(MakeSong(spec));
    // The reference is to the entry, not to the list's slot, so it stays valid when the list grows
    // and for as long as a shared pointer holds the entry.
    return *zanvel::SongLibrary::Songs.back();
}

// A library of `count` songs whose texts, lengths, dates, parts, ratings and scores vary with
// the index, with repeats, ties and blank fields mixed in.
inline void Generate(int count) {
    using StrikeCore::Instrument;
    static const char* const words[] = {"Alpha", "beta", "Gamma", "delta", "Épée", "Zulu", "the Omega", "An Echo", "ärger", ""};
    for (int i = 0; i < count; ++i) {
        SongSpec spec;
        spec.name = std::string(words[i % 10]) + " " + std::to_string(i * 7919 % 1000);
        spec.artist = words[(i / 3) % 10];
        spec.album = std::string(words[(i / 7) % 10]) + " Album";
        // The modulus 9 stops before the empty last word, so blank genres come only from multiples
        // of 11.
        spec.genre = i % 11 == 0 ? "" : words[(i / 5) % 9];
        spec.year = i % 13 == 0 ? "unknown" : std::to_string(1970 + i % 50);
        spec.charter = i % 17 == 0 ? "<color=red>Red</color>" : words[(i / 11) % 10];
        spec.playlist = i % 4 == 0 ? "" : std::string("pack") + std::to_string(i % 6) + "\\disc " + std::to_string(i % 3);
        // The remainder is below 600000, so taking off 700000 makes every 97th length negative:
        // song 0 gets -700000, song 97 gets -110709.
        spec.songLength = (i * 37003) % 600000 - (i % 97 == 0 ? 700000 : 0);
        spec.albumTrack = static_cast<std::int16_t>(i % 12);
        spec.playlistTrack = static_cast<std::int16_t>(i % 9);
        spec.iconName = i % 5 == 0 ? "" : (i % 5 == 1 ? "unknownsource" : "source" + std::to_string(i % 3));
        spec.dayAdded = i % 40;
        // Four neighbouring bits, placed by index: i = 5 gives bits 20 to 23. The shift reaches
        // 44, hence the 64-bit operand.
        spec.charts = i % 8 == 0 ? 0 : (std::int64_t{0xF} << (4 * (i % 12)));
        spec.intensity = std::pair{static_cast<Instrument>(i % 12), static_cast<std::int8_t>(i % 9 - 2)};
        spec.playCount = static_cast<std::uint16_t>(i % 6);
        if (i % 3 == 0)
            spec.record = zanvel::ScoreRecord(Instrument::Guitar, {}, static_cast<std::uint8_t>(i % 101), i % 10 == 0,
                                              static_cast<std::uint8_t>(i % 8), {}, i, 100);
        spec.lyrics = i % 2 == 0;
        // Wraps at 256, so song 256 has the same checksum as song 0.
        spec.hashByte = static_cast<std::uint8_t>(i);
        Add(spec);
    }
}

}  // namespace testsongs
