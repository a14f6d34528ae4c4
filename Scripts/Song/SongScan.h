#pragma once
// The scan driver of the main menu: starts a song scan on the "Song Scan" thread, polls it every
// 0.033 s from a routine on the main thread to show its stage and counters, and finishes the scan
// on the main thread (scores, sort, song select, menu music). The scan fills the song library. A
// start-up scan that only reads the cache and finds no songs turns into a full scan. Only one scan
// runs at a time.
#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "Song/SongScanSettings.h"
#include "Song/SongScanner.h"
#include "engine/Component.h"

namespace zanvel {

// What the driver calls of the rest of the game; each left empty does nothing (translate gives
// the key back, the audio device counts as ready).
struct SongScanHooks {
    std::function<void()> loadSettings;        // the "settings" file
    // Takes what the scan reads of the settings (cache file, duplicates) after they are loaded.
    std::function<void(SongScanSettings&)> applySettings;
    std::function<void()> rebuildSongFolders;  // the game state's song folder list
    std::function<bool()> audioDeviceReady;
    std::function<void()> stopMenuMusic;
    std::function<void()> startMenuMusic;
    std::function<void()> loadScores;
    std::function<void()> refreshSongSelect;  // only when the library has songs
    std::function<std::string(std::string_view)> translate;
};

class SongScan : public engine::Component {
public:
    static constexpr double PollSeconds = 0.033;
    static constexpr std::array<std::string_view, 9> StageCaptions{
        "READING CACHE...",        "GETTING FOLDERS...",  "SCANNING FOLDERS...",
        "UPDATING METADATA...",    "UPDATING CHARTS...",  "WRITING CACHE...",
        "WRITING BADSONGS.TXT...", "SORTING METADATA...", "CREATING ONLINE HASH..."};

    SongScanSettings settings = SongScanSettings::Defaults();
    SongScanHooks hooks;

    // The progress panel's texts and whether it shows.
    std::string mainText, folderText, countText, errorText, badSongsText;
    bool containerShown = false;

    ~SongScan() override;

    // Starts a scan unless one runs; gives the running scan's routine either way.
    engine::RoutineHandle StartScan(bool fullScan);
    void ShowProgress() { containerShown = true; }
    // Stops the scan and its threads (quitting, or the driver going away); nothing is written then.
    void StopThreads();

    bool IsRunning() const { return running_; }
    // The scanner of the running or last scan (null before the first).
    const SongScanner* Scanner() const { return scanner_.get(); }
    // The caption of a stage, "Ruh Roh" for a value outside the stages.
    static std::string_view StageCaption(ScanStage stage);

    void UpdateProgress();

protected:
    void OnDestroy() override { StopThreads(); }

private:
    engine::Routine ScanRoutine(bool fullScan);
    std::string Translate(std::string_view key) const;
    void JoinScanThread();

    std::atomic<bool> running_{false};
    std::atomic<bool> threadAlive_{false};
    engine::RoutineHandle routine_;
    std::unique_ptr<SongScanner> scanner_;
    std::thread scanThread_;
    std::array<std::string, 4> labels_;
};

}  // namespace zanvel
