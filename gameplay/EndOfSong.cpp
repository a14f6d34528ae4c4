/*
 * Turns one finished song into its results screen and then waits for the players to decide where
 * to go. Start gathers the session, the band totals and the per-player stats into a result record,
 * wires the stats boxes, and settles the score before Update begins polling input. Update lets
 * each local seat trigger an action and, outside online games, calls Continue once the boxes are
 * ready. Scene changes go through ChangeSceneTo, which raises leaving_ so that a second one is not
 * started by later input. The session, the global state and the song speed setting are shared with
 * the next scene, so they are changed before the change is requested.
 */
#include "gameplay/EndOfSong.h"

#include <algorithm>

#include "Song/SongEntry.h"
#include "Song/SongLibrary.h"
#include "StrikeCore/InvariantNumbers.h"
#include "StrikeCore/Log.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "gameplay/DrumEndOfSongOptionsMenu.h"
#include "gameplay/GameplaySession.h"
#include "gameplay/PlayerProfile.h"
#include "gameplay/SongResults.h"
#include "input/InputActions.h"
#include "input/InputPlayer.h"
#include "menus/ConfirmationMenu.h"
#include "menus/EOSScreenshotNotification.h"
#include "menus/FadeBehaviour.h"
#include "menus/MenuServices.h"
#include "menus/OfflineServices.h"
#include "services/DiscordController.h"
#include "shell/GameSettings.h"
#include "shell/GlobalVariables.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace zanvel {

namespace A = engine::InputAction;

namespace {
std::string Translate(const std::string& key) { return MenuServices::Current().Translate(key); }

// Settings are pointers that may be null; the fallback keeps the screen working without them, for
// example speed 100 when songSpeed is not there.
int SettingOr(const StrikeCore::GameSetting* setting, int fallback) { return setting ? setting->CurrentValue() : fallback; }

GlobalVariables* State() { return GlobalVariables::instance; }
bool SetlistRunning() { return State() && State()->isSetlist; }
}  // namespace

std::string EndOfSong::SongTitle(const std::string& name, int songSpeed) {
    // A name "Song" at speed 125 becomes "Song <b><i>(125%)</i></b>", while at 100 it comes back
    // unchanged. The tags are rich text, so the result is for display and not for comparing names.
    if (songSpeed == 100) return name;
    return name + " <b><i>(" + std::to_string(songSpeed) + "%)</i></b>";
}

// Out-of-range counts are clamped to 0 to 7: 9 gives 7 and -1 gives 0.
int EndOfSong::StarsShown(int stars) { return std::clamp(stars, 0, StarCount); }

int EndOfSong::SongSpeed() const { return SettingOr(GameSettings::songSpeed, 100); }

// The speed to put back when returning to song select. A chosenSongSpeed above 0 wins; otherwise
// the current setting stands, so writing the result back changes nothing.
int EndOfSong::SavedSongSpeed() const {
    return State() && State()->chosenSongSpeed > 0 ? State()->chosenSongSpeed : SongSpeed();
}

