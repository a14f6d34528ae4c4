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

#include "StrikeCore/OrderedWorkPool.h"

namespace zanvel {

class SongEntry;

struct SongScanSettings {
    std::filesystem::path cacheFile;  // errors.txt is written beside it
    std::filesystem::path badSongsFile;
    std::filesystem::path builtInSongsFolder;  // the built-in .sng packages
    bool caseSensitive = true;                 // false: paths are lower-cased
    std::vector<std::string> videoExtensions;
    bool allowDuplicateSongs = false;
    // Threads that read and parse new folders, walk the folders and stat the files the cache
    // records (ZANVEL_JOBS, else the machine's hardware threads); the outcome is the same for any
    // number.
    unsigned workerThreads = StrikeCore::WorkerThreadCount();
    // Seconds of the song's audio without its crowd stem; 0 or less when it has none that plays.
    std::function<double(const SongEntry&)> audioLength;

    static constexpr const char* DefaultCacheFileName = "songcache.bin";

    // The game's folders ("songcache.bin" in the persistent folder, "badsongs.txt" in the data
    // folder, the built-in songs folder), the video list ".mp4|.avi|.webm|.vp8|.ogv|.mpeg" and a
    // length measured by decoding the folder's stems.
    static SongScanSettings Defaults();
    // The cache file of the setting cache_file: that file name in the persistent folder. A value that
    // is not a plain file name (empty, with a folder, "..") gives the default name, with a warning.
    static std::filesystem::path CacheFilePath(const std::string& fileName);
    // The longest stem of a song folder that decodes, without the crowd stem; 0 for a package
    // (its length is in its metadata) or a folder with no stem that decodes.
    static double DecodedAudioLength(const SongEntry& song);
};

}  // namespace zanvel
