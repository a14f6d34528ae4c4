#pragma once
// The song's metadata record inside a package header. Strings are a signed 32-bit byte count and
// that many ASCII bytes.
#include <array>
#include <cstdint>
#include <string>

#include "StrikeCore/BinaryReader.h"
#include "StrikeCore/BinaryWriter.h"
#include "StrikeCore/SongHash.h"

namespace zanvel {

// The order of the twelve difficulty ratings in a package.
enum class PackageRating {
    Band,
    Guitar,
    GuitarCoop,
    Bass,
    Rhythm,
    Drums,
    ProDrums,
    Keys,
    SixFretGuitar,
    SixFretBass,
    SixFretRhythm,
    SixFretCoop,
};

struct SongPackageMetadata {
    static constexpr int ratingCount = 12;

    std::string chartName;  // a name with the extension ".mid" marks a MIDI chart
    std::string name;
    std::string artist;
    std::string album;
    std::string genre;
    std::string charter;
    std::string year;
    std::string loadingPhrase;
    std::array<std::int8_t, ratingCount> ratings{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};  // -1: not rated
    std::int32_t previewStart = 0;  // milliseconds
    std::string iconName;
    std::int32_t playlistTrack = 0;
    std::int32_t albumTrack = 0;
    std::int32_t songLength = 0;  // milliseconds
    StrikeCore::SongHash checksum;

    std::int8_t Rating(PackageRating which) const { return ratings[static_cast<std::size_t>(which)]; }

    // Reads the record at the reader's position and advances past it. Throws
    // StrikeCore::BinaryFormatError when it runs past the data or a string length is negative.
    void Read(StrikeCore::BinaryReader& reader);
    void Write(StrikeCore::BinaryWriter& writer) const;
};

}  // namespace zanvel