void EndOfSong::Start() {
    GameplaySession* session = GameplaySession::Current();
    // The helpers called further down dereference the session and its song without checking, so
    // this guard must stay first. ChangeSceneTo also raises leaving_, which keeps Update idle
    // until the scene is gone.
    if (!session || !session->currentSong) {
        StrikeCore::Log::LogWarning("The results screen has no song to show");
        ChangeSceneTo("Main Menu");
        return;
    }
    if (versionNumber) versionNumber->text = "Zanvel " + engine::Application::version();
    if (FadeBehaviour::Instance) FadeBehaviour::Instance->FadeFromBlack();
    if (session->writeCurrentSongFile) session->writeCurrentSongFile(true);
    if (DiscordController::instance) DiscordController::instance->ShowResults();

    // Kept as a member because the screenshot coroutine renders from it long after Start has
    // returned, and Continue empties it on leaving.
    resultRecord = std::make_unique<SongResultRecord>(session->PlayerCount());
    resultRecord->SetSong(*session->currentSong, SongSpeed(), SongResults::groupScore, SongResults::groupStars);
    for (size_t i = 0; i < session->playerSlots.size(); ++i) {
        // Slots can exist for seats that take no part, so SeatPlays is tested before the slot is
        // dereferenced, here and in the other seat loops.
        if (!session->SeatPlays(i)) continue;
        const PlayerSlot& slot = *session->playerSlots[i];
        resultRecord->AddPlayer(slot, slot.GetStats(SongResults::playerStats()));
    }
    ShowHeader();
    // Both canPractice and drumHints must be settled before ShowHints runs, since it reads them to
    // choose the tips.
    canPractice = session->PlayerCount() == 1 && !SetlistRunning();
    if (savingText) savingText->text = Translate("savewarning");
    // Decided once here, before Continue moves setlistIndex, and then used by Continue to choose
    // between ending the set list and advancing it.
    lastSetlistSong = SetlistRunning() && !State()->HasNextSetlistSong();
    for (size_t i = 0; i < session->playerSlots.size(); ++i) {
        const PlayerSlot& seat = *session->playerSlots[i];
        // The last local playing seat decides: with a guitar in seat 0 and a qualifying kit in
        // seat 1, the drum hints are shown first. Update corrects this as soon as another seat
        // presses a button.
        if (session->SeatPlays(i) && !seat.IsRemotePlayer()) drumHints = DrumHintsFor(seat);
    }
    ShowHints();

    for (PlayerStatsBox* box : statsBoxes) {
        if (!box) continue;
        // The callbacks are assigned before Setup so that the box can already use them there. They
        // query the state when called, so they follow later changes instead of holding a copy.
        box->setlistRunning = SetlistRunning;
        box->nextSetlistSongFollows = [] { return State() && State()->HasNextSetlistSong(); };
        box->nextSongHasPart = [box] {
            // With no next song, or no profile to check against, the answer is true: there is no
            // missing part to report.
            if (!State() || !State()->HasNextSetlistSong() || !box->slot || !box->slot->profile) return true;
            const auto& next = SongLibrary::SetlistSongs[static_cast<size_t>(State()->setlistIndex + 1)];
            return next->charts.Has(box->slot->profile->instrument, box->slot->profile->difficulty);
        };
        box->quitToMainMenu = [this] { QuitToMainMenu(); };
        box->drumsMenuOpen = [this] { return drumsOptionsMenu && drumsOptionsMenu->gameObject()->activeSelf(); };
        box->Setup();
    }
    CentreStatsBoxes();

    // Versus skips stars and saving altogether, so saving and newBest keep their defaults in that
    // mode.
    if (session->gameMode == StrikeCore::GameMode::Versus) {
        ShowVersusWinner();
    } else {
        ShowStars(SongResults::groupStars);
        // The reason is stored on the session because SaveScreenshot consults it later to refuse a
        // picture.
        session->scoreNotSavedReason = ScoreSaving::BlockReason(*session);
        SaveScore();
    }
    if (savingText) savingText->gameObject()->SetActive(false);
    if (SongLibrary::SongCount() > 0) SongLibrary::Resort();
    ShowNextSongLine();
    StrikeCore::Log::LogInfo("Results screen open: " + session->currentSong->Name_StrippedTags());
}

void EndOfSong::ShowHeader() {
    const SongEntry& song = *GameplaySession::Current()->currentSong;
    if (songName) songName->text = SongTitle(song.Name_StrippedTags(), SongSpeed());
    if (artistName) artistName->text = song.Artist_StrippedTags();
    if (charterName) charterName->text = song.Charter_StrippedTags();
    if (score) score->text = StrikeCore::InvariantNumbers::FormatGrouped(SongResults::groupScore);
    if (icon) {
        const engine::Sprite* known = State() ? State()->SourceIconOf(song) : nullptr;
        if (known) icon->sprite = *known;
        // A song without a source icon shows no empty frame where the icon would be.
        icon->SetEnabled(known != nullptr);
    }
}

