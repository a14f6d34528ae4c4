/*
 * Builds the song library in two ways: a cache-only scan takes the cache's records as they are,
 * while a full scan checks each record against the disk, walks the song folders and reads what the
 * cache lacks. New paths pass through two stages: worker threads fill a PathProbe from the files,
 * then the scan thread takes the probes in list order and turns each into a song, a report or an
 * error. Cached songs whose files changed wait in two update lists and are read again after the
 * new paths. The checksum map, the reports and the per-song flags are shared by these steps and
 * are changed on the scan thread, so they need no lock. The order in RunFullScan matters, because
 * each step uses what the one before it left behind.
 */
#include "Song/SongScanner.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <cstdint>
#include <optional>
#include <set>
#include <stack>
#include <unordered_set>

#include "Song/CacheTimeStamp.h"
#include "Song/SongCache.h"
#include "Song/SongEntry.h"
#include "Song/SongEnvironment.h"
#include "Song/SongFilePrefetcher.h"
#include "Song/SongLibrary.h"
#include "Song/SongPackageError.h"
#include "StrikeCore/AtomicFile.h"
#include "StrikeCore/InvariantText.h"
#include "StrikeCore/OrderedWorkPool.h"
#include "StrikeCore/TextFile.h"
#include "StrikeCore/WorkStack.h"
#include "charts/Chart.h"
#include "charts/ChartLog.h"
#include "charts/ChartSongContext.h"
#include "charts/NoteTrackBuilder.h"
#include "engine/Debug.h"
#include "engine/Paths.h"
#include "engine/ThreadName.h"

