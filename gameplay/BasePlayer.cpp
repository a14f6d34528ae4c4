/*
 * Runs one player's frame: Step lets ScanNotes sort the notes around the song position into
 * hittable candidates, missed notes and passed notes, then hands over to AutoPlay or ReadInput,
 * and ShowStateOnHighway puts the result on the displays. Hits and misses come back through
 * OnNoteHit and OnNoteMissed, which update combo, multiplier, health, solos and star power
 * phrases. The shared state is the note list with its hit, missed and star power flags, plus
 * nextNoteIndex, the first chord not yet fully judged. Setup has to come first because later steps
 * use gameManager and slot, and the notes must be set before the base score or solos mean
 * anything. Remote players skip most of the scoring here and take combo, score and star power from
 * snapshots.
 */
#include "gameplay/BasePlayer.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "StrikeCore/Log.h"
#include "charts/NoteListSearch.h"
#include "charts/NoteTrackBuilder.h"
#include "engine/GameObject.h"
#include "gameplay/BassAudioManager.h"
#include "gameplay/GameManager.h"
#include "highway/BaseNoteRenderer.h"
#include "highway/BeatRenderer.h"
#include "highway/BrutalFader.h"
#include "highway/CameraShake.h"
#include "highway/ComboColor.h"
#include "highway/Countdown.h"
#include "highway/DesaturateSprite.h"
#include "highway/HealthContainer.h"
#include "highway/LyricDisplay.h"
#include "highway/NeckController.h"
#include "highway/SPBar.h"
#include "highway/SpNeckRenderer.h"
#include "input/InputActions.h"
#include "input/InputPlayer.h"
#include "menus/OfflineServices.h"
#include "render/Camera.h"
#include "shell/GameSettings.h"