void EndOfSong::ShowHints() {
    // Drum pads cannot press the guitar buttons: on a kit the actions are rows of the drum options menu.
    const bool guitarActions = !drumHints && !SetlistRunning();
    const std::pair<engine::GameObject*, bool> tips[] = {{hints.continueTip, true},
                                                         {hints.yellowTip, guitarActions},
                                                         {hints.blueTip, guitarActions && canPractice},
                                                         {hints.orangeTip, guitarActions},
                                                         {hints.selectTip, !drumHints},
                                                         {hints.drumOrangeTip, drumHints}};
    // Only tips that exist and are shown count towards the width, which keeps the row centred.
    // Five tips at pitch 300 start at -300 x 4 / 2 = -600 and end at 600; four run from -450 to
    // 450.
    int shown = 0;
    for (const auto& [tip, show] : tips) shown += tip && show ? 1 : 0;
    float x = -hints.pitch * static_cast<float>(shown - 1) / 2;
    for (const auto& [tip, show] : tips) {
        if (!tip) continue;
        tip->SetActive(show);
        // A hidden tip does not advance x, so it leaves no gap in the row.
        if (!show) continue;
        if (auto* rect = tip->GetComponent<engine::ui::RectTransform>()) rect->anchoredPosition.x = x;
        x += hints.pitch;
    }
}

bool EndOfSong::DrumHintsFor(const PlayerSlot& seat) {
    // A missing profile or a missing scrolling setting gives false, which selects the guitar
    // buttons.
    return seat.profile && seat.profile->IsStandardDrumsController() && SettingOr(GameSettings::drumPadScrolling, 0) != 0;
}

void EndOfSong::ShowStars(int stars) {
    const int shown = StarsShown(stars);
    // Every star is set either way, so the result does not depend on which ones the scene left
    // active.
    for (int i = 0; i < StarCount; ++i) {
        if (starObjects[static_cast<size_t>(i)]) starObjects[static_cast<size_t>(i)]->SetActive(i < shown);
    }
}

void EndOfSong::ShowVersusWinner() {
    for (engine::ui::Text* text : {score, savingText, botSaveWarning}) {
        if (text) text->text.clear();
    }
    if (starsBackground) starsBackground->SetActive(false);
    for (engine::GameObject* star : starObjects) {
        if (star) star->SetActive(false);
    }
    if (versusTrophy) versusTrophy->SetActive(true);
    const GameplaySession& session = *GameplaySession::Current();
    const auto& stats = SongResults::playerStats();
    for (size_t i = 0; i < stats.size(); ++i) {
        if (!session.SeatPlays(i) || !stats[i].versusWinner) continue;
        const auto& profile = session.playerSlots[i]->profile;
        if (winnerName && profile) winnerName->text = profile->playerName.CurrentValue();
        // The first winner in seat order ends the search, so one name at most is shown.
        break;
    }
}

void EndOfSong::SetNotice(engine::ui::Text* label, const ScoreSavingDecision& decision) {
    if (!label) return;
    switch (decision.notice) {
        // Keep leaves both the text and the visibility of the label as they were, unlike Hide.
        case ScoreSavingDecision::Notice::Keep: break;
        case ScoreSavingDecision::Notice::Show:
            label->gameObject()->SetActive(true);
            label->text = Translate(decision.noticeKey);
            break;
        case ScoreSavingDecision::Notice::Hide: label->gameObject()->SetActive(false); break;
    }
}

void EndOfSong::SaveScore() {
    GameplaySession& session = *GameplaySession::Current();
    const OnlineGame& online = OnlineGame::Current();
    // Being a spectator counts only while connected, so a leftover spectator flag cannot affect an
    // offline result.
    saving = ScoreSaving::Decide(session, online.IsConnected() && online.IsSpectator(), SongSpeed());
    // Without a record nothing is stored and newBest stays false. The notice below is applied in
    // both cases, after Saved has been told how the recording went.
    if (saving.record) {
        newBest = session.currentSong->RecordScore(*saving.record);
        ScoreSaving::Saved(saving, newBest);
    }
    SetNotice(botSaveWarning, saving);
}

