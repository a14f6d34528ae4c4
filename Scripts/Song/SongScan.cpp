/*
 * Runs a song scan on a worker thread while a routine on the main thread polls it. StartScan
 * prepares the settings and starts ScanRoutine, which creates the scanner and thread, refreshes
 * the texts until threadAlive_ drops, then joins and finishes with scores and sorting. running_ is
 * handed to the scanner and cleared by StopThreads, while threadAlive_ tells the routine that the
 * worker is done.
 */
#include "Song/SongScan.h"

#include <fmt/format.h>

#include "Song/SongEntry.h"
#include "Song/SongFilePrefetcher.h"
#include "Song/SongLibrary.h"
#include "engine/Debug.h"
#include "engine/ThreadName.h"

namespace zanvel {

SongScan::~SongScan() {
    StopThreads();
}

engine::RoutineHandle SongScan::StartScan(bool fullScan) {
    if (hooks.loadSettings) hooks.loadSettings();
    if (hooks.applySettings) hooks.applySettings(settings);
    if (hooks.rebuildSongFolders) hooks.rebuildSongFolders();
    // The hooks above run even when a scan is under way. If the routine ended early because the
    // audio device was not ready, running_ is still false and a new call starts afresh.
    if (running_ && routine_) return routine_;
    routine_ = StartRoutine(ScanRoutine(fullScan));
    return routine_;
}

void SongScan::StopThreads() {
    // Both flags fall before the join, which would otherwise wait for the whole scan. The join
    // itself is needed because destroying a joinable std::thread ends the program.
    running_ = false;
    SongFilePrefetcher::runFlag = false;
    JoinScanThread();
}

void SongScan::JoinScanThread() {
    if (scanThread_.joinable()) scanThread_.join();
}

std::string SongScan::Translate(std::string_view key) const {
    return hooks.translate ? hooks.translate(key) : std::string(key);
}

std::string_view SongScan::StageCaption(ScanStage stage) {
    // A negative stage becomes a huge unsigned index, so one comparison catches both ends: value 2
    // gives "SCANNING FOLDERS...", value 9 the fallback.
    const auto index = static_cast<std::size_t>(stage);
    return index < StageCaptions.size() ? StageCaptions[index] : std::string_view("Ruh Roh");
}

engine::Routine SongScan::ScanRoutine(bool fullScan) {
    if (hooks.audioDeviceReady && !hooks.audioDeviceReady()) co_return;
    bool firstRun = true;
    if (hooks.stopMenuMusic) hooks.stopMenuMusic();
    labels_ = {Translate("Folders"), Translate("Songs Scanned"), Translate("Errors"), Translate("Bad Songs")};
    while (true) {
        SongLibrary::Songs.clear();
        SongLibrary::Songs.reserve(500);
        SongLibrary::ClearRunningSetlist();
        // The worker holds a raw pointer to the scanner, so it must have ended before scanner_ is
        // replaced.
        JoinScanThread();
        scanner_ = std::make_unique<SongScanner>(settings, running_);
        running_ = true;
        // Set before the thread starts; set later, it could overwrite the worker's final false and
        // leave the poll loop running for good.
        threadAlive_ = true;
        scanThread_ = std::thread([this, fullScan, scanner = scanner_.get()] {
            engine::SetCurrentThreadName("Song Scan");
            try {
                fullScan ? scanner->RunFullScan() : scanner->RunCacheOnlyScan();
            } catch (const std::exception& failure) {
                // An exception leaving a thread function would terminate the program, and
                // threadAlive_ would never be cleared.
                engine::Debug::LogError(std::string("Song scan failed: ") + failure.what());
            }
            threadAlive_ = false;
        });
        while (threadAlive_) {
            UpdateProgress();
            co_await engine::WaitForSecondsRealtime{PollSeconds};
        }
        JoinScanThread();
        // The last poll may predate the end of the scan, so the final counts are fetched once
        // more.
        UpdateProgress();
        // An empty cache scan gets one second pass as a full scan; a stopped one does not, as
        // running_ is false by then.
        if (!fullScan && firstRun && SongLibrary::Songs.empty() && running_) {
            fullScan = true;
            firstRun = false;
            continue;
        }
        break;
    }
    mainText = Translate("Loading Scores...");
    if (hooks.loadScores) hooks.loadScores();
    // The saved sort mode is applied afresh.
    SongLibrary::CurrentSortIndex = -1;
    SongLibrary::Sort();
    if (hooks.refreshSongSelect && !SongLibrary::Songs.empty()) hooks.refreshSongSelect();
    containerShown = false;
    running_ = false;
    if (hooks.startMenuMusic) hooks.startMenuMusic();
}

void SongScan::UpdateProgress() {
    if (!scanner_) return;
    mainText = Translate(StageCaption(scanner_->Stage()));
    const auto counter = [](int value, const std::string& label) {
        return fmt::format("<color=#FFFF04FF>{0}</color> {1}", value, label);
    };
    folderText = counter(scanner_->FoldersLeft(), labels_[0]);
    countText = counter(scanner_->SongCount(), labels_[1]);
    errorText = counter(scanner_->ErrorCount(), labels_[2]);
    badSongsText = counter(scanner_->ProblemFolderCount(), labels_[3]);
}

}  // namespace zanvel