namespace zanvel {

using StrikeCore::Modifier;

namespace {
// A baseLaneCount of -1 means no count is stored, and the set bits of the mask are counted
// instead: mask 0b10110 gives 3.
int NoteCount(const Note& note) { return note.baseLaneCount != -1 ? note.baseLaneCount : std::popcount(note.mask); }

// Reads the hit flag of every chord member, so the caller must have marked the note just hit
// before asking.
bool ChordAllHit(Note& note) {
    for (Note* member : note.GetChordIterator()) {
        if (!member->hit) return false;
    }
    return true;
}
}  // namespace

// ScanNotes grows this buffer by doubling its size, so it has to start with at least one entry.
BasePlayer::BasePlayer() : candidates(20, nullptr) {}

// Answers false while there is no slot or profile, so it can be asked before Setup.
bool BasePlayer::HasModifier(Modifier modifier) const { return slot && slot->profile && slot->profile->HasModifier(modifier); }

bool BasePlayer::IsBot() const { return slot && PlayerSlotChecks::IsBot(*slot); }

bool BasePlayer::CountdownShowing() const { return countdown && countdown->active; }

bool BasePlayer::InPractice() const { return gameManager && gameManager->Globals().isPractice; }

// The slot is stored before the modifier flags are read, since HasModifier looks through it and
// would answer false for all of them otherwise.
void BasePlayer::Setup(GameManager& manager, std::shared_ptr<PlayerSlot> playerSlot) {
    gameManager = &manager;
    slot = std::move(playerSlot);
    GameplaySession& session = manager.Globals();
    const bool noFail = GameSettings::noFail && GameSettings::noFail->GetBoolValue();
    // With no loss per miss, health cannot drop below zero, so ChangeHealth does not end the song
    // in these modes.
    if (session.isPractice || noFail || session.gameMode == StrikeCore::GameMode::Versus) healthLoss = 0.0f;
    // The window is symmetric around the note: a base of 0.07 s gives +0.07 in front, -0.07 behind
    // and a size of 0.14. With dynamicWindow set, ScanNotes replaces these values per tick.
    windowFront = baseWindow;
    windowBack = -baseWindow;
    windowSize = 2.0f * baseWindow;
    noFretGhosting = HasModifier(Modifier::NoFretGhosting);
    strumlessHopos = HasModifier(Modifier::StrumlessHopos);
    droplessSustains = HasModifier(Modifier::DroplessSustains);
    precisionMode = HasModifier(Modifier::PrecisionMode);
    drunkMode = HasModifier(Modifier::DrunkMode);
    brutalMode = HasModifier(Modifier::BrutalMode);
    allOpens = HasModifier(Modifier::AllOpens);
    autoStrum = HasModifier(Modifier::AutoStrum);
    // The driver clears the reason once before the players are set up; a player only raises it, so
    // a later seat without modifiers cannot hide an earlier seat's Drunk Mode or Auto Strum.
    if ((drunkMode || autoStrum) && session.scoreNotSavedReason == OverlayIconKind::None) {
        session.scoreNotSavedReason = OverlayIconKind::Modifier;
    }
}

void BasePlayer::FirstFrameSetup() {
    // The sprites must be collected before the refresh below, which tints whatever is in this
    // list.
    if (highway.FCIndicator) fcIndicatorSprites = highway.FCIndicator->GetComponentsInChildren<DesaturateSprite>(true);
    RefreshFullComboIndicator();
    HideUnusedMeters();
    // Bots and remote players go through AutoPlay in Step, and ScanNotes gives them a window that
    // opens at the note's exact time.
    if (IsBot()) autoJudged = true;
    if (IsRemote()) autoJudged = true;
    RecomputeMultiplier();
    // "Hide Remote Highways": a player in the game sees only the local highways; a spectator sees all.
    const OnlineGame& online = OnlineGame::Current();
    const bool localOnly = GameSettings::onlyShowLocalPlayers && GameSettings::onlyShowLocalPlayers->GetBoolValue();
    if (IsRemote() && online.IsConnected() && localOnly && !online.IsSpectator()) HideHighway();
    SetUpNeck();
    ColorSidebars();
}

void BasePlayer::HideHighway() {
    shown = false;
    // The camera keeps clearing its part of the window (the first one clears the whole window) but
    // draws nothing.
    if (engine::Camera* camera = highway.root ? highway.root->GetComponentInChildren<engine::Camera>() : nullptr) camera->cullingMask = 0;
}

void BasePlayer::HideUnusedMeters() {
    const GameplaySession& session = gameManager->Globals();
    const bool noFail = GameSettings::noFail && GameSettings::noFail->GetBoolValue();
    const bool versus = session.gameMode == StrikeCore::GameMode::Versus;
    // Nobody can fail there, so there is no health to show; a bot earns no star power.
    const bool hideHealth = session.isPractice || noFail || versus || OnlineGame::Current().IsConnected() || IsBot();
    const bool hideStarPower = session.isPractice || IsBot();
    if (hideHealth && highway.healthMeter) highway.healthMeter->gameObject()->SetActive(false);
    if (hideStarPower && highway.starPowerMeter) highway.starPowerMeter->gameObject()->SetActive(false);
    if (IsBot() && highway.comboDisplay) highway.comboDisplay->gameObject()->SetActive(false);
}

// The left-handed flip comes before the Lights Out return, so it applies there too. ModPrep hides
// both frets and neck objects, while ModLite and ModFull hide just the neck objects.
void BasePlayer::SetUpNeck() {
    BaseNeckController* neck = highway.neckController;
    if (!neck || !slot || !slot->profile) return;
    if (slot->profile->leftyFlip.GetBoolValue()) neck->ApplyLeftyFlip();
    // Lights Out switches the highway's camera off instead.
    if (HasModifier(Modifier::LightsOut)) return;
    if (HasModifier(Modifier::ModPrep)) neck->HideFrets();
    if (HasModifier(Modifier::ModPrep) || HasModifier(Modifier::ModLite) || HasModifier(Modifier::ModFull)) neck->HideNeckObjects();
}

PlayerTrackRequest BasePlayer::TrackRequest() const {
    PlayerTrackRequest request;
    const PlayerProfile& profile = Profile();
    request.instrument = profile.instrument;
    request.chartInstrument = profile.chartInstrument;
    request.chartDifficulty = profile.chartDifficulty;
    request.controllerType = static_cast<StrikeCore::ControllerType>(profile.controllerType.CurrentValue());
    request.modifiers = profile.noteModifier;
    return request;
}

void BasePlayer::BuildNoteTracks() {
    if (InPractice() || !gameManager->chart) return;
    SetNoteTracks(NoteTrackBuilder::BuildPlayerTracks(TrackRequest(), *gameManager->chart, true));
}

// Order matters: LoadSolos reads the new notes, and maxBaseScore must be zeroed because
// GetMaxBaseScore returns a non-zero cached value without looking at the list.
void BasePlayer::SetNoteTracks(PlayerNoteTracks tracks) {
    noteTracks = std::move(tracks);
    notes = noteTracks.notes;
    LoadSolos();
    ghostNotesTotal = 0;
    accentNotesTotal = 0;
    for (const auto& note : notes) {
        ghostNotesTotal += note->IsGhost() ? 1 : 0;
        accentNotesTotal += note->IsAccent() ? 1 : 0;
    }
    nextNoteIndex = 0;
    // The base score is taken from the notes as built: play shortens their sustains.
    maxBaseScore = 0;
    GetMaxBaseScore();
}

// Remote players get an empty solo list, as does a player without a chart; their soloCounter is
// still loaded so that nothing of an earlier list remains.
void BasePlayer::LoadSolos() {
    soloCounter.remote = IsRemote();
    if (IsRemote() || !gameManager || !gameManager->chart) {
        soloCounter.LoadSolos({});
        return;
    }
    const PlayerProfile& profile = Profile();
    // Six-fret co-op guitar counts the solos of six-fret guitar.
    const ChartInstrument instrument =
        profile.chartInstrument == ChartInstrument::GHLGuitarCoop ? ChartInstrument::GHLGuitar : profile.chartInstrument;
    soloCounter.LoadSolos(NoteTrackBuilder::BuildSoloSections(*gameManager->chart, notes, instrument, profile.chartDifficulty));
}

void BasePlayer::BeginSolo() {
    inSolo = true;
    soloCounter.BeginSolo();
}

// The solo's points go to soloScore and not to score; GetTotalScore adds the two.
void BasePlayer::EndSolo() {
    inSolo = false;
    soloScore += soloCounter.EndSolo();
}

// The highway is updated after Step, so it shows the judgements of this same frame.
void BasePlayer::Frame() {
    if (!firstFrameDone) {
        firstFrameDone = true;
        FirstFrameSetup();
    }
    Step();
    ShowStateOnHighway();
}

void BasePlayer::ShowStateOnHighway() {
    if (starPowerActive != shownStarPower) {
        shownStarPower = starPowerActive;
        if (highway.neckController) highway.neckController->SetStarPowerLook(starPowerActive);
        shownCombo = -1;  // the ring takes the star-power colours at an unchanged combo
    }
    // The combo display is touched only when the number changed or the star power switch above set
    // shownCombo to -1, a value that differs from any real combo.
    if (highway.comboDisplay && combo != shownCombo) {
        highway.comboDisplay->starPowerOn = starPowerActive;
        highway.comboDisplay->SetCombo(combo);
    }
    shownCombo = combo;
    if (highway.starPowerMeter) highway.starPowerMeter->SetFill(starPowerMeter, starPowerActive);
    if (highway.healthMeter) highway.healthMeter->SetHealth(health);
    if (highway.neckController) highway.neckController->ShowHeldFrets(fretMask);
}

void BasePlayer::Step() {
    // Cleared even while paused: ScanNotes does not run then, and AutoPlay or ReadInput must not
    // see last frame's candidates.
    candidateCount = 0;
    const bool paused = gameManager->paused;
    if (!paused && IsLocal() && inputEnabled && Input() && Input()->GetButtonDown(engine::InputAction::Start)) {
        gameManager->PauseActionPressed(slot.get());
    }
    // The pause state is read again here instead of using the local copy, so a pause that begins
    // with the Start press above already stops this frame's scan.
    if (gameManager->paused) RefreshFullComboIndicator();
    if (!gameManager->paused) ScanNotes();
    if (starPowerActive) {
        timeInStarPower += gameManager->frameAdvance;
        DrainStarPower(gameManager->GetTickAdvanceRatioSecondary());
    }
    if (gameManager->paused) stemMuted = false;
    // A remote player is played automatically while its last snapshot had a combo above zero. At
    // zero it falls to ReadInput, so its notes can run out of the window and be missed as they
    // were on the other side.
    if (autoJudged && (!IsRemote() || mirroredComboPositive)) {
        AutoPlay();
    } else {
        ReadInput();
    }
    if (noteTracks.coda) {
        // Keeping the previous value lets code tell entering and leaving the coda apart. The range
        // excludes its end: with tick 1000 and length 200, tick 1199 is inside and 1200 is not.
        wasInCoda = inCoda;
        const uint32_t tick = gameManager->currentTick;
        inCoda = tick >= noteTracks.coda->tick && tick < noteTracks.coda->tick + noteTracks.coda->tickLength;
    }
}

void BasePlayer::ReadInput() {}

// Works in two passes: the first walks from nextNoteIndex up to the first note too far ahead,
// marking misses and collecting candidates; the second moves nextNoteIndex over chords that are
// fully judged. The early break relies on the notes being in time order.
void BasePlayer::ScanNotes() {
    if (notes.empty()) return;
    const double position = gameManager->NoteTime();
    songInProgress = !gameManager->paused && nextNoteIndex > 0 && !notes.back()->IsJudged();
    uint32_t lastCandidateTick = 0;
    bool anyCandidate = false;
    // The window depends only on the note's tick and its neighbours' ticks, so the notes of a chord
    // share the one computed for its first note: a chord of any size costs one look at its neighbours.
    std::optional<uint32_t> windowTick;
    for (size_t i = static_cast<size_t>(nextNoteIndex); i < notes.size(); ++i) {
        Note& note = *notes[i];
        // An empty optional compares unequal to any tick, so the first note visited gets its
        // window computed as well.
        if (dynamicWindow && windowTick != note.tick) {
            windowTick = note.tick;
            windowSize = ComputeNoteWindow(static_cast<int>(i));
            windowFront = windowSize / 2.0f;
            windowBack = -windowSize / 2.0f;
        }
        // Placed after the dynamic window so that it overrides it. A front of zero keeps a note
        // from becoming a candidate before the song reaches it, which makes automatic hits land on
        // time.
        if (autoJudged) {
            windowFront = 0.0f;
            windowBack = -baseWindow;
        }
        // Positive while the note is still ahead. With a 0.07 s window, a note at 10.00 s is too
        // early at 9.92 (offset 0.08), hittable at 9.95 and missed at 10.08 (offset -0.08).
        const double offset = static_cast<double>(note.time) - position;
        if (offset > windowFront) break;
        if (note.IsJudged()) continue;
        if (offset < windowBack) {
            // Marks the whole chord in one go; the loop then skips its other members through the
            // IsJudged test above.
            for (Note* member : note.GetChordIterator()) {
                if (!member->IsJudged()) OnNoteMissed(*member);
            }
            continue;
        }
        // A chord gives one candidate, its first unjudged note, because its members share a tick.
        // Notes at tick 0 are exempt and are each added.
        if (!anyCandidate || note.tick != lastCandidateTick || note.tick == 0) {
            if (candidateCount == static_cast<int>(candidates.size())) candidates.resize(candidates.size() * 2);
            candidates[static_cast<size_t>(candidateCount++)] = &note;
            anyCandidate = true;
            lastCandidateTick = note.tick;
            // With a running combo, the instruments that set this flag get just the earliest
            // hittable note, so later notes cannot be hit ahead of it.
            if (singleCandidateWithCombo && combo > 0) break;
        }
    }
    // Stops at the first chord with an unjudged member, so a later note that was already hit does
    // not carry the index past an earlier open one. This runs after the misses are handled because
    // LoseStarPowerPhrase, reached from OnNoteMissed, starts at the old index.
    while (nextNoteIndex < static_cast<int>(notes.size())) {
        Note& head = *notes[static_cast<size_t>(nextNoteIndex)];
        bool allJudged = true;
        int count = 0;
        for (Note* member : head.GetChordIterator()) {
            allJudged = allJudged && member->IsJudged();
            ++count;
        }
        if (!allJudged) break;
        // The index moves by whole chords, so it keeps pointing at a chord's first note; the
        // minimum of 1 guarantees that the loop ends.
        nextNoteIndex += std::max(count, 1);
        lastPassedNote = &head;
    }
    notesInWindow = candidateCount > 0;
}

// Each side reaches halfway to the neighbouring note, within minWindow and baseWindow. With the
// next note 0.1 s later and the previous one 0.5 s earlier, the sides are 0.05 and 0.07 (capped),
// 0.12 in total, which ScanNotes splits evenly into 0.06 either way if ScaleHitWindow leaves it
// alone.
float BasePlayer::ComputeNoteWindow(int index) {
    const Note& note = *notes[static_cast<size_t>(index)];
    const auto clampSide = [this](double gap) {
        if (gap <= 0.0) return baseWindow;
        // std::clamp requires minWindow to be no larger than baseWindow; anything that changes one
        // of them must keep that order.
        return std::clamp(static_cast<float>(gap / 2.0), minWindow, baseWindow);
    };
    float after = baseWindow;
    float before = baseWindow;
    if (index >= 0) {
        const int later = NoteListSearch::FirstIndexAfterTick(notes, note.tick, index);
        if (later >= 0) after = clampSide(notes[static_cast<size_t>(later)]->time - note.time);
        // Looks for an earlier tick and not just the previous index, since chord members share a
        // tick and would give a gap of zero.
        for (int i = index - 1; i >= 0; --i) {
            if (notes[static_cast<size_t>(i)]->tick < note.tick) {
                before = clampSide(note.time - notes[static_cast<size_t>(i)]->time);
                break;
            }
        }
    }
    return ScaleHitWindow(after + before);
}

void BasePlayer::RecomputeMultiplier() {
    // Combo 9 gives 1, 10 gives 2, 29 gives 3 and 30 gives 4; above 30 it stays at 4. Star power
    // doubles that, up to 8.
    multiplier = combo > 30 ? 4 : combo / 10 + 1;
    if (starPowerActive) multiplier *= 2;
}

// Does not set the hit flag itself. The caller must do so first, or wholeChord stays false and
// neither a solo nor a star power phrase can end on this note.
void BasePlayer::OnNoteHit(Note& note) {
    phraseJustAwarded = false;
    const bool wholeChord = ChordAllHit(note);
    if (IsLocal()) {
        ++combo;
        ++notesHit;
        ChangeHealth(true);
        RecomputeMultiplier();
        maxCombo = std::max(maxCombo, combo);
        // The solo opens before the hit is counted and closes after it, so its first and last
        // notes both count.
        if (note.IsSoloBegin() && !inSolo) BeginSolo();
        if (inSolo) {
            soloCounter.AddSoloNoteHit();
            if (wholeChord && note.IsSoloEnd()) EndSolo();
        }
    }
    // Hitting any star power note enters the phrase. After a miss the rest of the phrase has lost
    // its flags, so later hits in it cannot enter it again.
    if (!inStarPowerPhrase) inStarPowerPhrase = note.IsStarPower();
    if (note.IsStarPowerEnd() && inStarPowerPhrase && wholeChord) {
        if (!InPractice()) {
            // Clearing the end flag keeps the same phrase from being awarded twice.
            note.flags = note.flags & ~NoteFlags::STAR_POWER_END;
            AddStarPower(0.25f, true);
            phraseJustAwarded = true;
        }
        inStarPowerPhrase = false;
    }
    if (highway.brutalFader) highway.brutalFader->OnNoteHit();
}

void BasePlayer::OnNoteMissed(Note& note) {
    note.missed = true;
    // Other chord members are just marked, so a missed chord breaks the combo and costs health
    // once.
    if (note.IsSlave()) return;
    // Set before BreakCombo, which drops the phrase when this is true. A miss on a phrase's very
    // first note therefore loses it, and a miss on an ordinary note leaves a coming phrase alone.
    inStarPowerPhrase = note.IsStarPower();
    BreakCombo(false);
    if (IsLocal()) {
        // Solo borders count even when their notes are missed; otherwise a solo would not start or
        // would run on past its end.
        if (inSolo && note.IsSoloEnd()) {
            EndSolo();
        } else if (note.IsSoloBegin()) {
            BeginSolo();
        }
    }
    if (highway.brutalFader) highway.brutalFader->OnNoteMissed();
}

void BasePlayer::BreakCombo(bool quiet) {
    if (combo >= 10 && !quiet) PlayEffect(SoundEffectId::LoseMultiplier);
    if (combo >= 10 && highway.cameraShake) highway.cameraShake->Shake(highway.cameraShake->defaultShake, ComboShakeSpeed);
    if (inStarPowerPhrase) {
        LoseStarPowerPhrase();
        inStarPowerPhrase = false;
    }
    // A remote player still gets the sound, the shake and the lost phrase, but its combo and
    // multiplier come from snapshots.
    if (IsRemote()) return;
    combo = 0;
    multiplier = starPowerActive ? 2 : 1;
    ChangeHealth(false);
    // The first-miss message goes out only while the full combo is still intact, so later breaks
    // do not repeat it.
    if (fullComboLost) return;
    LoseFullCombo();
    GameManager::online.sendFirstMiss();
}

void BasePlayer::LoseFullCombo() {
    if (highway.FCIndicator) highway.FCIndicator->SetActive(false);
    fullComboLost = true;
}

void BasePlayer::RefreshFullComboIndicator() {
    const bool saved = !gameManager || gameManager->Globals().scoreNotSavedReason == OverlayIconKind::None;
    for (DesaturateSprite* sprite : fcIndicatorSprites) sprite->SetSaturation(saved ? 1.0f : 0.0f);
}

bool BasePlayer::UseStarPowerLook() const {
    return starPowerActive && GameSettings::noteSpColors && GameSettings::noteSpColors->GetBoolValue();
}

void BasePlayer::ApplyStateSnapshot(const GameplayUpdateMessage& message) {
    // Has to run before combo is overwritten below, because BreakCombo judges by the old combo
    // whether the loss deserves the sound and the shake.
    if (message.combo < combo) BreakCombo(false);
    if (starPowerActive && message.starPowerMeter <= 0.0f) {
        DeactivateStarPower();
    } else if (!starPowerActive && message.starPowerMeter < starPowerMeter) {
        // The meter went down: the remote player deployed star power.
        ActivateStarPower();
        if (message.starPowerMeter <= 0.0f) DeactivateStarPower();
    }
    combo = message.combo;
    score = message.score;
    starPowerMeter = message.starPowerMeter;
    mirroredComboPositive = combo > 0;
    // Replaces whatever the activation or deactivation above did to the multiplier with the value
    // for the new combo.
    RecomputeMultiplier();
    if (combo == 0) fretMask = 0;
}

void BasePlayer::FillStateSnapshot(GameplayUpdateMessage& message) const {
    message.combo = combo;
    message.score = score;
    message.starPowerMeter = starPowerMeter;
}

// Takes the star power flag off the notes from nextNoteIndex through the end of the phrase. The
// end chord loses both flags on all members, so OnNoteHit can no longer award it.
void BasePlayer::LoseStarPowerPhrase() {
    const int count = static_cast<int>(notes.size());
    if (nextNoteIndex >= count) return;
    // Extended sustains overlap the notes after them, so earlier ones of the same unbroken run,
    // already passed by the index, lose the flag too.
    if (notes[static_cast<size_t>(nextNoteIndex)]->IsExtendedSustain()) {
        for (int i = nextNoteIndex - 1; i >= 1; --i) {
            Note& note = *notes[static_cast<size_t>(i)];
            if (!note.IsExtendedSustain() || !note.IsStarPower()) break;
            note.flags = note.flags & ~NoteFlags::STAR_POWER;
        }
    }
    for (int i = nextNoteIndex; i < count; ++i) {
        Note& note = *notes[static_cast<size_t>(i)];
        if (note.IsStarPowerEnd()) {
            for (Note* member : note.GetChordIterator()) {
                member->flags = member->flags & ~(NoteFlags::STAR_POWER | NoteFlags::STAR_POWER_END);
            }
            return;
        }
        note.flags = note.flags & ~NoteFlags::STAR_POWER;
    }
}

void BasePlayer::ChangeHealth(bool up) {
    if (IsRemote()) return;
    if (up) {
        if (health < 1.0f) health += starPowerActive ? healthGainInStarPower : healthGain;
        return;
    }
    health -= healthLoss;
    GameplaySession& session = gameManager->Globals();
    // Failing needs health strictly below zero. From 0.5 at 0.0277 per miss, 18 misses leave
    // 0.0014 and the 19th fails. The songFailed flag keeps further misses from finishing the song
    // again.
    if (health < 0.0f && !session.songFailed) {
        session.songFailed = true;
        PlayEffect(SoundEffectId::SongFail);
        gameManager->FinishSong();
    }
}

void BasePlayer::AddStarPower(float amount, bool isPhrase) {
    if (IsRemote() || IsBot()) return;
    // Taken before the meter rises, so the available sound plays just on crossing one half; a
    // completed phrase plays its own sound instead.
    const bool wasAvailable = starPowerMeter >= 0.5f || starPowerActive;
    const float before = starPowerMeter;
    starPowerMeter += amount;
    if (isPhrase) {
        ++starPowerPhrasesHit;
        PlayEffect(SoundEffectId::StarPowerAwarded);
    } else if (starPowerMeter >= 0.5f && !wasAvailable) {
        PlayEffect(SoundEffectId::StarPowerAvailable);
    }
    starPowerMeter = std::min(starPowerMeter, 1.0f);
    // Counts what the meter really gained after the cap: a phrase worth 0.25 at 0.9 adds 0.1.
    starPowerAccrued += starPowerMeter - before;
}

// Doubles the current multiplier without checking the state, so it must not be called while star
// power is on; CanActivateStarPower covers that and the half-full meter. DeactivateStarPower is
// its exact counterpart and halves again.
void BasePlayer::ActivateStarPower() {
    starPowerActive = true;
    multiplier *= 2;
    ++activations;
    // The reduced looks of the mod-chart modifiers and Precision Mode keep the highway unlit.
    const bool plainLook = !HasModChartLook() && !HasModifier(Modifier::PrecisionMode);
    SpNeckRenderer* lights = highway.spNeckRenderer;
    if (lights && shown && plainLook) lights->OnStarPowerDeployed();
}

void BasePlayer::DeactivateStarPower() {
    starPowerActive = false;
    starPowerMeter = 0.0f;
    multiplier /= 2;
    if (highway.spNeckRenderer && highway.spNeckRenderer->starPowerActive) highway.spNeckRenderer->OnStarPowerReleased();
}

bool BasePlayer::HasModChartLook() const {
    return HasModifier(Modifier::ModFull) || HasModifier(Modifier::ModLite) || HasModifier(Modifier::ModPrep);
}

std::optional<SidebarColorMode> BasePlayer::SidebarMode() const {
    if (precisionMode) return SidebarColorMode::PrecisionMode;
    return std::nullopt;
}

void BasePlayer::ColorSidebars() {
    const std::optional<SidebarColorMode> mode = SidebarMode();
    if (!mode) return;
    for (TrackSidebarColoring* rail : {highway.trackSidebarLeft, highway.trackSidebarRight})
        if (rail) rail->SetMode(*mode);
}

// Reaching zero ends star power through DeactivateStarPower, which also puts a slightly negative
// meter back to 0.
void BasePlayer::DrainStarPower(float amount) {
    if (IsRemote()) return;
    starPowerMeter -= amount;
    if (starPowerMeter <= 0.0f) DeactivateStarPower();
}

// Splits the points so that noteScore, comboScore and starPowerScore add up to what score gains. A
// single 50-point note at multiplier 8 in star power gives 400: 50 for the note, 150 for the combo
// and 200 for star power.
void BasePlayer::AddNoteScore(const Note& note, int points) {
    if (IsRemote()) return;
    const int p = points * NoteCount(note);
    score += p * multiplier;
    noteScore += p;
    if (starPowerActive) {
        comboScore += p * (multiplier / 2 - 1);
        starPowerScore += p * (multiplier / 2);
    } else {
        comboScore += p * (multiplier - 1);
    }
}

// Same split as AddNoteScore, but the points are not multiplied by the lane count, so the caller
// passes the total for the sustain.
void BasePlayer::AddSustainScore(int points) {
    if (IsRemote()) return;
    score += points * multiplier;
    sustainScore += points;
    if (starPowerActive) {
        comboScore += points * (multiplier / 2 - 1);
        starPowerScore += points * (multiplier / 2);
    } else {
        comboScore += points * (multiplier - 1);
    }
}

int BasePlayer::GetMaxBaseScore() {
    // Zero doubles as "not computed yet", so an empty note list is simply summed again on each
    // call.
    if (maxBaseScore != 0) return maxBaseScore;
    const int resolution = gameManager && gameManager->chart ? static_cast<int>(gameManager->chart->resolution) : 192;
    const int64_t longTicks = (resolution + 2) / 3;  // ceil(resolution / 3)
    int64_t total = 0;
    int64_t sustainTicks = 0;
    for (const auto& note : notes) {
        const int weight = note->IsAccent() || note->IsGhost() ? 2 : 1;
        const int base = note->HasCymbalPad() ? 65 : 50;
        total += int64_t{weight} * base * NoteCount(*note);
        // Sustains shorter than a third of the resolution earn nothing: at 192 the limit is 64
        // ticks, so 63 are ignored.
        if (note->tickLength >= longTicks) sustainTicks += note->tickLength;
    }
    const auto instrument = Profile().instrument;
    if (instrument != StrikeCore::Instrument::Drums && instrument != StrikeCore::Instrument::ProDrums) {
        // One sustain point per max(resolution, 25) / 25 ticks, the unit the driver scores held
        // sustains in; a bare resolution / 25 divides by zero below 25.
        const int64_t unit = std::max(resolution, 25) / 25;
        // Rounds up once over the sum of all sustains, not per note. At resolution 192 the unit is
        // 7 ticks, so 192 sustained ticks give 28 points.
        total += (sustainTicks + unit - 1) / unit;
    }
    // The sum is kept in 64 bits and capped here, so a huge chart cannot wrap to a negative score.
    maxBaseScore = static_cast<int>(std::min<int64_t>(total, INT32_MAX));
    return maxBaseScore;
}

void BasePlayer::UpdateAccuracyDisplay() {
    if (!slot || !slot->profile || !slot->profile->isAccuracyDisplay.GetBoolValue()) return;
    // Dropping the oldest entry first keeps the history at no more than accuracyHistory offsets.
    if (hitOffsets.size() >= accuracyHistory) hitOffsets.pop_front();
    hitOffsets.push_back(lastHitOffset);
}

// Returns null once every note has been passed or when there are none.
Note* BasePlayer::GetNextNote() const {
    return nextNoteIndex < static_cast<int>(notes.size()) ? notes[static_cast<size_t>(nextNoteIndex)].get() : nullptr;
}

void BasePlayer::SetInputEnabled(bool enabled) {
    inputEnabled = enabled;
    if (!enabled) notesInWindow = false;
}

void BasePlayer::PlayEffect(SoundEffectId effect) const {
    if (auto* audio = BassAudioManager::Instance()) audio->PlaySoundEffect(effect);
    if (gameManager) gameManager->effectPlayed(effect);
}

void BasePlayer::SetStemMuted(bool muted) {
    stemMuted = muted;
    if (auto* audio = BassAudioManager::Instance(); audio && slot && slot->profile) {
        // -1 keeps the volumes of the settings: `mute_volume` while muted, the stem's own volume
        // (at least that) when audible again.
        audio->SetPartMuted(slot->profile->chartInstrument, !muted, -1.0f);
    }
}

// Walks the notes once, with index carried over from section to section, so a note counts in one
// section. Notes before the first section's tick fall into the first, and the last section takes
// everything that remains.
StrikeCore::PlayerStats BasePlayer::BuildStats(const ChartList<ChartSection>& sections) const {
    StrikeCore::PlayerStats stats;
    size_t index = 0;
    for (size_t s = 0; s < sections.size(); ++s) {
        StrikeCore::SectionNotesInfo info;
        const bool last = s + 1 == sections.size();
        for (; index < notes.size(); ++index) {
            const Note& note = *notes[index];
            // A note exactly on the next section's tick belongs to that next section.
            if (!last && note.tick >= sections[s + 1].tick) break;
            // The members of a disjoint chord count as one note in the totals, through its first
            // note.
            if (note.IsDisjoint() && note.IsSlave()) continue;
            ++info.numberOfTotalNotes;
            info.numberOfHitNotes += note.hit ? 1 : 0;
        }
        stats.totalNotes += info.numberOfTotalNotes;
        stats.sectionNotesInfo.push_back(info);
    }
    // Without sections the loop above does not run, so the total is counted here and no section
    // entries are reported.
    if (sections.empty()) {
        for (const auto& note : notes) stats.totalNotes += note->IsDisjoint() && note->IsSlave() ? 0 : 1;
    }
    stats.score = score;
    stats.soloScore = soloScore;
    stats.combo = maxCombo;
    stats.notesHit = notesHit;
    stats.starPowersHit = starPowerPhrasesHit;
    // Stored as whole hundredths with the rest cut off: 1.75 bars of star power become 175, and
    // 12.345 seconds become 1234 in the next line.
    stats.starPowerAccrued = static_cast<int>(starPowerAccrued * 100.0f);
    stats.timeInSP = static_cast<int>(timeInStarPower * 100.0f);
    stats.overstrums = overstrums;
    stats.activations = activations;
    // Takes 50 points per hit ghost or accent note off the reported part: 1000 points with 3
    // ghosts and 1 accent are reported as 800. The score itself is not changed.
    stats.noteScore = noteScore - 50 * (ghostNotesHit + accentNotesHit);
    stats.sustainScore = sustainScore;
    stats.comboScore = comboScore;
    stats.starPowerScore = starPowerScore;
    stats.fretsBetweenNotes = fretsBetweenNotes;
    stats.ghostNotes = ghostNotesHit;
    stats.ghostNotesTotal = ghostNotesTotal;
    stats.accentNotes = accentNotesHit;
    stats.accentNotesTotal = accentNotesTotal;
    return stats;
}

void BasePlayer::ResetForRestart() {
    candidateCount = 0;
    // Must come before the flag is cleared, or the audio would stay muted into the new run.
    if (stemMuted) SetStemMuted(false);
    stemMuted = false;
    fullComboLost = false;
    if (highway.FCIndicator) highway.FCIndicator->SetActive(true);
    combo = 0;
    nextNoteIndex = 0;
    score = 0;
    maxCombo = 0;
    notesHit = 0;
    soloScore = 0;
    soloCounter.Reset();
    if (highway.noteRenderer) highway.noteRenderer->Reset();
    if (highway.beatRenderer) highway.beatRenderer->Reset();
    if (gameManager && gameManager->lyricDisplay) gameManager->lyricDisplay->Reset();
    // Comes after the combo is zeroed, since the multiplier is derived from it.
    RecomputeMultiplier();
    songInProgress = false;
    inSolo = false;
    if (autoJudged) fretMask = 0;
    // The flag is tested before it is set below, so the first call in Brutal Mode just arms it and
    // the fade is reset from the next call on.
    if (brutalMode && brutalFadeArmed && highway.brutalFader) highway.brutalFader->ResetFade();
    if (brutalMode) brutalFadeArmed = true;
}

}  // namespace zanvel