void EndOfSong::ShowNextSongLine() {
    if (!nextSong) return;
    const bool follows = State() && State()->HasNextSetlistSong();
    nextSong->gameObject()->SetActive(follows);
    if (!follows) return;
    // The index counts from 0 and the label from 1, hence + 1 for the lookup and + 2 for the text:
    // at setlistIndex 0 in a list of 5, entry 1 is read and "(2/5)" is shown.
    const auto index = static_cast<size_t>(State()->setlistIndex + 1);
    const SongEntry& next = *SongLibrary::SetlistSongs[index];
    // The speed list may be shorter than the song list; an entry without a speed is shown as 100,
    // which adds no percentage.
    const int speed = index < SongLibrary::SetlistSpeeds.size() ? SongLibrary::SetlistSpeeds[index] : 100;
    nextSong->text = Translate("Next Song") + ": " + next.Artist_StrippedTags() + " - " + next.Name_StrippedTags() + " " +
                     (speed == 100 ? "" : "(" + std::to_string(speed) + "%)") + " " + "(" +
                     std::to_string(State()->setlistIndex + 2) + "/" + std::to_string(SongLibrary::SetlistSongs.size()) + ")";
}

void EndOfSong::CentreStatsBoxes() {
    std::vector<engine::ui::RectTransform*> shown;
    for (PlayerStatsBox* box : statsBoxes) {
        if (box && box->gameObject()->activeSelf()) shown.push_back(box->gameObject()->GetComponent<engine::ui::RectTransform>());
    }
    // The seated players' panels stand side by side in the middle, whichever seats they sit in.
    for (size_t i = 0; i < shown.size(); ++i) {
        // Offsets are measured from the middle of the row: two boxes sit at -240 and 240, three at
        // -480, 0 and 480. With no box shown the loop body never runs, so the unsigned size() - 1
        // cannot wrap around.
        if (shown[i]) shown[i]->anchoredPosition.x = StatsBoxPitch * (static_cast<float>(i) - static_cast<float>(shown.size() - 1) / 2.0f);
    }
}

bool EndOfSong::AllBoxesReady() const {
    // An empty box slot counts as ready; otherwise a game with fewer than four boxes could never
    // move on.
    return std::all_of(statsBoxes.begin(), statsBoxes.end(), [](const PlayerStatsBox* box) { return !box || box->IsReady(); });
}

