#include "gameplay/GameplaySession.h"

namespace zanvel {

namespace {
GameplaySession*& CurrentSession() {
    static GameplaySession* session = nullptr;
    return session;
}
}  // namespace

GameplaySession* GameplaySession::Current() { return CurrentSession(); }
void GameplaySession::SetCurrent(GameplaySession* session) { CurrentSession() = session; }

int GameplaySession::PlayerCount() const {
    int count = 0;
    for (const auto& slot : playerSlots) count += slot && slot->IsJoined() ? 1 : 0;
    return count;
}

std::unique_ptr<Chart> GameplaySession::LoadChart() const {
    if (loadChart) return loadChart();
    return song ? song->LoadChart() : nullptr;
}

SongAudioFiles GameplaySession::AudioFiles() {
    if (audioFiles) return audioFiles();
    SongAudioFiles files;
    if (!song) return files;
    files.folder = song->folderPath;
    files.isPackage = song->isEnc;
    files.previewStart = song->previewStart;
    if (song->isEnc) {
        openPackage = std::make_shared<SongPackage>(song->folderPath);
        for (const auto& entry : openPackage->entries) files.packageSources.push_back(entry.get());
    }
    return files;
}

void GameplaySession::ReadSongOptions() {
    if (readSongOptions) {
        readSongOptions(songIniOptions);
    } else if (song) {
        songIniOptions.ReadFromIni(*song);
    }
}

}  // namespace zanvel
