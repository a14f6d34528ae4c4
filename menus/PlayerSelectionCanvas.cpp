#include "menus/PlayerSelectionCanvas.h"

#include "engine/GameObject.h"
#include "Song/SongEntry.h"
#include "Song/SongLibrary.h"
#include "gameplay/BassAudioManager.h"
#include "gameplay/MenuMusic.h"
#include "menus/FadeBehaviour.h"
#include "gameplay/PlayerSlot.h"
#include "input/InputActions.h"
#include "input/InputPlayer.h"
#include "menus/MenuServices.h"
#include "menus/OfflineServices.h"
#include "menus/PlayerSelectionMenu.h"
#include "ui/Text.h"

namespace zanvel {

void PlayerSelectionCanvas::Update() {
    // A watching host moves the game on with its own controller; the server starts the song.
    const OnlineGame& online = OnlineGame::Current();
    if (const engine::InputPlayer* input = online.SpectatorInput(); input && input->GetButtonDown(engine::InputAction::Green)) {
        OnlineGame::Current().SendNextSong();
        return;
    }
    CheckReady();
}

void PlayerSelectionCanvas::CheckReady() {
    if (!enabled()) return;
    const auto seats = MenuServices::Current().Seats();
    int shown = 0;
    int ready = 0;
    // A player who joined a seat here is still choosing a profile on its panel: the song waits for him.
    bool choosingProfile = false;
    for (const auto& seat : seats) choosingProfile = choosingProfile || (seat && seat->inputPlayer && seat->profileMenu && !seat->profile);
    for (size_t index = 0; index < players.size(); ++index) {
        PlayerSelectionMenu* panel = players[index];
        if (!panel) continue;
        if (panel->gameObject()->activeSelf()) {
            ++shown;
            if (panel->IsReady()) ++ready;
        } else if (index < seats.size() && seats[index] && seats[index]->IsJoined() && seats[index]->profile) {
            panel->gameObject()->SetActive(true);
            if (panel->gameObject()->activeSelf()) ++shown;
        }
    }
    // Online the server starts the song once every peer is ready.
    if (shown > 0 && ready == shown && !choosingProfile && !OnlineGame::Current().IsConnected()) StartGameplay();
}

void PlayerSelectionCanvas::Show(const std::shared_ptr<SongEntry>& song) {
    gameObject()->SetActive(true);
    if (headerText) headerText->text = song ? song->Name_StrippedTags() : std::string();
    if (loadingPhraseText) loadingPhraseText->text = song ? song->GetLoadingPhrase() : std::string();
    SetEnabled(true);
    for (PlayerSelectionMenu* panel : players) {
        if (!panel) continue;
        panel->song = song;
        panel->gameObject()->SetActive(false);
        panel->gameObject()->SetActive(true);
        // The press that chose the song must not also choose on the new page.
        panel->BlockInputUntilRelease();
    }
    // A spectator chooses nothing: it is ready as soon as the screen is there.
    if (OnlineGame& online = OnlineGame::Current(); online.IsConnected() && online.IsSpectator()) online.SendReadyStatus();
}

void PlayerSelectionCanvas::BackToSongSelect() {
    if (SongLibrary::SongCount() > 0) SongLibrary::Resort();
    gameObject()->SetActive(false);
}

void PlayerSelectionCanvas::StartGameplay() {
    SetEnabled(false);
    // Menu music or a song preview must not play on under the fade and the song's loading.
    if (MenuMusic* music = MenuMusic::Instance()) {
        music->Stop(true);
    } else if (BassAudioManager* audio = BassAudioManager::Instance()) {
        audio->Unload();
    }
    if (startGameplay) {
        startGameplay();
    } else {
        FadeBehaviour::ChangeScene("Gameplay");
    }
}

}  // namespace zanvel