void EndOfSong::Update() {
    // While a fade runs or a menu is open, the whole frame is skipped, so a press meant for the
    // menu does not also trigger an action here.
    if (leaving_ || FadeBehaviour::Busy()) return;
    if (confirmMenu && confirmMenu->gameObject()->activeSelf()) return;
    if (drumsOptionsMenu && drumsOptionsMenu->gameObject()->activeSelf()) return;
    GameplaySession* session = GameplaySession::Current();
    if (!session) return;
    // Testing leaving_ in the loop condition stops a second seat's press in the same frame from
    // requesting another scene.
    for (size_t i = 0; i < session->playerSlots.size() && !leaving_; ++i) {
        PlayerSlot* seat = session->playerSlots[i].get();
        if (!session->SeatPlays(i) || seat->IsRemotePlayer() || !seat->inputPlayer || !seat->profile) continue;
        // PlayRandomSong reads this to learn whose instrument and difficulty to look for, so it
        // must be set before any action runs.
        currentSlot = seat;
        const engine::InputPlayer& input = *seat->inputPlayer;
        // The hints follow whichever seat pressed something last. Flipping the flag is enough,
        // because the test has just shown that this seat needs the opposite value.
        if (input.GetAnyButtonDown() && DrumHintsFor(*seat) != drumHints) {
            drumHints = !drumHints;
            ShowHints();
        }
        // Green takes precedence: if it goes down in the same frame as another button, that other
        // action is ignored.
        if (!input.GetButtonDown(A::Green)) {
            if (DrumHintsFor(*seat)) {
                if (input.GetButtonDown(A::Orange) && drumsOptionsMenu) {
                    drumsOptionsMenu->Open(canPractice, SetlistRunning());
                    // Returning here skips the reset of currentSlot at the end. While the menu is
                    // open Update exits early, so a random pick made from it still finds the seat
                    // that opened it.
                    return;
                }
            } else if (input.GetButtonDown(A::Yellow)) {
                Replay();
            } else if (input.GetButtonDown(A::Blue)) {
                PracticeSong();
            } else if (input.GetButtonDown(A::Orange)) {
                PlayRandomSong();
            }
        }
        if (!screenshotTaken && (input.GetButtonDown(A::StarPower) || SettingOr(GameSettings::autoScreenshot, 0) != 0)) {
            // Raised before the attempt, so neither a second press nor the automatic setting,
            // which is tested on every frame, starts another one. A refused attempt uses it up as
            // well.
            screenshotTaken = true;
            SaveScreenshot();
        }
    }
    OnlineGame& online = OnlineGame::Current();
    // Online the server moves every game on once all are ready (its results handler calls Continue).
    if (!leaving_ && !online.IsConnected() && AllBoxesReady()) Continue();
    // A spectator has no box: its own controller leaves the game or, once the song lists agree,
    // asks for the next song (which the server grants a watching host).
    if (const engine::InputPlayer* input = online.SpectatorInput(); input && !leaving_) {
        if (input->GetButtonDown(A::Red) && confirmMenu) {
            confirmMenu->Show("Are you sure you want to quit?", "Yes", "No", [] { OnlineGame::Current().LeaveSession(); });
        } else if (input->GetButtonDown(A::Green) && online.SongListSynced()) {
            online.SendNextSong();
        }
    }
    // Cleared so that a later call from outside the seat loop does not pick a song for a seat that
    // is no longer acting.
    currentSlot = nullptr;
}

void EndOfSong::ChangeSceneTo(const std::string& scene) {
    // Must be raised before the fade is requested; the rest of this frame and the following
    // Updates rely on it.
    leaving_ = true;
    FadeBehaviour::ChangeScene(scene);
}

void EndOfSong::Replay() {
    // Update does not test for a set list before calling this, so the check here is what keeps a
    // running list from being interrupted.
    if (SetlistRunning()) return;
    ChangeSceneTo("Gameplay");
}

void EndOfSong::PracticeSong() {
    // Fixed in Start: exactly one player and no set list.
    if (!canPractice) return;
    GameplaySession::Current()->isPractice = true;
    ChangeSceneTo("Gameplay");
}

void EndOfSong::PlayRandomSong() {
    if (SetlistRunning()) return;
    const PlayerProfile* profile = currentSlot && currentSlot->profile ? currentSlot->profile.get() : nullptr;
    if (!profile) return;
    const int index = SongLibrary::RandomSongWithPart(profile->instrument, profile->difficulty);
    // No song of the library has the part: the results stay on the screen.
    if (index < 0) {
        StrikeCore::Log::LogWarning("No library song has a chart for the random pick");
        return;
    }
    // The session and the global selection are pointed at the same song, so the two do not
    // disagree about what is being played.
    GameplaySession::Current()->currentSong = SongLibrary::Songs[static_cast<size_t>(index)];
    if (State()) State()->selectedEntry = GameplaySession::Current()->currentSong;
    ChangeSceneTo("Gameplay");
}

void EndOfSong::SaveScreenshot() {
    // The drum menu closes even if the picture is then refused, which also lets Update handle
    // input again.
    if (drumsOptionsMenu) drumsOptionsMenu->gameObject()->SetActive(false);
    const GameplaySession* session = GameplaySession::Current();
    // The stored reason dates from Start, so the block is evaluated afresh too; either one is
    // enough to refuse the picture.
    if (!session || session->scoreNotSavedReason != OverlayIconKind::None || ScoreSaving::BlockReason(*session) != OverlayIconKind::None) {
        return;
    }
    if (screenshotFlash) screenshotFlash->gameObject()->SetActive(false);
    StartRoutine(ScreenshotRoutine());
}