namespace zanvel {

namespace fs = std::filesystem;
using StrikeCore::Difficulty;
using StrikeCore::Instrument;
using StrikeCore::InvariantText;

namespace {

// Each section's header lines; a second line is empty when a section has one.
constexpr std::array<std::array<std::string_view, 2>, SongScanner::ReportCount> ReportHeaders{{
    {"Warning: These folders contain lyrics that are not valid UTF-8, and may display missing or incorrect "
     "characters in-game."},
    {"Warning: These folders contain notes after the end event. End events will be disabled for these "
     "folders."},
    {"Warning: These folders contain lyrics that do not have matching vocal note events, and have fallen "
     "back to "
     "non validated parsing.",
     "This warning has no effect on charts currently, but they will not work properly in the future when/if "
     "vocals "
     "support is pursued."},
    {"Warning: These folders contain video backgrounds that wont work on all game platforms, which may be "
     "deprecated in the future.",
     "This warning is primarily aimed at charters and users of those platforms. This doesn't necessarily "
     "result in "
     "any problems at this time."},
    {"ERROR: These folders either have no valid metadata file (song.ini), or the metadata does not include a "
     "valid "
     "song name!"},
    {"ERROR: These folders have no notes.mid or notes.chart files!"},
    {"ERROR: These folders have *.mid or *.chart files but are named incorrectly!"},
    {"ERROR: These folders have corrupt (or broken) notes.mid or notes.chart files!"},
    {"ERROR: These folders either have no audio files, the audio files are named incorrectly or the audio "
     "files are "
     "in the wrong format!"},
    {"ERROR: These folders contain charts that another song has (duplicate charts)!"},
    {"ERROR: These folders contain charts that don't have any supported instruments charted!"},
    {"ERROR: These files are song packages of another format, which this game cannot read!"},
}};

// Video kinds that play everywhere; others are reported.
constexpr std::array<std::string_view, 3> PortableVideoExtensions{".webm", ".vp8", ".ogv"};

template <class T>
bool Contains(const std::vector<T>& list, const T& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

std::string Lower(const fs::path& part) {
    return InvariantText::ToLower(part.string());
}

// This is a view and not a copy, so the string must outlive each use of the span.
std::span<const std::uint8_t> AsBytes(const std::string& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

using FolderId = std::pair<dev_t, ino_t>;

// The folder's identity on disk, so a folder reached twice through links is walked once.
std::optional<FolderId> FolderIdentity(const fs::path& folder) {
    // stat follows links, so a link and the folder it points to give the same device and inode
    // pair.
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) return std::nullopt;
    return std::make_pair(info.st_dev, info.st_ino);
}

// One folder's listing as the walk uses it. Listings are made on worker threads ahead of the walk,
// which takes them in its own order.
struct FolderListing {
    // Sub-folders to walk, in listing order, each with its identity (none when it cannot be had).
    std::vector<std::pair<fs::path, std::optional<FolderId>>> subFolders;
    // The .sng files that lie directly in the folder.
    std::vector<fs::path> packages;
    // Thrown part way through the listing; what was listed before it still counts.
    std::exception_ptr failure;
    // Set last by the worker. The walk reads the other fields only after it has seen true here, so
    // they need no lock.
    std::atomic<bool> ready{false};
};

// Runs on a worker and lets no exception out of the listing: a failure is stored for the walk to
// report.
void ListFolder(const fs::path& folder, FolderListing& listing) {
    try {
        for (const auto& item : fs::directory_iterator(folder)) {
            std::error_code error;
            const std::string name = item.path().filename().string();
            if (item.is_directory(error)) {
                // A skipped folder does not count as a sub-folder either. A song folder whose only
                // sub-folder is "eof_backup" therefore still ends the walk as a song folder and is
                // scanned.
                if (name.starts_with("eof_") || name == "song_upgrades") continue;
                listing.subFolders.emplace_back(item.path(), FolderIdentity(item.path()));
            } else if (item.path().extension() == ".sng" && item.is_regular_file(error)) {
                // The extension is compared as it stands, so "a.sng" is taken here and "a.SNG" is
                // not.
                listing.packages.push_back(item.path());
            }
        }
    } catch (...) {
        listing.failure = std::current_exception();
    }
    // Reached after a failure too. Without it the walk would wait for this listing forever.
    listing.ready = true;
}

// How many paths the workers may read ahead of the scan thread, per worker: enough to keep them
// busy while the scan thread takes a slow folder, few enough that the held files stay small.
constexpr std::size_t ProbesAheadPerWorker = 4;

}  // namespace

// Findings of InspectChart that ApplyChartCheck later turns into reports or exceptions. The two
// failures are kept apart because they surface at different points: a parse failure before
// anything is reported, a checksum failure after the chart's warnings.
struct SongScanner::ChartCheck {
    std::exception_ptr parseFailure;     // thrown while reading the chart
    std::exception_ptr checksumFailure;  // thrown while reading the chart's bytes for its checksum
    bool corrupt = false;
    bool unmatchedLyrics = false;
    bool earlyEndEvent = false;
    bool invalidUtf8Lyrics = false;
};

// What a worker learned about one path. ProbePath fills it without touching the reports or the
// library list, and UseProbe spends it on the scan thread.
struct SongScanner::PathProbe {
    // None is also what a stopped scan and a path that is neither a package nor a folder give;
    // UseProbe passes over it without a report.
    enum class Kind { None, Package, UnsupportedPackage, Folder };
    Kind kind = Kind::None;
    // Thrown while listing the folder or building its entry.
    std::exception_ptr failure;
    // What the folder's listing showed.
    std::string chartFile;
    bool sawMid = false, sawChart = false, sawIni = false, video = false;
    // A count and not a flag, because the folder gets one report line for each such file.
    int unportableVideos = 0;
    std::shared_ptr<SongEntry> song;
    // This path's own song options: the game's options as the scan began, as the chart header
    // leaves them for a folder without song.ini.
    SongIniOptions options;
    ChartCheck check;
    ChartLog::Lines log;  // the chart readers' lines, written when the scan thread takes the probe
};

// At least one worker is kept even for a setting of 0, since the read-ahead is a multiple of this
// number and would become 0 with it.
SongScanner::SongScanner(SongScanSettings settings, const std::atomic<bool>& running)
    : settings_(std::move(settings)), running_(running), workerCount_(std::max(1u, settings_.workerThreads)) {
    SongFilePrefetcher::Install();
}

// Destroying a std::thread that is still joinable ends the program, so the prefetch threads are
// joined here if an exception left the scan early.
SongScanner::~SongScanner() {
    StopPrefetch();
}

fs::path SongScanner::ErrorsFile(const SongScanSettings& settings) {
    return settings.cacheFile.parent_path() / "errors.txt";
}

// The cache comes first because ScanFolders reads only the paths it did not supply. The updates
// come after the walk, which has by then withdrawn songs that are no longer listed and filled
// byChecksum_. The library hash waits for the updates, since they can change checksums and remove
// songs, and the cache is written after it because the hash is stored there.
void SongScanner::RunFullScan() {
    const auto started = std::chrono::steady_clock::now();
    SongFilePrefetcher::Clear();
    SongLibrary::ResetSortCache();
    ReadCache(true);
    ScanFolders();
    RunUpdates();
    stage_ = ScanStage::OnlineHash;
    ComputeLibraryHash();
    SongLibrary::BuildSortedList();
    WriteCache();
    WriteBadSongs();
    if (!errors_.empty()) WriteErrors();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
    engine::Debug::Log("Full Scan Elapsed Time: " + std::to_string(elapsed.count()));
    engine::Debug::Log("Songs in the library after the scan: " + std::to_string(SongLibrary::Songs.size()));
    StopPrefetch();
    SongFilePrefetcher::Clear();
}

// Takes the records without looking at the song files and writes nothing, so the list can name
// folders that have since changed or gone.
void SongScanner::RunCacheOnlyScan() {
    SongLibrary::ResetSortCache();
    ReadCache(false);
    SongLibrary::BuildSortedList();
    PublishCounts();
}

// Fills the library from the cache file. In a full scan KeepCachedRecord judges each record and
// queues the changed ones; a missing file leaves the work to the folder walk.
void SongScanner::ReadCache(bool fullScan) {
    const fs::path& file = settings_.cacheFile;
    std::error_code error;
    if (!fs::exists(file, error)) return;
    stage_ = ScanStage::ReadingCache;
    metadataUpdates_.clear();
    chartUpdates_.clear();
    auto& songs = SongLibrary::Songs;
    try {
        const std::string bytes = StrikeCore::TextFile::ReadAllBytes(file);
        SongCache::Read(AsBytes(bytes), !settings_.caseSensitive, libraryChecksum_,
                        [&](SongCacheRecord record) {
                            if (IsStopped()) return false;
                            // The cache-only scan stops at the first operand, so it does no file
                            // checks and queues no updates.
                            if (!fullScan || KeepCachedRecord(record.song, record.iniTime, record.chartTime))
                                songs.push_back(std::move(record.song));
                            return true;
                        });
    } catch (const std::exception& failure) {
        cacheReadFailure_ = std::current_exception();
        engine::Debug::LogError("Song cache " + file.string() +
                                " could not be read, so it is ignored: " + failure.what());
        // Records read before the failure go as well, together with the metadata values and update
        // entries they brought. A full scan then finds no known path and reads each song from its
        // folder.
        songs.clear();
        SongLibrary::ClearMetadataTables();
        metadataUpdates_.clear();
        chartUpdates_.clear();
    }
    PublishCounts();
}

// Decides whether a cached song is still usable and what must be read again. False drops the
// record, and if the walk still lists the path it is probed like a new one. For a folder, a newer
// notes.chart alone queues the chart update, while a changed song.ini queues both updates.
bool SongScanner::KeepCachedRecord(const std::shared_ptr<SongEntry>& song, std::int64_t iniTime,
                                   std::int64_t chartTime) {
    std::error_code error;
    if (song->isEnc) {
        if (!fs::exists(song->folderPath, error)) return false;
        // The update steps skip packages; the package was read again when its record was.
        if (CacheTimeStamp::OfFile(song->folderPath) != iniTime) {
            metadataUpdates_.push_back(song);
            chartUpdates_.push_back(song);
        }
    } else {
        if (!fs::is_directory(song->folderPath, error) || !fs::exists(song->iniPath(), error) ||
            !fs::exists(song->chartPath(), error))
            return false;
        // Compared by looking at the folder, since adding or deleting a video changes neither the
        // time of song.ini nor that of the chart.
        const bool video = HasVideoBackground(song->folderPath);
        bool metadataChanged = video != song->videoBackground;
        song->videoBackground = video;
        bool chartChanged = CacheTimeStamp::OfFile(song->chartPath()) != chartTime;
        // The chart check also reads settings of the entry, such as forceProDrums, so the chart is
        // checked again after the metadata has been reread.
        if (CacheTimeStamp::OfFile(song->iniPath()) != iniTime) metadataChanged = chartChanged = true;
        if (metadataChanged) metadataUpdates_.push_back(song);
        if (chartChanged) chartUpdates_.push_back(song);
    }
    const auto& folders = SongEnvironment::Current().songFolders;
    const bool inSongFolder = std::any_of(folders.begin(), folders.end(), [&](const std::string& folder) {
        return song->folderPath.find(folder) != std::string::npos;
    });
    // The song may have been queued a few lines above; left there, the update steps would work on
    // an entry that the library does not hold.
    if (!inSongFolder) {
        std::erase(metadataUpdates_, song);
        std::erase(chartUpdates_, song);
    }
    return inSongFolder;
}

// Ignores case on the file's side only: "Video.MP4" matches the setting ".mp4", so the entries of
// videoExtensions must be in lower case. A folder that cannot be listed counts as having no video.
bool SongScanner::HasVideoBackground(const std::string& folder) const {
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (Lower(it->path().stem()) == "video" &&
            Contains(settings_.videoExtensions, Lower(it->path().extension())))
            return true;
    }
    return false;
}

// ScanFolders matches cached and listed paths as plain strings, so both must have the same form;
// the cache reader is given the same case setting.
std::string SongScanner::NormalisedPath(const fs::path& path) const {
    return settings_.caseSensitive ? path.string() : Lower(path);
}

// Fills folderList_ with the packages and the folders that have no sub-folder left to walk.
// Workers list folders ahead, but the stack alone sets the order, so the result does not depend on
// their timing. If A holds B and C, listed in that order, C is popped before B and A itself is not
// added, even if it holds a chart.
void SongScanner::CollectFolders() {
    folderList_.clear();
    std::vector<std::string> packages;
    // Shared by all the configured song folders, so a folder that lies inside another one, or is
    // configured twice, is walked from the place that reaches it first.
    std::set<FolderId> visited;
    std::deque<FolderListing> listings;  // stable addresses for the listing tasks
    StrikeCore::WorkStack lister(workerCount_);
    std::stack<std::pair<fs::path, FolderListing*>> pending;
    auto walk = [&](const fs::path& folder) {
        FolderListing& listing = listings.emplace_back();
        pending.emplace(folder, &listing);
        // The path is captured by copy on purpose: the string or sub-folder list it comes from can
        // be gone before a worker runs the task. The listing is captured by reference, which holds
        // because a deque does not move its elements when it grows at the end.
        lister.Submit([folder, &listing] { ListFolder(folder, listing); });
    };
    for (const std::string& folder : SongEnvironment::Current().songFolders) {
        std::error_code error;
        const bool exists = fs::is_directory(folder, error);
        // A folder that is simply missing gets the warning below and no error. Another cause, such
        // as a denied permission, is recorded as an error as well.
        if (error && error != std::errc::no_such_file_or_directory)
            AddError(folder, std::make_exception_ptr(fs::filesystem_error("song folder", folder, error)));
        if (!exists) {
            engine::Debug::LogWarning("SongPath " + folder + " does not exist, or cannot be accessed.");
            continue;
        }
        const auto identity = FolderIdentity(folder);
        if (identity && visited.insert(*identity).second) walk(folder);
    }
    // A missing built-in folder holds no packages; the rest of the scan runs on.
    std::error_code builtInError;
    // Only the folder itself is read here, not its sub-folders.
    for (fs::directory_iterator it(settings_.builtInSongsFolder, builtInError), end;
         !builtInError && it != end; it.increment(builtInError))
        if (it->path().extension() == ".sng") packages.push_back(NormalisedPath(it->path()));

    while (!pending.empty()) {
        const fs::path folder = pending.top().first;
        FolderListing* const listing = pending.top().second;
        pending.pop();
        // Waits for this one listing, even if others are finished, to keep the walk's order fixed.
        lister.WaitFor([listing] { return listing->ready.load(); });
        bool hasSubFolder = false;
        for (const auto& [subFolder, identity] : listing->subFolders) {
            // A link back to a folder already walked would never end the walk.
            if (!identity || !visited.insert(*identity).second) continue;
            // Adds to the deque while one of its elements is being read, which leaves references
            // to existing elements valid.
            walk(subFolder);
            hasSubFolder = true;
        }
        // Taken even when the listing failed part way, like the sub-folders above.
        for (const fs::path& package : listing->packages) packages.push_back(NormalisedPath(package));
        const std::exception_ptr failure = listing->failure;
        // The element stays in the deque until the walk ends, so its lists are emptied now to give
        // their memory back.
        listing->subFolders = {};
        listing->packages = {};
        if (failure) {
            AddError(folder.string(), failure);
            engine::Debug::LogError("Cannot list song folder " + folder.string());
            continue;
        }
        // A folder with a walked sub-folder is treated as a container and not as a song. One that
        // failed to list does not get this far, because its content is not fully known.
        if (!hasSubFolder) folderList_.push_back(NormalisedPath(folder));
    }
    // Packages go in front, so their checksums are in the map before the new folders are tested.
    // If a folder's chart has the same checksum as a package, the folder is the one reported.
    folderList_.insert(folderList_.begin(), packages.begin(), packages.end());
    folderCount_ = static_cast<int>(folderList_.size());
}

// Brings the cached songs into line with the paths now on disk, then probes the paths that are
// left. With 1000 listed paths and 990 of them held by kept songs, 10 are probed.
void SongScanner::ScanFolders() {
    stage_ = ScanStage::GettingPaths;
    CollectFolders();
    auto& songs = SongLibrary::Songs;
    engine::Debug::Log("Cache log before: " + std::to_string(songs.size()) + " songs, " +
                       std::to_string(folderList_.size()) + " paths");

    std::unordered_set<std::string> known;
    std::vector<std::shared_ptr<SongEntry>> kept;
    std::unordered_set<std::string> listed(folderList_.begin(), folderList_.end());
    for (const auto& song : songs) {
        // A song stays if its path is still listed and no earlier record has the same path. A
        // cached folder that has since gained a sub-folder is no longer listed, for example, and
        // leaves the library here.
        if (listed.contains(song->folderPath) && known.insert(song->folderPath).second) {
            kept.push_back(song);
        } else {
            std::erase(metadataUpdates_, song);
            std::erase(chartUpdates_, song);
        }
    }
    songs = std::move(kept);
    std::erase_if(folderList_, [&known](const std::string& path) { return known.contains(path); });
    folderCount_ = static_cast<int>(folderList_.size());
    // The map holds raw pointers to entries that the library owns, so it is rebuilt for the new
    // list, and a song that leaves later must leave the map too. Where two songs share a checksum,
    // the first one keeps the place.
    byChecksum_.clear();
    for (const auto& song : songs) byChecksum_.try_emplace(song->checksum, song.get());
    PublishCounts();

    // Must follow the trimming above, as the prefetch is given the paths in folderList_.
    StartPrefetch();
    stage_ = ScanStage::ScanningFolders;
    // Taken once here: the workers read no game state.
    const ChartSongContext context = ChartSongContext::Current();
    // A copy, from which each probe takes its own, so that the options of one song do not reach
    // the next.
    const SongIniOptions options = *SongEnvironment::Current().currentOptions;
    // Workers probe several paths at once, but the second function gets the probes in list order.
    // Which of two equal charts counts as the duplicate is therefore the same on each run over the
    // same list. With 8 workers at most 32 paths are read ahead. The workers index folderList_, so
    // it must not change until this call returns.
    StrikeCore::RunInOrder<PathProbe>(
        folderList_.size(), workerCount_, ProbesAheadPerWorker * workerCount_,
        [&](std::size_t index) {
            return IsStopped() ? PathProbe{} : ProbePath(folderList_[index], context, options);
        },
        [&](std::size_t index, PathProbe& probe) {
            if (IsStopped()) return false;
            ++processedCount_;
            const std::string& path = folderList_[index];
            try {
                UseProbe(path, probe);
            } catch (...) {
                // One path that fails becomes an entry in errors_, and the scan goes on with the
                // next.
                AddError(path, std::current_exception());
            }
            PublishCounts();
            return true;
        });
    folderList_.clear();
    folderCount_ = 0;
    processedCount_ = 0;
}

// Does the file reading and parsing for one path on a worker thread. It is const and makes no
// reports; what it finds, and an exception on the way, travels back in the probe.
SongScanner::PathProbe SongScanner::ProbePath(const std::string& path, const ChartSongContext& context,
                                              const SongIniOptions& options) const {
    PathProbe probe;
    probe.options = options;
    try {
        std::error_code error;
        // The directory test sends a folder that merely has a name ending in ".sng" to the folder
        // branch.
        if (path.ends_with(".sng") && !fs::is_directory(path, error)) {
            probe.kind = PathProbe::Kind::Package;
            try {
                probe.song = std::make_shared<SongEntry>(path, probe.options);
            } catch (const SongPackageError& failure) {
                // An unsupported format becomes a report. Other package failures go on to the
                // outer catch, stay with the Package kind and end up as errors when UsePackage
                // throws them again.
                if (failure.Kind() != SongPackageErrorKind::UnsupportedFormat) throw;
                probe.kind = PathProbe::Kind::UnsupportedPackage;
                return probe;
            }
        } else {
            // Listing the folder tells a folder from anything else, so most paths take no stat.
            fs::directory_iterator items(path, error);
            if (error) {
                // Something that is not a folder, or has gone since the walk, gives an empty probe
                // and no error.
                if (!fs::is_directory(path, error)) return probe;
                items = fs::directory_iterator(path);  // throws the reason the folder cannot be listed
            }
            probe.kind = PathProbe::Kind::Folder;
            bool unfinishedSave = false;
            for (const auto& item : items) {
                std::error_code itemError;
                if (!item.is_regular_file(itemError)) continue;
                // Only noted here: the files are removed once the listing has ended, so the folder
                // does not change under the iterator.
                unfinishedSave = unfinishedSave || engine::IsTemporaryFileName(item.path().filename().native());
                const std::string stem = Lower(item.path().stem());
                const std::string extension = Lower(item.path().extension());
                if (stem == "notes" && (extension == ".mid" || extension == ".chart")) {
                    // The name keeps its own spelling, such as "Notes.Chart", because the file is
                    // opened by it and the file system may tell cases apart.
                    probe.chartFile = item.path().filename().string();
                    (extension == ".mid" ? probe.sawMid : probe.sawChart) = true;
                } else if (stem == "song" && extension == ".ini") {
                    probe.sawIni = true;
                } else if (stem == "video" && Contains(settings_.videoExtensions, extension)) {
                    probe.video = true;
                    if (std::find(PortableVideoExtensions.begin(), PortableVideoExtensions.end(), extension) ==
                        PortableVideoExtensions.end())
                        ++probe.unportableVideos;
                }
            }
            // A song.ini write that was killed left its temporary file; the start sweep does not
            // reach song folders, so the scan that lists the folder removes it.
            if (unfinishedSave) engine::RemoveStaleTemporaryFiles(path);
            if (probe.chartFile.empty()) {
                // No entry is made for this folder, so the ReleaseFiles call at the end would not
                // cover its song.ini.
                if (probe.sawIni) SongFilePrefetcher::QueueRelease(fs::path(path) / "song.ini");
                return probe;
            }
            probe.song = std::make_shared<SongEntry>(path, probe.options);
            // Set before InspectChart, which reaches the chart through chartPath().
            probe.song->chartName = probe.chartFile;
        }
        // The scan thread reports a folder without a name before its chart is looked at.
        if (probe.kind == PathProbe::Kind::Package || (probe.song->HasValidName() && probe.song->metadataLoaded)) {
            ChartLog::Hold hold(probe.log);
            // Uses the probe's own options, which building the entry may have changed from those
            // the scan began with.
            probe.check = InspectChart(*probe.song, context, probe.options.multiplierNote);
        }
    } catch (...) {
        probe.failure = std::current_exception();
    }
    // Everything this path needs of its files has been read.
    if (probe.song) ReleaseFiles(*probe.song);
    return probe;
}

// Runs on the scan thread, where reports and the library may be changed. Exceptions are left to
// the caller, which records them with the path.
void SongScanner::UseProbe(const std::string& path, PathProbe& probe) {
    switch (probe.kind) {
        case PathProbe::Kind::None: return;
        case PathProbe::Kind::UnsupportedPackage: AddReport(ScanReport::UnsupportedPackage, path); return;
        case PathProbe::Kind::Package: UsePackage(path, probe); return;
        case PathProbe::Kind::Folder: UseFolder(path, probe); return;
    }
}

// Unlike a folder, a package gets no length check and nothing is written back to it. It takes its
// date from the file's write time, where a folder gets the day of the scan.
void SongScanner::UsePackage(const std::string& path, PathProbe& probe) {
    // Must come before the song is used: if building the entry threw, probe.song is null.
    if (probe.failure) std::rethrow_exception(probe.failure);
    SongEntry& song = *probe.song;
    earlyEndEvent_ = false;
    ChartLog::Write(probe.log);
    if (!ApplyChartCheck(song, probe.check, probe.options)) return;
    song.BuildMetadata();
    song.dateAdded = CacheTimeStamp::LocalDate(CacheTimeStamp::LastWriteTime(path));
    song.videoBackground = false;
    AddSong(probe.song);
}

// The order of the tests decides which report a folder with several problems gets. One with no
// song name and a broken chart is listed under missing metadata alone, because the chart is not
// looked at before the name is there.
void SongScanner::UseFolder(const std::string& path, PathProbe& probe) {
    // Done before a failure is thrown again, so the video warning appears even for a folder that
    // then fails.
    for (int i = 0; i < probe.unportableVideos; ++i) AddReport(ScanReport::VideoBackground, path);
    if (probe.failure) std::rethrow_exception(probe.failure);
    // Neither a song.ini nor a chart means this is not a song folder, so nothing is reported.
    if (!probe.sawIni && probe.chartFile.empty()) return;
    if (probe.chartFile.empty()) {
        AddReport(ScanReport::NoChart, path);
        return;
    }
    SongEntry& song = *probe.song;
    // Must stay the same test as in ProbePath. There it decides whether the chart was inspected,
    // and past this point the check is taken as filled in.
    if (!song.HasValidName() || !song.metadataLoaded) {
        AddReport(ScanReport::NoMetadata, path);
        return;
    }
    song.videoBackground = probe.video;
    // Both flags belong to the song in hand and are set by the calls below. Without the reset, a
    // flag from the song before could cause this folder's song.ini to be written.
    needsWriteBack_ = false;
    earlyEndEvent_ = false;
    // Can decode audio on the scan thread, so it follows the cheap tests and does so only for a
    // song without a length.
    if (!EnsureSongLength(song)) {
        AddReport(ScanReport::NoAudio, path);
        return;
    }
    ChartLog::Write(probe.log);
    if (!ApplyChartCheck(song, probe.check, probe.options)) return;
    song.BuildMetadata();
    song.dateAdded = Today();
    AddSong(probe.song);
    // A folder whose metadata came from the header of notes.chart gets a song.ini made from that
    // header, offset included: one with no song.ini, or with one that has no song section (an empty
    // file is what a first write cut short by a crash or a full disk leaves).
    const bool chartOnly = probe.sawChart && !probe.sawMid && !song.metadataFromIni;
    // The second case covers a song that has its song.ini but gained a length or lost its end
    // events in this scan; its options are then not asked to be written.
    if (chartOnly || needsWriteBack_) WriteBack(song, chartOnly, song.metadataFromIni, probe.options);
}

// The local date is looked up again only when the day may have changed: the lookup takes the
// time zone's lock, which costs more than the rest of adding a song.
std::chrono::system_clock::time_point SongScanner::Today() {
    const auto now = std::chrono::system_clock::now();
    // The first test catches a clock that was set back to before the remembered day.
    if (now < today_ || now >= tomorrow_) {
        today_ = CacheTimeStamp::LocalDate(now);
        // 36 hours after the start of a day falls inside the next day even when the clocks change:
        // at 13:00 after a day of 23 hours, at 11:00 after one of 25. Adding 24 hours to a 25-hour
        // day would land at 23:00 of the same day.
        tomorrow_ = CacheTimeStamp::LocalDate(today_ + std::chrono::hours(36));
    }
    return today_;
}

// Inspects and applies in one go for a song already in the library. It works on the game's current
// options and not on a probe's copy, so an early end event switches endEvents off there.
bool SongScanner::CheckChart(SongEntry& song) {
    SongIniOptions& options = *SongEnvironment::Current().currentOptions;
    const ChartCheck check = InspectChart(song, ChartSongContext::Current(), options.multiplierNote);
    ReleaseFiles(song);
    return ApplyChartCheck(song, check, options);
}

// Parses the chart and stores instruments, lyrics flag and checksum in the entry. It is called
// from workers, so it returns its findings and reports nothing itself.
SongScanner::ChartCheck SongScanner::InspectChart(SongEntry& song, const ChartSongContext& context,
                                                  std::int32_t multiplierNote) {
    ChartCheck check;
    std::unique_ptr<Chart> chart;
    try {
        chart = song.ParseChart(true, context, multiplierNote);
    } catch (...) {
        check.parseFailure = std::current_exception();
        return check;
    }
    if (!chart || !chart->parsedWithoutErrors) {
        check.corrupt = true;
        return check;
    }
    check.unmatchedLyrics = chart->unmatchedLyrics;
    check.earlyEndEvent = chart->HasEarlyEndEvent();
    // An entry from the cache still has the flags of its earlier chart; without this, a part since
    // deleted from the file would stay marked.
    song.charts.Clear();
    for (int value = 0; value < SongEntry::INTENSITY_COUNT; ++value) {
        const auto instrument = static_cast<Instrument>(value);
        if (instrument == Instrument::Band) continue;
        const ChartInstrument chartInstrument = NoteTrackBuilder::ToChartInstrument(instrument);
        for (int level = 0; level < 4; ++level) {
            const auto difficulty = static_cast<Difficulty>(level);
            // The two enums count in opposite directions: level 0 pairs with chart difficulty 3,
            // and level 3 with 0.
            const auto chartDifficulty = static_cast<ChartDifficulty>(3 - level);
            if (!chart->HasNotes(chartInstrument, chartDifficulty)) continue;
            song.charts.Set(instrument, difficulty);
            if (instrument != Instrument::Drums) continue;
            const NoteTrack& track = chart->GetTrack(chartInstrument, chartDifficulty);
            // Judged for each difficulty on its own: markers in one drum track do not flag the
            // others, while the two force settings flag each difficulty that has drum notes.
            if (track.hasProDrumMarkers || track.isFiveLane || song.forceProDrums || song.forceFiveLane)
                song.charts.Set(Instrument::ProDrums, difficulty);
        }
    }
    song.lyrics = !chart->lyricEvents.empty();
    check.invalidUtf8Lyrics = std::any_of(chart->lyricEvents.begin(), chart->lyricEvents.end(), [](const auto& lyric) {
        // These bytes are U+FFFD in UTF-8, the character that decoders put in place of invalid
        // input. The bad bytes themselves are no longer in the text, so this is the trace to look
        // for.
        return lyric.text.find("\xEF\xBF\xBD") != std::string::npos;
    });
    // A chart without instruments is turned down anyway, so its checksum is not needed. A package
    // keeps the checksum its entry already has.
    if (song.charts.mask != 0 && !song.isEnc) {
        try {
            // The bytes are a temporary that lives until the end of this statement, which is long
            // enough for the view passed to SetChecksum.
            song.SetChecksum(AsBytes(SongEnvironment::Current().ReadAllBytes(song.chartPath())));
            song.ClearChecksumString();
        } catch (...) {
            // Kept and not thrown, so that ApplyChartCheck can first report the chart's warnings.
            check.checksumFailure = std::current_exception();
        }
    }
    return check;
}

// Turns the findings into reports and says whether the song may be kept. Warnings let it pass; a
// corrupt chart, no instruments or a duplicate do not. A stored exception is thrown again for the
// caller to record.
bool SongScanner::ApplyChartCheck(SongEntry& song, const ChartCheck& check, SongIniOptions& options) {
    if (check.parseFailure) std::rethrow_exception(check.parseFailure);
    if (check.corrupt) {
        AddReport(ScanReport::CorruptChart, song.folderPath);
        return false;
    }
    if (check.unmatchedLyrics) AddReport(ScanReport::UnmatchedLyrics, song.folderPath);
    if (check.earlyEndEvent) {
        AddReport(ScanReport::EarlyEndEvent, song.folderPath);
        // Changes the caller's options, and WriteBack switches this off once more after it has
        // reread the file's own options.
        options.endEvents = false;
        earlyEndEvent_ = true;
        needsWriteBack_ = true;
    }
    if (check.invalidUtf8Lyrics) AddReport(ScanReport::InvalidUtf8Lyrics, song.folderPath);
    bool passed = true;
    if (song.charts.mask == 0) {
        AddReport(ScanReport::NoInstruments, song.folderPath);
        passed = false;
    } else if (!song.isEnc) {
        if (check.checksumFailure) std::rethrow_exception(check.checksumFailure);
        passed = !IsDuplicate(song);
    }
    return passed;
}

// Measures the audio when the metadata gives no length, and asks for a write-back so that the next
// read finds it. False means there is no audio to measure.
bool SongScanner::EnsureSongLength(SongEntry& song) {
    if (song.songLength > 0) return true;
    const double seconds = settings_.audioLength ? settings_.audioLength(song) : 0.0;
    // Rounded up, so very short audio still has a length: 0.0004 seconds is 0.4 milliseconds and
    // becomes 1.
    const double milliseconds = std::ceil(seconds * 1000.0);
    // Written as a negated comparison so that a NaN is turned down along with zero and negative
    // lengths.
    if (!(milliseconds > 0)) return false;
    // Clamped before the cast, because converting a double that does not fit the integer type is
    // undefined.
    song.songLength = milliseconds >= INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(milliseconds);
    needsWriteBack_ = true;
    return true;
}

// The song that took the checksum's place first stays, and the later one is refused. An entry is
// not a duplicate of itself.
bool SongScanner::IsDuplicate(SongEntry& song) {
    if (settings_.allowDuplicateSongs) return false;
    const auto it = byChecksum_.find(song.checksum);
    if (it == byChecksum_.end() || it->second == &song) return false;
    // Names the folder that stays first and the refused one in brackets.
    AddReport(ScanReport::Duplicates, it->second->folderPath + " (" + song.folderPath + ")");
    return true;
}

// Rereads the queued cached songs, metadata before charts, so the chart check sees the fresh
// settings. An exception is recorded and the loop goes on with the next song.
void SongScanner::RunUpdates() {
    stage_ = ScanStage::UpdatingMetadata;
    for (const auto& song : std::vector(metadataUpdates_)) {
        if (IsStopped()) return;
        if (song->isEnc) continue;
        try {
            UpdateMetadata(song);
        } catch (...) {
            AddError(song->folderPath, std::current_exception());
        }
    }
    stage_ = ScanStage::UpdatingCharts;
    for (const auto& song : std::vector(chartUpdates_)) {
        if (IsStopped()) return;
        // A song that the metadata step removed can still be in the chart list; the library test
        // passes over it.
        if (song->isEnc || !Contains(SongLibrary::Songs, song)) continue;
        try {
            UpdateChart(song);
        } catch (...) {
            AddError(song->folderPath, std::current_exception());
        }
    }
    PublishCounts();
}

// Rereads song.ini for a cached song and drops the song if it now lacks readable metadata or
// audio, with the same reports that a new folder would get.
void SongScanner::UpdateMetadata(const std::shared_ptr<SongEntry>& song) {
    needsWriteBack_ = false;
    earlyEndEvent_ = false;
    if (!song->ReadIni(song->iniPath())) {
        RemoveSong(song);
        AddReport(ScanReport::NoMetadata, song->folderPath);
        return;
    }
    if (!EnsureSongLength(*song)) {
        RemoveSong(song);
        AddReport(ScanReport::NoAudio, song->folderPath);
        return;
    }
    song->BuildMetadata();
    if (needsWriteBack_) WriteBack(*song, false, true, *SongEnvironment::Current().currentOptions);
}

void SongScanner::UpdateChart(const std::shared_ptr<SongEntry>& song) {
    needsWriteBack_ = false;
    earlyEndEvent_ = false;
    // The check can give the entry a new checksum, so its old place is cleared while the old key
    // is still known. The pointer test leaves the place alone if another song with the same
    // checksum holds it.
    if (auto it = byChecksum_.find(song->checksum); it != byChecksum_.end() && it->second == song.get())
        byChecksum_.erase(it);
    if (!CheckChart(*song)) {
        RemoveSong(song);
        return;
    }
    // Takes the place under the checksum the entry has now, unless another song already has it.
    byChecksum_.try_emplace(song->checksum, song.get());
    if (needsWriteBack_) WriteBack(*song, false, true, *SongEnvironment::Current().currentOptions);
}

// A folder with its own song.ini gets its own options back before its file is written, so
// options left by another folder never land in this one's file.
void SongScanner::WriteBack(SongEntry& song, bool writeOptions, bool hadIni, SongIniOptions& options) {
    if (hadIni) options.ReadFromIni(song);
    // Must come after the reread, which could otherwise bring back the value from the file.
    if (earlyEndEvent_) options.endEvents = false;
    song.WriteMetadata(writeOptions, options);
}

// The two containers are changed together. An earlier song with the same checksum, possible when
// duplicates are allowed, keeps its place in the map.
void SongScanner::AddSong(const std::shared_ptr<SongEntry>& song) {
    SongLibrary::Songs.push_back(song);
    byChecksum_.try_emplace(song->checksum, song.get());
}

// The argument must not refer to an element of the library list, which the erase would shift. The
// callers pass one from their copy of an update list, which also keeps the entry alive for the
// report that follows.
void SongScanner::RemoveSong(const std::shared_ptr<SongEntry>& song) {
    std::erase(SongLibrary::Songs, song);
    // A pointer left here would dangle once the last owner lets go of the entry.
    if (auto it = byChecksum_.find(song->checksum); it != byChecksum_.end() && it->second == song.get())
        byChecksum_.erase(it);
    PublishCounts();
}

void SongScanner::AddReport(ScanReport report, std::string text) {
    reports_[static_cast<int>(report)].push_back(std::move(text));
    PublishCounts();
}

// Logged at once as well as kept, so the message is there even if the scan does not get as far as
// writing errors.txt.
void SongScanner::AddError(const std::string& path, std::exception_ptr error) {
    errors_.emplace_back(path, std::move(error));
    engine::Debug::LogError(errors_.back().Describe());
    PublishCounts();
}

// Tells the prefetcher that this song's files are no longer needed. An entry without a chart name
// has no chart to release.
void SongScanner::ReleaseFiles(const SongEntry& song) {
    SongFilePrefetcher::QueueRelease(song.iniPath());
    if (!song.chartName.empty()) SongFilePrefetcher::QueueRelease(song.chartPath());
}

// Joins the songs' checksums in library order and hashes the result, so the same songs in another
// order give different input.
void SongScanner::ComputeLibraryHash() {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(SongLibrary::Songs.size() * StrikeCore::SongHash::length);
    for (const auto& song : SongLibrary::Songs)
        bytes.insert(bytes.end(), song->checksum.checksum.begin(), song->checksum.checksum.end());
    libraryChecksum_.ComputeHash(bytes);
}

void SongScanner::WriteCache() {
    stage_ = ScanStage::WritingCache;
    // A stopped scan has only part of the songs, and writing them would replace a fuller cache. An
    // empty library leaves the existing file alone too.
    if (SongLibrary::Songs.empty() || IsStopped()) return;
    try {
        StrikeCore::AtomicFile::WriteAllBytes(settings_.cacheFile,
                                              SongCache::Build(libraryChecksum_, SongLibrary::Songs, workerCount_));
    } catch (const std::exception& failure) {
        // The old file stays whole; the next full scan tries again.
        engine::Debug::LogError("Couldn't write the song cache " + settings_.cacheFile.string() + ": " +
                                failure.what());
    }
}

// Problems decide whether the file exists, but once it is written the warnings are listed in it as
// well. A stopped scan leaves the earlier file as it is.
void SongScanner::WriteBadSongs() {
    if (IsStopped()) return;
    // Relies on ScanReport placing its warnings before FirstErrorReport and its errors from there
    // on.
    const bool anyError = std::any_of(reports_.begin() + FirstErrorReport, reports_.end(),
                                      [](const auto& list) { return !list.empty(); });
    if (!anyError) {
        std::error_code ignored;
        // With no problems left, a list from an earlier scan would be out of date. The ignored
        // error covers the usual case that there is no such file.
        fs::remove(settings_.badSongsFile, ignored);
        return;
    }
    stage_ = ScanStage::WritingBadSongs;
    std::string text;
    for (int report = 0; report < ReportCount; ++report) {
        if (reports_[report].empty()) continue;
        // The header row is picked by the report's number, so the table and ScanReport must keep
        // the same order.
        for (std::string_view header : ReportHeaders[report])
            if (!header.empty()) text.append(header).append("\n");
        for (const std::string& folder : reports_[report]) text.append(folder).append("\n");
        text.append("\n");
    }
    WriteReportFile(settings_.badSongsFile, text);
}

// A failed write is logged and goes no further, so the rest of the scan still runs.
void SongScanner::WriteReportFile(const fs::path& path, const std::string& text) {
    try {
        StrikeCore::AtomicFile::WriteAllText(path, text);
    } catch (const std::exception& failure) {
        engine::Debug::LogError("Couldn't write " + path.string() + ": " + failure.what());
    }
}

void SongScanner::WriteErrors() {
    std::string text;
    for (const SongLoadException& error : errors_) text.append(error.Describe()).append("\n");
    WriteReportFile(ErrorsFile(settings_), text);
}

void SongScanner::StartPrefetch() {
    // Assigning to a std::thread that is still joinable ends the program, so earlier threads are
    // joined first.
    StopPrefetch();
    SongFilePrefetcher::SetFolders(folderList_);
    // Raised before the threads start, so neither can begin with the flag still down from the stop
    // above.
    SongFilePrefetcher::runFlag = true;
    prefetchThread_ = std::thread([] {
        engine::SetCurrentThreadName("FSCache Scan");
        SongFilePrefetcher::RunPrefetch();
    });
    clearThread_ = std::thread([] {
        engine::SetCurrentThreadName("FSCache Clear Thread");
        SongFilePrefetcher::RunClear();
    });
}

// The flag goes down before the joins, so the threads can see it and finish while this waits. A
// second call finds nothing to join.
void SongScanner::StopPrefetch() {
    SongFilePrefetcher::runFlag = false;
    if (prefetchThread_.joinable()) prefetchThread_.join();
    if (clearThread_.joinable()) clearThread_.join();
}

// Copies the sizes into plain counters after each change. Warnings are left out of the problem
// count, and thrown errors have a count of their own.
void SongScanner::PublishCounts() {
    songCount_ = static_cast<int>(SongLibrary::Songs.size());
    errorCount_ = static_cast<int>(errors_.size());
    int problems = 0;
    for (int report = FirstErrorReport; report < ReportCount; ++report)
        problems += static_cast<int>(reports_[report].size());
    problemCount_ = problems;
}

}  // namespace zanvel
