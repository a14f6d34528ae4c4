#pragma once
// One song scan: reads the song cache, walks the song folders, scans every folder and package the
// cache does not know, re-reads cached songs whose files changed, and writes the cache and the
// reports badsongs.txt and errors.txt. Runs on the "Song Scan" thread; during a full scan the
// read-ahead threads run beside it. The main thread reads the stage and the counters for display
// only, without locks.
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "Song/ScanStage.h"
#include "Song/SongLoadException.h"
#include "Song/SongIniOptions.h"
#include "Song/SongScanSettings.h"
#include "StrikeCore/SongHash.h"

namespace zanvel {

class SongEntry;
struct ChartSongContext;

// The sections of badsongs.txt, in the order they are written; the last eight are errors.
enum class ScanReport {
    InvalidUtf8Lyrics,
    EarlyEndEvent,
    UnmatchedLyrics,
    VideoBackground,
    NoMetadata,
    NoChart,
    MisnamedChart,
    CorruptChart,
    NoAudio,
    Duplicates,
    NoInstruments,
    UnsupportedPackage,  // a .sng file of the other package layout ("SNGPKG")
};

class SongScanner {
public:
    static constexpr int ReportCount = 12;
    static constexpr int FirstErrorReport = static_cast<int>(ScanReport::NoMetadata);

    // Fills the song library's Songs and metadata tables. `running` is the scan driver's flag; the
    // scan stops early when it drops.
    SongScanner(SongScanSettings settings, const std::atomic<bool>& running);
    ~SongScanner();
    SongScanner(const SongScanner&) = delete;
    SongScanner& operator=(const SongScanner&) = delete;

    void RunFullScan();
    void RunCacheOnlyScan();

    // Steps of a scan, in the order RunFullScan takes them.
    void ReadCache(bool fullScan);
    void CollectFolders();
    void ScanFolders();
    void RunUpdates();
    void ComputeLibraryHash();
    void WriteCache();
    void WriteBadSongs();
    void WriteErrors();
    // Writes one of the scan's report files; a failure is logged with the file and its reason.
    static void WriteReportFile(const std::filesystem::path& path, const std::string& text);

    // Counters for the progress display.
    ScanStage Stage() const { return stage_; }
    int FoldersLeft() const { return folderCount_ - processedCount_; }
    int SongCount() const { return songCount_; }
    int ErrorCount() const { return errorCount_; }
    int ProblemFolderCount() const { return problemCount_; }

    const std::vector<std::string>& Report(ScanReport report) const {
        return reports_[static_cast<int>(report)];
    }
    const std::vector<SongLoadException>& Errors() const { return errors_; }
    const std::vector<std::string>& FolderList() const { return folderList_; }
    const std::exception_ptr& CacheReadFailure() const { return cacheReadFailure_; }
    const StrikeCore::SongHash& LibraryChecksum() const { return libraryChecksum_; }
    const std::vector<std::shared_ptr<SongEntry>>& MetadataUpdates() const { return metadataUpdates_; }
    const std::vector<std::shared_ptr<SongEntry>>& ChartUpdates() const { return chartUpdates_; }
    const SongScanSettings& Settings() const { return settings_; }
    // The settings' worker threads, at least 1.
    unsigned WorkerCount() const { return workerCount_; }

    static std::filesystem::path ErrorsFile(const SongScanSettings& settings);

private:
    struct ChartCheck;
    struct PathProbe;

    // The folder scan reads and parses each path on a worker (ProbePath, which changes nothing of
    // the scan, the library or the game state) and then takes the results in list order on the
    // scan thread (UsePackage, UseFolder: reports, the duplicate test, the shared metadata tables,
    // the library, song.ini write-back), so the outcome does not depend on the number of workers.
    PathProbe ProbePath(const std::string& path, const ChartSongContext& context,
                        const SongIniOptions& options) const;
    void UseProbe(const std::string& path, PathProbe& probe);
    void UsePackage(const std::string& path, PathProbe& probe);
    void UseFolder(const std::string& path, PathProbe& probe);
    static ChartCheck InspectChart(SongEntry& song, const ChartSongContext& context, std::int32_t multiplierNote);
    bool ApplyChartCheck(SongEntry& song, const ChartCheck& check, SongIniOptions& options);
    bool CheckChart(SongEntry& song);
    bool EnsureSongLength(SongEntry& song);
    bool IsDuplicate(SongEntry& song);
    bool KeepCachedRecord(const std::shared_ptr<SongEntry>& song, std::int64_t iniTime,
                          std::int64_t chartTime);
    bool HasVideoBackground(const std::string& folder) const;
    void UpdateMetadata(const std::shared_ptr<SongEntry>& song);
    void UpdateChart(const std::shared_ptr<SongEntry>& song);
    void WriteBack(SongEntry& song, bool writeOptions, bool hadIni, SongIniOptions& options);
    std::chrono::system_clock::time_point Today();
    void AddSong(const std::shared_ptr<SongEntry>& song);
    void RemoveSong(const std::shared_ptr<SongEntry>& song);
    void AddReport(ScanReport report, std::string text);
    void AddError(const std::string& path, std::exception_ptr error);
    // Queues the song's files for dropping from the read-ahead cache.
    static void ReleaseFiles(const SongEntry& song);
    void StartPrefetch();
    void StopPrefetch();
    void PublishCounts();
    std::string NormalisedPath(const std::filesystem::path& path) const;
    bool IsStopped() const { return !running_; }

    SongScanSettings settings_;
    const std::atomic<bool>& running_;
    unsigned workerCount_;

    std::vector<std::string> folderList_;
    std::atomic<int> folderCount_{0};
    std::atomic<int> processedCount_{0};
    std::atomic<ScanStage> stage_{ScanStage::ReadingCache};
    std::atomic<int> songCount_{0};
    std::atomic<int> errorCount_{0};
    std::atomic<int> problemCount_{0};

    bool needsWriteBack_ = false;
    bool earlyEndEvent_ = false;
    std::vector<std::shared_ptr<SongEntry>> metadataUpdates_;
    std::vector<std::shared_ptr<SongEntry>> chartUpdates_;
    std::vector<SongLoadException> errors_;
    std::exception_ptr cacheReadFailure_;
    std::array<std::vector<std::string>, ReportCount> reports_;
    StrikeCore::SongHash libraryChecksum_;
    // Local midnight of the day songs found now are dated with, and of the day after.
    std::chrono::system_clock::time_point today_{}, tomorrow_{};
    // The first library song of each checksum, for the duplicate test.
    std::unordered_map<StrikeCore::SongHash, SongEntry*> byChecksum_;

    std::thread prefetchThread_;
    std::thread clearThread_;
};

}  // namespace zanvel