engine::Routine EndOfSong::ScreenshotRoutine() {
    co_await engine::NextFrame{};
    engine::Image picture;
    try {
        picture = resultRecord->SaveScreenshot();
    } catch (const std::exception& error) {
        // A failed save is logged and ends the routine, so neither the flash nor the notification
        // announces a picture that was not written.
        StrikeCore::Log::LogError(std::string("The score screenshot could not be saved: ") + error.what());
        co_return;
    }
    StrikeCore::Log::LogInfo("Score screenshot saved: " + resultRecord->savedPath.string());
    if (screenshotSaved) screenshotSaved(picture);
    // The notification waits for the flash to finish. With no flash image the awaited routine
    // returns at once and the notification follows directly.
    co_await FlashRoutine(screenshotFlash, 0.3f);
    if (screenshotNotification) screenshotNotification->Show(picture);
    // Realtime waits keep the notification's duration independent of the game's time scale.
    co_await engine::WaitForSecondsRealtime{1.65};
    if (screenshotNotification) screenshotNotification->Hide();
    co_await engine::WaitForSecondsRealtime{0.2};
}

engine::Routine EndOfSong::FlashRoutine(engine::ui::Image* image, float duration) {
    if (!image) co_return;
    const float startAlpha = image->color.a;
    image->gameObject()->SetActive(true);
    const double start = engine::Time::realtimeSinceStartupAsDouble();
    for (;;) {
        const auto elapsed = static_cast<float>(engine::Time::realtimeSinceStartupAsDouble() - start);
        // Leaving the loop before the division means a duration of 0 never divides by zero. From
        // alpha 0.5 over 0.3 seconds, the value at 0.15 seconds is 0.25.
        if (elapsed >= duration) break;
        image->color.a = startAlpha * (1.0f - std::clamp(elapsed / duration, 0.0f, 1.0f));
        co_await engine::NextFrame{};
    }
    image->color.a = 0.0f;
    image->gameObject()->SetActive(false);
    // Restored only after the object is inactive, so it is not seen. The next flash takes its
    // starting alpha from the image and would be invisible if this stayed at 0.
    image->color.a = 0.5f;
}

// Three ways out: a single song returns to song select, the last set-list song does the same after
// closing the list, and any other set-list song loads the next one. The first two restore the
// speed the player chose, because set-list songs overwrite the setting with their own.
void EndOfSong::Continue() {
    GlobalVariables* state = State();
    std::string next = "Main Menu";
    if (!state || !state->isSetlist) {
        if (GameSettings::songSpeed) GameSettings::songSpeed->SetCurrentValue(SavedSongSpeed());
        if (state) state->returnToSongSelect = true;
    } else if (lastSetlistSong) {
        state->returnToSongSelect = true;
        SongLibrary::ClearRunningSetlist();
        state->isSetlist = false;
        state->setlistIndex = 0;
        if (GameSettings::songSpeed) GameSettings::songSpeed->SetCurrentValue(SavedSongSpeed());
    } else {
        // Advanced before the lookups, so the speed and the song are both read at the new
        // position: from index 1 they come from entry 2.
        ++state->setlistIndex;
        const auto index = static_cast<size_t>(state->setlistIndex);
        if (GameSettings::songSpeed && index < SongLibrary::SetlistSpeeds.size()) {
            GameSettings::songSpeed->SetCurrentValue(SongLibrary::SetlistSpeeds[index]);
        }
        state->currentSong = SongLibrary::SetlistSongs[index];
        next = "Gameplay";
    }
    ChangeSceneTo(next);
    // The record is null when Start gave up for lack of a song.
    if (resultRecord) resultRecord->ClearPlayers();
}

void EndOfSong::QuitToMainMenu() {
    // Set before the scene change so that the main menu finds it when it loads.
    if (State()) State()->returnToSongSelect = true;
    ChangeSceneTo("Main Menu");
}

}  // namespace zanvel
