#pragma once
// What the song scan takes from the game state and the settings: where the cache and the reports
// go, where the built-in packages lie, how paths are compared, which files count as a video
// background, whether duplicate charts are kept, and how a song's audio length is measured. The
// defaults are the game's own folders and settings defaults; the song folders themselves come
// from SongEnvironment.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace zanvel {

class SongEntry;

struct SongScanSettings {
    std::filesystem::path cacheFile;     // errors.txt is written beside it
    std::filesystem::path badSongsFile;
    std::filesystem::path builtInSongsFolder;  // the built-in .sng packages
    bool caseSensitive = true;                 // false: paths are lower-cased
    std::vector<std::string> videoExtensions;
    bool allowDuplicateSongs = false;
    // Seconds of the song's audio without its crowd stem; 0 or less when it has none that plays.
    std::function<double(const SongEntry&)> audioLength;

    // The game's folders ("songcache.bin" in the persistent folder, "badsongs.txt" in the data
    // folder, "songs" in the assets), the video list ".mp4|.avi|.webm|.vp8|.ogv|.mpeg" and a
    // length measured by decoding the folder's stems.
    static SongScanSettings Defaults();
    // The longest stem of a song folder that decodes, without the crowd stem; 0 for a package
    // (its length is in its metadata) or a folder with no stem that decodes.
    static double DecodedAudioLength(const SongEntry& song);
};

}  // namespace zanvel
