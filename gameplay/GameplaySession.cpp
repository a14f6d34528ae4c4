/*
 * Answers the gameplay scene's questions about the chosen song and its seats. Chart, audio and
 * options each come from a replacement function when one is set, otherwise from the current song.
 */
#include "gameplay/GameplaySession.h"

namespace zanvel {

namespace {
// Returned by reference so that SetCurrent can assign through it; the session is not owned here.
GameplaySession*& CurrentSession() {
    static GameplaySession* session = nullptr;
    return session;
}
}  // namespace

GameplaySession* GameplaySession::Current() { return CurrentSession(); }
void GameplaySession::SetCurrent(GameplaySession* session) { CurrentSession() = session; }

int GameplaySession::PlayerCount() const {
    int count = 0;
    for (size_t i = 0; i < playerSlots.size(); ++i) count += SeatPlays(i) ? 1 : 0;
    return count;
}

// A seat beyond the end of seatLeftOut counts as not left out.
bool GameplaySession::SeatPlays(size_t index) const {
    if (index >= playerSlots.size() || !playerSlots[index] || !playerSlots[index]->IsJoined()) return false;
    return index >= seatLeftOut.size() || !seatLeftOut[index];
}

std::unique_ptr<Chart> GameplaySession::LoadChart() const {
    if (loadChart) return loadChart();
    return currentSong ? currentSong->LoadChart() : nullptr;
}

SongAudioFiles GameplaySession::AudioFiles() {
    if (audioFiles) return audioFiles();
    SongAudioFiles files;
    if (!currentSong) return files;
    files.folder = currentSong->folderPath;
    files.isPackage = currentSong->isEnc;
    files.previewStart = currentSong->previewStart;
    if (currentSong->isEnc) {
        // The sources listed below are plain pointers into this package, so it must stay open
        // while they are used.
        openPackage = std::make_shared<SongPackage>(currentSong->folderPath);
        for (const auto& entry : openPackage->entries) files.packageSources.push_back(entry.get());
        files.package = openPackage;
    }
    return files;
}

void GameplaySession::ReadSongOptions() {
    if (readSongOptions) {
        readSongOptions(currentSongOptions);
    } else if (currentSong) {
        currentSongOptions.ReadFromIni(*currentSong);
    }
}

}  // namespace zanvel
