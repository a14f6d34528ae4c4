/*
 * Judges guitar play frame by frame. Fret changes and strums are not compared with notes at once:
 * SharedInputStep and AutoPlay set fretMask and arm hopoTimer or strumTimer, and JudgeCandidates
 * spends those timers on notes in the hit window. A strum timer that runs out unspent becomes an
 * overstrum. A hit note with a length joins activeSustains, whose entries pair by index with
 * sustainLastHeld, so both lists must change together. UpdateSustains scores these notes and drops
 * the ones let go, while releasedSustains remembers ended ones because their frets may still be
 * down.
 */
#include "gameplay/BaseGuitarPlayer.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "charts/NoteListSearch.h"
#include "engine/Time.h"
#include "gameplay/BassAudioManager.h"
#include "gameplay/GameManager.h"
#include "highway/WhammyTextureRenderer.h"
#include "highway/NeckController.h"
#include "input/InputActions.h"
#include "input/InputPlayer.h"
#include "shell/GameSettings.h"

namespace zanvel {

namespace {
constexpr int TiltAction = 7;
constexpr float HopoSwallowTime = 0.096f;
}  // namespace

BaseGuitarPlayer::BaseGuitarPlayer() {
    activeSustains.reserve(5);
    sustainLastHeld.reserve(5);
    releasedSustains.reserve(5);
}

void BaseGuitarPlayer::FirstFrameSetup() {
    // Set before the base setup runs. ScanNotes later replaces the three leniencies with a third
    // of the current window; strumWindowMax stays.
    if (precisionMode) {
        dynamicWindow = true;
        baseWindow = 0.0525f;
        minWindow = 0.0f;
        strumWindowMax = 0.066f;
        strumLeniency = 0.035f;
        hopoLeniencyAfterFretChange = 0.042f;
        hopoLeniencyAfterStrum = 0.042f;
    }
    if (noFretGhosting) ghostLimit = 0;
    singleCandidateWithCombo = true;
    BasePlayer::FirstFrameSetup();
    if (GameSettings::sustainDropLeniency) sustainDropLeniencyNormal = GameSettings::sustainDropLeniency->GetFloatSecond();
    const bool gamepad = slot && slot->profile && slot->profile->gamepadMode.GetBoolValue();
    doubleStrumInterval = gamepad || autoStrum || !GameSettings::doubleStrumPrevention
                              ? 0.0
                              : GameSettings::doubleStrumPrevention->GetFloatSecond();
}

std::optional<SidebarColorMode> BaseGuitarPlayer::SidebarMode() const {
    if (precisionMode) return SidebarColorMode::PrecisionMode;
    if (drunkMode) return SidebarColorMode::DrunkMode;
    return std::nullopt;
}

// With strumless hopos on, a strum is accepted for a hopo or tap only during the short grace after
// one was hit, or at combo 0 once strumlessHopoTime has passed since the last such hit.
bool BaseGuitarPlayer::CanStrumHopos() const {
    if (!strumlessHopos) return true;
    return hopoStrumGraceTimer > 0.0f || (combo == 0 && strumlessHopoTimer <= 0.0f);
}

void BaseGuitarPlayer::Step() {
    UpdatePauseLeniency();
    UpdateTimers();
    BasePlayer::Step();
    // Runs backwards because DropSustain erases entry i, which shifts only entries already
    // visited.
    for (size_t i = activeSustains.size(); i-- > 0;) {
        if (activeSustains[i]->tickLength <= 0 && activeSustains[i]->length <= 0.0f) DropSustain(i);
    }
    if (candidateCount > 0) JudgeCandidates();
    UpdateSustains();
    const double position = gameManager->NoteTime();
    // CanHitNote still consults these notes, so they stay until their end is baseWindow in the
    // past: time 10.0, length 0.2 and baseWindow 0.0525 keep a note until 10.2525.
    std::erase_if(releasedSustains,
                  [&](Note* note) { return note->time + note->length + baseWindow < position; });
    whammyTimer = std::max(whammyTimer - engine::Time::deltaTime(), 0.0f);
    if (!gameManager->paused) heldSustains.assign(activeSustains.begin(), activeSustains.end());
}

void BaseGuitarPlayer::UpdatePauseLeniency() {
    const double position = gameManager->NoteTime();
    // A pause at 12.0 s with a leniency of 0.3 keeps the longer leniency until note time reaches
    // 12.3, giving the player time to find the frets again. A second pause inside that span does
    // not extend it.
    if (!pauseLeniencyActive && gameManager->paused) {
        pauseLeniencyActive = true;
        sustainDropLeniency = sustainDropLeniencyAfterPause;
        pauseTime = position;
    }
    if (pauseLeniencyActive && !gameManager->paused && position >= pauseTime + sustainDropLeniency) {
        pauseLeniencyActive = false;
        sustainDropLeniency = sustainDropLeniencyNormal;
    }
}

void BaseGuitarPlayer::UpdateTimers() {
    const float dt = engine::Time::deltaTime();
    strumSwallowTimer -= dt;
    releasedFretsTimer -= dt;
    if (releasedFretsTimer <= 0.0f) releasedFrets = 0;
    if (strumTimer > 0.0f) {
        strumTimer -= dt;
        // The strum found no note in time, so it is treated as an overstrum.
        if (strumTimer <= 0.0f) {
            strumTimer = 0.0f;
            BreakCombo(true);
        }
    }
    // In other modes hopoTimer does not run down and acts as a flag: a fret change or strum stays
    // armed until a hopo or tap uses it.
    if (precisionMode || drunkMode) hopoTimer = std::max(hopoTimer - dt, 0.0f);
    if (drunkMode) drunkTimer = std::max(drunkTimer - dt, 0.0f);
    if (strumlessHopos) {
        strumlessHopoTimer = std::max(strumlessHopoTimer - dt, 0.0f);
        hopoStrumGraceTimer = std::max(hopoStrumGraceTimer - dt, 0.0f);
    }
}

void BaseGuitarPlayer::ScanNotes() {
    BasePlayer::ScanNotes();
    const auto position = static_cast<float>(gameManager->NoteTime());
    // Active sustains move along with the song while UpdateSustains shortens their length, so time
    // plus length remains the end of the note.
    for (Note* sustain : activeSustains) sustain->time = position;
    if (precisionMode) {
        strumLeniency = windowSize / 3.0f;
        hopoLeniencyAfterFretChange = windowSize / 3.0f;
        hopoLeniencyAfterStrum = windowSize / 3.0f;
    }
}

bool BaseGuitarPlayer::GhostingWithinBounds() const {
    // The limit applies only in these two modes. With a limit of 4 the fifth ghosted fret blocks
    // hopos and taps, but the note can still be strummed.
    return !(precisionMode || noFretGhosting) || ghostCount <= ghostLimit;
}

void BaseGuitarPlayer::JudgeCandidates() {
    // A note in the window ends the swallowing of strums; OnNoteHit may start it again.
    strumSwallowTimer = 0.0f;
    // Practice can begin in the middle of a song, so hopos need no combo there until the full
    // combo is lost.
    const bool fullComboInPractice = InPractice() && !fullComboLost;
    for (int i = 0; i < candidateCount; ++i) {
        Note& note = *candidates[static_cast<size_t>(i)];
        if (note.IsJudged()) continue;
        if (GhostingWithinBounds() && hopoTimer > 0.0f) {
            const bool hopo = note.IsHopo() && i == 0 && (combo > 0 || fullComboInPractice);
            const bool tap = note.IsTap() && (i == 0 || (fullComboLost && combo == 0));
            // In drunk mode a note whose frets matched early may be hit while drunkTimer runs,
            // even if the frets have changed since.
            if ((hopo || tap) && (CanHitNote(note) || (drunkMode && drunkTimer > 0.0f && note.drunkOffsetApplied))) {
                hopoTimer = 0.0f;
                OnNoteHit(note);
                return;
            }
        }
        const bool strummable = note.type == NoteType::Strum || (note.IsHopoOrTap() && CanStrumHopos());
        // With a combo running only the first candidate can be strummed. At combo 0 a later one
        // may be, so a player can rejoin at the second of two notes; OnNoteHit then misses the
        // first.
        if (strummable && strumTimer > 0.0f && (i == 0 || combo == 0) && CanHitNote(note)) {
            OnNoteHit(note);
            return;
        }
    }
}

void BaseGuitarPlayer::OnNoteHit(Note& note) {
    const double position = gameManager->NoteTime();
    for (int i = 0; i < candidateCount; ++i) {
        Note* earlier = candidates[static_cast<size_t>(i)];
        if (earlier == &note || earlier->time > note.time) break;
        // Notes skipped over are missed, but members on the same tick as the hit note are left
        // alone.
        for (Note* member : earlier->GetChordIterator()) {
            if (!member->IsJudged() && member->tick != note.tick) OnNoteMissed(*member);
        }
    }
    lastHitOffset = static_cast<float>(note.time - position);
    UpdateAccuracyDisplay();
    ghostCount = 0;
    if (note.IsHopoOrTap() && CanStrumHopos()) {
        // A player may also strum a hopo that the frets already hit, so strums are swallowed for a
        // while. In precision mode this lasts until the back edge of the note's window: hit 0.02 s
        // early with a 0.1 s window, it is 0.07 s. strumTimer is read here before it is cleared
        // below.
        float swallow = HopoSwallowTime;
        if (strumTimer > 0.0f) {
            swallow = strumLeniency;
        } else if (precisionMode) {
            swallow = static_cast<float>(note.time + windowSize / 2.0f - position);
        }
        strumSwallowTimer = swallow;
        hopoStrumGraceTimer = swallow;
    }
    if (strumlessHopos && note.IsHopoOrTap()) strumlessHopoTimer = strumlessHopoTime;
    // The strum is spent; left running, it would expire as an overstrum.
    if (note.type == NoteType::Strum || (note.IsHopoOrTap() && CanStrumHopos())) strumTimer = 0.0f;
    // An extended sustain lets others ring on. This must come before the new sustains start below,
    // or they would be ended too.
    if (!note.IsExtendedSustain()) EndActiveSustains();
    for (Note* member : note.GetChordIterator()) member->hit = true;
    if (stemMuted) SetStemMuted(false);
    BasePlayer::OnNoteHit(note);
    const bool spLook = UseStarPowerLook();
    for (Note* member : note.GetChordIterator()) {
        if (highway.neckController) highway.neckController->ShowNoteHit(*member, phraseJustAwarded, spLook);
        AddNoteScore(*member, pointsPerNote);
        if (member->length > 0.0f) StartSustain(*member);
    }
}

void BaseGuitarPlayer::EndActiveSustains() {
    if (highway.neckController && !activeSustains.empty()) highway.neckController->EndAllSustains();
    for (Note* sustain : activeSustains) {
        // A short remainder is cut to nothing, while a longer one keeps its length.
        if (sustain->tickLength <= static_cast<int32_t>(gameManager->quarterScaledResolution)) sustain->length = 0.0f;
        sustain->sustaining = false;
        releasedSustains.push_back(sustain);
        ClearWhammy(*sustain);
    }
    activeSustains.clear();
    sustainLastHeld.clear();
}

void BaseGuitarPlayer::StartSustain(Note& note) {
    for (size_t i = activeSustains.size(); i-- > 0;) {
        // A fret can carry one sustain at a time, so a new note ends the one that shares a fret
        // with it.
        if ((activeSustains[i]->mask & note.mask) != 0) DropSustain(i);
    }
    const double position = gameManager->NoteTime();
    activeSustains.push_back(&note);
    sustainLastHeld.push_back(position);
    note.sustaining = true;
    // Keeps the end in place whatever the hit timing: a 0.5 s note at 10.0 hit at 9.97 gets 0.53 s
    // and still ends at 10.5.
    note.length += static_cast<float>(note.time - position);
}

void BaseGuitarPlayer::UpdateSustains() {
    if (activeSustains.empty()) {
        whammyTimer = 0.0f;
        return;
    }
    const double position = gameManager->NoteTime();
    const uint32_t tick = gameManager->currentTick;
    const auto threshold = static_cast<int32_t>(gameManager->quarterScaledResolution);
    bool starPowerHeld = false;
    for (size_t i = activeSustains.size(); i-- > 0;) {
        Note& note = *activeSustains[i];
        // A note hit early still has its tick ahead; without this test the unsigned difference
        // below would wrap.
        if (note.tick < tick && note.tickLength > 0) {
            int held = 0;
            bool last = false;
            if (note.tickLength > threshold) {
                held = std::min(static_cast<int>(tick - note.tick), note.tickLength);
                note.tickLength -= held;
            } else {
                // Once no more than the threshold is left, the rest goes in one piece: with a
                // threshold of 48 and 40 ticks left, held is 40 and last is true.
                held = note.tickLength;
                note.tickLength = 0;
                last = true;
            }
            AddSustainScore(gameManager->ConsumeTicks(held, last));
            note.tickLength += held;
            note.tick = tick - static_cast<uint32_t>(held);
        }
        note.length -= gameManager->frameAdvance;
        // An extended sustain needs only its own frets down, whatever else is pressed; other
        // sustains must still match the whole mask. Open notes have no fret to hold.
        const bool playable = CanHitNote(note) || note.IsExtendedSustain();
        const bool fretsHeld = (note.mask & ~fretMask) == 0 || (note.mask & OpenMask) != 0;
        if (playable && fretsHeld) {
            sustainLastHeld[i] = position;
            starPowerHeld = starPowerHeld || note.IsStarPower();
        } else if (position > sustainLastHeld[i] + sustainDropLeniency) {
            DropSustain(i);
        }
    }
    // Added once per frame, however many star power sustains are held.
    if (starPowerHeld && whammyTimer > 0.0f && !InPractice()) AddStarPower(gameManager->GetTickAdvanceRatio(), false);
}

void BaseGuitarPlayer::DropSustain(size_t index) {
    Note& note = *activeSustains[index];
    if (highway.neckController) highway.neckController->EndSustain(note.mask);
    ClearWhammy(note);
    const int32_t remaining = note.tickLength;
    if (remaining > 0) note.sustaining = false;
    activeSustains.erase(activeSustains.begin() + static_cast<std::ptrdiff_t>(index));
    sustainLastHeld.erase(sustainLastHeld.begin() + static_cast<std::ptrdiff_t>(index));
    if (remaining <= 0) {
        note.sustaining = false;
        releasedSustains.push_back(&note);
    }
    // Comes after the erase, because BreakCombo mutes the stem only when no sustain is left.
    if (droplessSustains && remaining > 0) BreakCombo(false);
    if (remaining > static_cast<int32_t>(gameManager->quarterScaledResolution) && activeSustains.empty()) {
        SetStemMuted(true);
    }
}

void BaseGuitarPlayer::ClearWhammy(const Note& sustain) const {
    if (highway.whammyTexture) highway.whammyTexture->UpdatePlayer(*this, sustain, WhammyLaneMask(sustain));
}

uint16_t BaseGuitarPlayer::HeldExtendedMask(const std::vector<Note*>& sustains) const {
    uint16_t mask = 0;
    for (const Note* sustain : sustains) {
        if (sustain->IsExtendedSustain()) mask |= sustain->mask;
    }
    return mask;
}

bool BaseGuitarPlayer::CanHitNote(Note& note) {
    if (note.IsExtendedSustain()) {
        for (const auto* list : {&activeSustains, &releasedSustains}) {
            // Frets of extended sustains are taken out before comparing, so they do not spoil the
            // next note. With sustain mask 1 and fretMask 3, a note with mask 2 is compared with
            // 2. If nothing remains, an open note is playable. Recently ended sustains count too,
            // since their frets may not be lifted yet.
            const auto withoutHeld = static_cast<uint16_t>(fretMask & ~HeldExtendedMask(*list));
            if (withoutHeld == 0 && note.mask == GetOpenMask()) return true;
            if (withoutHeld != fretMask && MatchesMask(note, withoutHeld)) return true;
        }
    }
    return MatchesMask(note, fretMask);
}

void BaseGuitarPlayer::OnNoteMissed(Note& note) {
    ghostCount = 0;
    BasePlayer::OnNoteMissed(note);
}

void BaseGuitarPlayer::BreakCombo(bool overstrum) {
    if (overstrum) {
        const bool hopoFirst = candidateCount > 0 && candidates[0]->IsHopoOrTap();
        // No overstrum is charged under auto strum, outside the song with no sustain active, or
        // when the first candidate is a hopo or tap that may be strummed with a combo running.
        if (autoStrum || (!songInProgress && activeSustains.empty()) || (CanStrumHopos() && combo > 0 && hopoFirst)) {
            return;
        }
        for (Note* sustain : activeSustains) sustain->sustaining = false;
        if (highway.neckController) highway.neckController->EndAllSustains();
        activeSustains.clear();
        sustainLastHeld.clear();
        // Both bounds are included, so the effect ids between them must be consecutive.
        std::uniform_int_distribution<int> badNote(static_cast<int>(SoundEffectId::OverStrum1),
                                                   static_cast<int>(SoundEffectId::OverStrum5));
        PlayEffect(static_cast<SoundEffectId>(badNote(random)));
        ++overstrums;
    }
    ghostCount = 0;
    if (activeSustains.empty() && !stemMuted) SetStemMuted(true);
    BasePlayer::BreakCombo(overstrum);
}

void BaseGuitarPlayer::ReadInput() {
    if (inputEnabled && IsLocal() && Input()) fretMask = ReadFrets();
    SharedInputStep();
}

void BaseGuitarPlayer::SharedInputStep() {
    // Null for remote or disabled players, for whom each button then reads as not pressed and the
    // axes as 0.
    engine::InputPlayer* input = inputEnabled && IsLocal() ? Input() : nullptr;
    const double position = gameManager->NoteTime();
    const auto pressed = [&](int action) { return input && input->GetButtonDown(action); };
    const auto held = [&](int action) { return input && input->GetButton(action); };

    // Star power, by button or by a full tilt. While a rewind is replayed a held control latches,
    // so it does not deploy star power again once the replay ends.
    const float tilt = input ? input->GetAxis(TiltAction) : 0.0f;
    const bool tiltOn = slot && slot->profile && slot->profile->tilt.GetBoolValue();
    const bool button = held(engine::InputAction::StarPower);
    if (gameManager->IsBeforeLastTime()) {
        if (button) starPowerButtonLatched = true;
        if (tiltOn && tilt >= 1.0f) tiltLatched = true;
    } else {
        if (!button) starPowerButtonLatched = false;
        // The gap between 1.0 and 0.75 keeps a wobbling tilt, say 0.9, from releasing the latch.
        if (tilt < 0.75f) tiltLatched = false;
    }
    if (CanActivateStarPower()) {
        if (button && !starPowerButtonLatched) {
            ActivateStarPower();
        } else if (tiltOn && tilt >= 1.0f && !tiltLatched) {
            ActivateStarPower();
        }
    }

    // Strum.
    bool strum = false;
    bool down = true;
    const bool gamepad = slot && slot->profile && slot->profile->gamepadMode.GetBoolValue();
    if (gamepad) {
        if (strumTimer == 0.0f && (pressed(engine::InputAction::StrumDown) || pressed(engine::InputAction::StrumUp))) {
            fretMask |= GetOpenMask();
            strum = previousFretMask < fretMask;
        }
    } else if (pressed(engine::InputAction::StrumDown) || pressed(engine::InputAction::StrumUp)) {
        strum = true;
        // Both directions in one frame count as up.
        down = !pressed(engine::InputAction::StrumUp);
    }
    if (CountdownShowing()) strum = false;

    // Whammy.
    whammy = held(engine::InputAction::FullWhammy) ? 1.0f : (input ? input->GetAxis(engine::InputAction::Whammy) : 0.0f);
    if (auto* audio = BassAudioManager::Instance(); audio && whammyAudioEnabled && !stemMuted && slot && slot->profile) {
        audio->SetWhammyAmount(slot->profile->chartInstrument, activeSustains.empty() ? 0.0f : std::fabs(whammy));
    }
    if (whammy != previousWhammy) whammyTimer = 0.25f;
    // Must follow the line above to override its 0.25. A held button keeps whammy at 1 and so
    // causes no further change to renew the timer.
    if (pressed(engine::InputAction::FullWhammy)) whammyTimer = 0.75f;
    previousWhammy = whammy;
    // Stored before an empty mask is turned into the open mask, which stands for no frets from
    // here on.
    previousFretMask = fretMask;
    if (fretMask == 0) fretMask = GetOpenMask();

    Note* next = candidateCount > 0 ? candidates[0]
                                    : NoteListSearch::FirstAfterTick(notes, gameManager->currentTick, nextNoteIndex);

    if (fretMask != lastFretMask) {
        if (next && !notes.empty() && next != notes.front().get()) {
            const uint16_t chordMask = next->GetChordMask();
            // Frets let go a moment ago are left out, so a brief slip off a fret is not a ghost.
            // Going from mask 1 to 5 before a note with mask 2 gives 4, which is outside the chord
            // and counts as one.
            const auto newFrets = static_cast<uint16_t>(fretMask & ~lastFretMask & ~releasedFrets);
            if (combo > 0 && fretMask != GetOpenMask() && newFrets != 0 && (newFrets & chordMask) == 0 &&
                fretMask != chordMask) {
                ++ghostCount;
                ++fretsBetweenNotes;
            }
            const auto released = static_cast<uint16_t>(lastFretMask & ~fretMask & ~GetOpenMask());
            if (released != 0) {
                releasedFrets |= released;
                releasedFretsTimer = releasedFretsMemory;
            } else if (releasedFretsTimer <= 0.0f) {
                releasedFrets = 0;
            }
        }
        lastFretMask = fretMask;
        if (drunkMode && next && !next->drunkOffsetApplied &&
            (next->IsTap() || (next->IsHopo() && (combo > 0 || (InPractice() && !fullComboLost)))) && CanHitNote(*next)) {
            next->drunkOffsetApplied = true;
            // Matching the frets 0.12 s early keeps the note open to a hit for 0.12 s, up to its
            // own time.
            drunkTimer = static_cast<float>(next->time - position);
        }
        hopoTimer = hopoLeniencyAfterFretChange;
    }

    bool counted = strum;
    if (autoStrum) {
        // Auto strum counts on nearly every frame; with no ghosting or strumless hopos it is held
        // back for hopos and taps while a combo runs.
        counted = (!noFretGhosting && !strumlessHopos) || (next && next->type == NoteType::Strum) || strum || combo == 0;
    }
    if (!counted) return;
    // Only a repeat in the same direction is dropped. The stored time is left alone, so dropped
    // strums do not prolong the interval.
    if (down == lastStrumDown && position - lastStrumTime < doubleStrumInterval) return;
    lastStrumDown = down;
    lastStrumTime = position;
    if (CanStrumHopos() && strumSwallowTimer > 0.0f) {
        strumTimer = 0.0f;
        // Precision mode forgives a single strum per hit; otherwise strums are swallowed until the
        // timer ends.
        if (precisionMode) strumSwallowTimer = 0.0f;
        return;
    }
    if (CanStrumHopos() || (strumlessHopos && next && next->type == NoteType::Strum)) hopoTimer = hopoLeniencyAfterStrum;
    // The previous strum is still waiting for a note, so it is settled as an overstrum before its
    // timer is overwritten.
    if (strumTimer > 0.0f) BreakCombo(true);
    if (next) {
        const float d = static_cast<float>(next->time - position);
        const float h = windowSize / 2.0f;
        // Far from the next note the strum gets the plain leniency. Otherwise it may wait up to
        // strumWindowMax, but not past the back edge of the window. With h 0.07, leniency 0.048
        // and maximum 0.084, a note 0.2 s ahead gives 0.048, one 0.1 s ahead 0.084, and one 0.05 s
        // past 0.02.
        strumTimer = strumLeniency < d - h ? strumLeniency : std::min(strumWindowMax, d + h);
    } else {
        strumTimer = strumLeniency;
    }
}

void BaseGuitarPlayer::AutoPlay() {
    if (candidateCount == 0) return;
    Note& first = *candidates[0];
    const auto noteFrets = static_cast<uint16_t>(first.IsDisjoint() ? first.GetChordMask() : first.mask);
    fretMask = static_cast<uint16_t>(HeldExtendedMask(activeSustains) | noteFrets);
    // Under a held chord a note may need a sustained fret let go, as it would for a player: a note
    // below a held fret is not played with that fret down. The highest sustained frets go first,
    // one at a time, until the note can be played.
    for (auto extra = static_cast<uint16_t>(fretMask & ~noteFrets); extra != 0 && !CanHitNote(first);) {
        // With extra at 6 this lifts 4 first, then 2 if the note still cannot be played.
        const auto highest = std::bit_floor(extra);
        extra = static_cast<uint16_t>(extra & ~highest);
        fretMask = static_cast<uint16_t>(fretMask & ~highest);
    }
    // At combo 0 a hopo is judged like a strum note, so it needs the strum timer.
    if (first.type == NoteType::Strum || combo == 0) {
        strumTimer = strumWindowMax;
    } else {
        hopoTimer = hopoLeniencyAfterFretChange;
    }
}

void BaseGuitarPlayer::ApplyStateSnapshot(const GameplayUpdateMessage& message) {
    BasePlayer::ApplyStateSnapshot(message);
    // Compared before the new value is stored, so a change in the snapshot starts the timer as
    // local input does.
    if (message.whammy != whammy) whammyTimer = 0.25f;
    whammy = message.whammy;
}

void BaseGuitarPlayer::FillStateSnapshot(GameplayUpdateMessage& message) const {
    BasePlayer::FillStateSnapshot(message);
    message.whammy = whammy;
}

void BaseGuitarPlayer::ResetForRestart() {
    if (highway.neckController) highway.neckController->EndAllSustains();
    activeSustains.clear();
    sustainLastHeld.clear();
    releasedSustains.clear();
    heldSustains.clear();
    hopoTimer = 0.0f;
    ghostCount = 0;
    fretsBetweenNotes = 0;
    releasedFretsTimer = 0.0f;
    strumlessHopoTimer = 0.0f;
    // A pause grace may still be active here; an old pauseTime of 100 would stretch it to 100.3 s
    // of the new run.
    pauseTime = 0.0;
    // Puts the last strum infinitely far back in effect, so the first one is not taken for a
    // repeat.
    lastStrumTime = std::numeric_limits<double>::lowest();
    // Starts armed where the timer does not run down, so an opening tap needs no fret change.
    if (!precisionMode && !drunkMode) hopoTimer = hopoLeniencyAfterFretChange;
    BasePlayer::ResetForRestart();
}

}  // namespace zanvel
