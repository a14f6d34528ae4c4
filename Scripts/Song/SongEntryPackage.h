#pragma once
// What a song entry reads of an opened .sng package: its metadata record and its chart bytes. The
// package reader provides an implementation through SongEnvironment::openPackage.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zanvel {

class SongEntryPackage {
public:
    struct Metadata {
        std::string chartName;
        std::string name, artist, album, genre, charter, year, loadingPhrase;
        std::array<std::int8_t, 12> ratings{};  // in the package's order (Band, Guitar, GuitarCoop, Bass, ...)
        std::int32_t previewStart = -1;         // ms
        std::string iconName;
        std::int16_t playlistTrack = 16000;
        std::int16_t albumTrack = 16000;
        std::int32_t songLength = 0;            // ms
        std::array<std::uint8_t, 16> hash{};
    };

    virtual ~SongEntryPackage() = default;
    virtual const Metadata& GetMetadata() const = 0;
    virtual std::vector<std::uint8_t> ChartBytes() = 0;
    // Releases the mapping; called when the same path is opened again.
    virtual void Dispose() = 0;
};

}  // namespace zanvel
