/*
 * Reads a drum kit, or plays it for a bot, and judges the pads struck against the candidate notes.
 * ReadInput or AutoPlay leaves the frame's pads in fretMask, with strike strengths in
 * padVelocities; Step then either plays them as free sounds or passes them to JudgeCandidates.
 * Hits run through HitCandidate to OnNoteHit, and leftover pads go to HandleExtraPads. Lane state
 * (lanePads, laneCyclePads and their timers) is shared by hits, extra pads and misses, so that
 * rolls and trills are judged loosely.
 */
#include "gameplay/DrumsPlayer.h"

#include <algorithm>
#include <cmath>

#include "gameplay/BassAudioManager.h"
#include "gameplay/GameManager.h"
#include "highway/CameraShake.h"
#include "highway/NeckController.h"
#include "input/InputActions.h"
#include "input/InputPlayer.h"

namespace zanvel {

namespace A = engine::InputAction;

namespace {
constexpr float CodaDrumVolume = 0.15f;
constexpr float KickShakeSeconds = 0.25f;
constexpr float KickShakeHeight = 0.0225f;
// Both fill limits are in the time unit of NoteTime and are used by DisableCloseFills.
constexpr double FillHorizon = 10.0;
constexpr double FillMinimumLead = 0.25;

bool IsLaneNote(const Note& note) { return HasFlag(note.flags, NoteFlags::DRUMS_LANE) || HasFlag(note.flags, NoteFlags::DRUMS_LANE_DOUBLE); }
}  // namespace

// The upper half of the axis spans the velocities: 0.5 gives 0, 1.0 gives 127, and 0.75 gives
// 63.5, which rounds to 64. Anything below 0.5 clamps to 0.
int DrumsPlayer::VelocityFromAxis(float axis) {
    // The default rounding mode rounds halves to even.
    const double velocity = std::nearbyint((static_cast<double>(axis) - 0.5) * 2.0 * 127.0);
    return static_cast<int>(std::clamp(velocity, 0.0, 127.0));
}

uint16_t DrumsPlayer::FlagModeMask(bool r, bool y, bool b, bool g, bool p, bool c, bool yf, bool bf) {
    // Green counts as held when neither yf nor bf is. Red with p and c therefore makes two groups
    // and reads as RedPad and GreenCymbal together, while red with p, c and yf reads as RedPad and
    // YellowCymbal.
    const int groups = (r ? 1 : 0) + (y || yf ? 1 : 0) + (b || bf ? 1 : 0) + (g || !(yf || bf) ? 1 : 0);
    uint16_t mask = 0;
    const auto add = [&mask](bool on, uint16_t pads) {
        if (on) mask |= pads;
    };
    if (p && c && groups > 1 && (yf || bf)) {
        add(yf, YellowCymbal);
        add(bf, BlueCymbal);
        add(r, RedPad);
        add(y && !yf, YellowPad);
        add(b && !bf, BluePad);
        add(g, GreenPad);
    } else if (p && c && groups > 1) {
        mask |= GreenCymbal;
        add(r, RedPad);
        add(y, YellowPad);
        add(b, BluePad);
    } else if (p && c) {
        // With one group the two flags belong to the same colour, so green with p and c means both
        // GreenPad and GreenCymbal.
        add(r, RedPad);
        add(y, YellowPad | YellowCymbal);
        add(b, BluePad | BlueCymbal);
        add(g, GreenPad | GreenCymbal);
    } else if (c) {
        add(y, YellowCymbal);
        add(b, BlueCymbal);
        add(g, GreenCymbal);
    } else {
        // Without c the colours are pads, whether or not p is held.
        add(r, RedPad);
        add(y, YellowPad);
        add(b, BluePad);
        add(g, GreenPad);
    }
    return mask;
}

uint16_t DrumsPlayer::MirrorPads(uint16_t m) {
    const auto move = [m](uint16_t from, uint16_t to) { return static_cast<uint16_t>((m & from) ? to : 0); };
    // The green cymbal and the kicks have no mirror partner and stay in place; red swaps with
    // green, and yellow with blue for both pads and cymbals.
    const uint16_t kept = static_cast<uint16_t>(m & (GreenCymbal | KickPads));
    return static_cast<uint16_t>(kept | move(RedPad, GreenPad) | move(GreenPad, RedPad) | move(YellowPad, BluePad) |
                                 move(BluePad, YellowPad) | move(YellowCymbal, BlueCymbal) | move(BlueCymbal, YellowCymbal));
}

void DrumsPlayer::Setup(GameManager& manager, std::shared_ptr<PlayerSlot> playerSlot) {
    ClearLaneState();
    padVelocities.fill(-1);
    const PlayerProfile& profile = *playerSlot->profile;
    // A negative setting becomes 0 before the cast, which would otherwise turn it into a huge
    // unsigned threshold.
    dynamicsThreshold = static_cast<unsigned>(std::max(profile.dynamicsThreshold.CurrentValue(), 0));
    leftyFlip = profile.leftyFlip.GetBoolValue();
    BasePlayer::Setup(manager, playerSlot);
    // The window fields are set after BasePlayer::Setup so that the drum values are the ones left
    // standing.
    dynamicWindow = true;
    baseWindow = precisionMode ? 0.04f : 0.085f;
    minWindow = precisionMode ? 0.025f : 0.0375f;
    windowFront = baseWindow;
    windowBack = -baseWindow;
    windowSize = 2.0f * baseWindow;
    singleCandidateWithCombo = false;
    cymbalBindings = slot->HasCymbalBindings();
    proDrums = profile.instrument == StrikeCore::Instrument::ProDrums;
}

float DrumsPlayer::ScaleHitWindow(float w) {
    const float a = w * 1000.0f;
    if (precisionMode) return ((a * -0.04f + a * a * -0.0004f) * -12.4805915f + 13.0f) / 1000.0f;
    return ((a * 0.0110924369747899f + a * a * -2.628539e-5f) * 170.0f - 20.0f) / 1000.0f;
}

bool DrumsPlayer::MatchesMask(Note& note, uint16_t mask) {
    // A note without pads would match any frame and be struck over and over.
    return note.mask != 0 && (note.mask & mask) == note.mask;
}

bool DrumsPlayer::KitIsFree() const {
    return CountdownShowing() || (gameManager->running && gameManager->NoteTime() < 0.0);
}

// Free play returns before JudgeCandidates, so drumming during the countdown or freestyle cannot
// break the combo. In a coda the pads do both: they sound freely and are still judged.
void DrumsPlayer::Step() {
    BasePlayer::Step();
    const bool countdown = KitIsFree();
    if (freestyleInCountdown && countdown) freestyleActive = true;
    // The first candidate note ends freestyle, so its frame is already judged.
    if (candidateCount > 0) freestyleActive = false;
    if (inCoda != wasInCoda && noteTracks.coda) SetCodaVolume(inCoda);
    if (gameManager->paused) return;
    if (countdown || freestyleActive || (candidateCount == 0 && !songInProgress)) {
        PlayFreeSounds();
        return;
    }
    if (inCoda) PlayFreeSounds();
    JudgeCandidates();
}

void DrumsPlayer::SetCodaVolume(bool inside) {
    BassAudioManager* audio = BassAudioManager::Instance();
    if (!audio || !slot || !slot->profile) return;
    if (inside) {
        audio->SetPartMuted(slot->profile->chartInstrument, false, CodaDrumVolume);
    } else {
        audio->SetPartMuted(slot->profile->chartInstrument, true, -1.0f);
    }
}

void DrumsPlayer::PlayFreeSounds() {
    struct FreeSound {
        uint16_t pad;
        PadSlot slot;
        SoundEffectId effect;
    };
    static constexpr std::array<FreeSound, 8> sounds{{
        {GreenPad, GreenSlot, SoundEffectId::FreestyleTom3},
        {YellowPad, YellowSlot, SoundEffectId::FreestyleTom1},
        {BluePad, BlueSlot, SoundEffectId::FreestyleTom2},
        {RedPad, RedSlot, SoundEffectId::FreestyleSnare},
        {GreenCymbal, GreenCymbalSlot, SoundEffectId::FreestyleCymbal3},
        {YellowCymbal, YellowCymbalSlot, SoundEffectId::FreestyleCymbal1},
        {BlueCymbal, BlueCymbalSlot, SoundEffectId::FreestyleCymbal2},
        {KickPad, KickSlot, SoundEffectId::FreestyleKick},
    }};
    for (const FreeSound& sound : sounds) {
        // padsStruck still holds cymbals that fretMask may have folded into pads, so a kit without
        // pro drums keeps its cymbal sounds. AutoPlay leaves padsStruck empty, which keeps bots
        // silent here.
        if (!(padsStruck & sound.pad)) continue;
        if (sound.pad == KickPad && !inputEnabled) continue;
        const int velocity = padVelocities[sound.slot];
        // A velocity of -1 means unknown and plays at full strength. The effectPlayed notice below
        // is sent even without an audio manager.
        if (auto* audio = BassAudioManager::Instance()) audio->PlayDrumEffect(sound.effect, velocity < 0 ? 127 : velocity);
        gameManager->effectPlayed(sound.effect);
    }
}

void DrumsPlayer::ReadPad(int action, uint16_t pad, PadSlot padSlot, bool withVelocity) {
    engine::InputPlayer& input = *Input();
    if (!input.GetButtonDown(action)) return;
    fretMask |= pad;
    // Only a new press writes the slot, so a pad's last velocity stays until it is struck again.
    padVelocities[padSlot] = withVelocity ? VelocityFromAxis(input.GetAxis(action)) : -1;
}

void DrumsPlayer::ReadInput() {
    // Cleared before the early return, so a seat whose input is switched off does not repeat its
    // last pads.
    padsStruck = 0;
    fretMask = 0;
    if (!inputEnabled || !IsLocal() || !Input()) return;
    engine::InputPlayer& input = *Input();
    if (!cymbalBindings) {
        const bool velocity = Profile().midiDeviceId.CurrentValue() != -1;
        ReadPad(A::Red, RedPad, RedSlot, velocity);
        ReadPad(A::Yellow, YellowPad, YellowSlot, velocity);
        ReadPad(A::Blue, BluePad, BlueSlot, velocity);
        ReadPad(A::Green, GreenPad, GreenSlot, velocity);
        ReadPad(A::YellowCymbal, YellowCymbal, YellowCymbalSlot, velocity);
        ReadPad(A::BlueCymbal, BlueCymbal, BlueCymbalSlot, velocity);
        ReadPad(A::GreenCymbal, GreenCymbal, GreenCymbalSlot, velocity);
    } else {
        const uint16_t combined = FlagModeMask(input.GetButton(A::Red), input.GetButton(A::Yellow), input.GetButton(A::Blue),
                                               input.GetButton(A::Green), input.GetButton(A::PadFlag),
                                               input.GetButton(A::CymbalFlag), input.GetButton(A::YellowCymbalFlag),
                                               input.GetButton(A::BlueCymbalFlag));
        // Flag kits report held buttons, so new strikes are the bits that were not set last time.
        // If red was held and red with yellow is read now, only yellow counts as struck.
        fretMask = static_cast<uint16_t>(combined & ~heldFlagMask);
        heldFlagMask = combined;
    }
    if (leftyFlip) fretMask = MirrorPads(fretMask);
    // Taken after mirroring but before folding: free sounds and the overhit check need the cymbals
    // apart from the pads.
    padsStruck = fretMask;
    if (!proDrums) fretMask = FoldCymbals(fretMask);
    if (input.GetButtonDown(A::Kick) || input.GetButtonDown(A::SecondKick)) {
        fretMask |= KickPad;
        padsStruck |= KickPad;
    }
}

void DrumsPlayer::AutoPlay() {
    fretMask = 0;
    padsStruck = 0;
    if (candidateCount == 0) return;
    // Plays the unjudged notes of the first candidate's chord only; later candidates wait for a
    // later call.
    for (Note* member : candidates[0]->GetChordIterator()) {
        if (member->IsJudged()) continue;
        fretMask |= member->mask;
        // The highest velocity that OnNoteHit still accepts as a ghost: a threshold of 60 gives
        // 59. Accents get the maximum.
        if (member->IsGhost()) VelocityOf(member->mask) = static_cast<int>(dynamicsThreshold) - 1;
        if (member->IsAccent()) VelocityOf(member->mask) = 127;
    }
}

void DrumsPlayer::JudgeCandidates() {
    // Collects the pads already spent this frame across the candidates, so one strike cannot hit
    // two notes that need the same pad.
    uint16_t hit = 0;
    Note* activation = nullptr;
    for (int i = 0; i < candidateCount; ++i) {
        Note* candidate = candidates[static_cast<size_t>(i)];
        // Every note at tick 0 is a candidate of its own; the chord they form is walked once.
        const Note* previous = i > 0 ? candidates[static_cast<size_t>(i - 1)] : nullptr;
        if (previous && previous->tick == candidate->tick && (candidate->previousInChord || candidate->nextInChord)) continue;
        JudgeChord(*candidate, hit, activation);
    }
    const double position = gameManager->NoteTime();
    // An ended lane stays open for LaneEndLinger, so the last strokes of a roll are not overhits.
    // A double lane that has not ended breaks the combo when its pads are not all struck within
    // TrillCycleLimit.
    if (lanePads != 0 && laneEnded && position > laneEndTime + LaneEndLinger) {
        ClearLaneState();
    } else if (lanePads != 0 && doubleLane && !laneEnded && position > laneCycleStartTime + TrillCycleLimit) {
        BreakCombo(true);
        ClearLaneState();
    }
    const auto extra = static_cast<uint16_t>(fretMask & ~hit);
    if (extra == 0 || !songInProgress) return;
    // A leftover pad plays a waiting activation note, whatever pad that note asks for, instead of
    // counting as an overhit.
    if (activation && !activation->IsJudged() && CanActivateStarPower()) {
        HitCandidate(*activation);
        return;
    }
    HandleExtraPads(extra);
}

// Hits the notes of the candidate's chord that the pads not yet used this frame play. The chord is
// walked once: carrying on after a hit hits the same notes as starting the walk again, since the notes
// passed did not match the pads left then and fewer are left now. The activation note is the last
// unjudged one of the walk, and after a hit that of a final walk, as a walk started again would leave it.
void DrumsPlayer::JudgeChord(Note& candidate, uint16_t& hit, Note*& activation) {
    bool anyHit = false;
    for (Note* note : candidate.GetChordIterator()) {
        if (note->IsJudged()) continue;
        if (note->IsDrumActivation()) activation = note;
        if (!MatchesMask(*note, static_cast<uint16_t>(fretMask & ~hit))) continue;
        if (IsLocal() && CanActivateStarPower() && note->IsDrumActivation()) ActivateStarPower();
        HitCandidate(*note);
        // Only the note's own pads are spent, leaving the others for the rest of the chord and the
        // later candidates.
        hit |= note->mask;
        anyHit = true;
    }
    if (!anyHit) return;
    for (Note* note : candidate.GetChordIterator()) {
        if (!note->IsJudged() && note->IsDrumActivation()) activation = note;
    }
}

void DrumsPlayer::HitCandidate(Note& note) {
    if (IsLaneNote(note)) {
        laneAutoHits = 0;
        nonLaneHits = 0;
        // The press is registered before EnterLane, which may then widen the lane and restart its
        // cycle with the new pad.
        RegisterLanePress(note.mask);
        EnterLane(note);
    }
    // Positive when early: a note at 10.00 struck at 9.98 gives 0.02.
    lastHitOffset = static_cast<float>(note.time - gameManager->NoteTime());
    UpdateAccuracyDisplay();
    OnNoteHit(note);
}

// Expects at least one pad in extra. The forgiving cases are tried in turn, and only a strike that
// none of them covers ends the lane, breaks the combo and counts as an overstrum.
void DrumsPlayer::HandleExtraPads(uint16_t extra) {
    if (inCoda) return;
    if (lanePads != 0 && (extra & ~lanePads) == 0) {
        RegisterLanePress(extra);
        laneAutoHits = 0;
        return;
    }
    // One stray kick is forgiven per double lane; laneKickSeen is reset only when the lane state
    // is cleared.
    if (lanePads != 0 && doubleLane && (extra & KickPads) && !laneKickSeen) {
        laneKickSeen = true;
        laneAutoHits = 0;
        return;
    }
    // With lefty flip a kit's red pad and green cymbal can fire together from one strike.
    const uint16_t forgivable = static_cast<uint16_t>(overhitForgiveMask | FoldCymbals(static_cast<uint16_t>(overhitForgiveMask)));
    if (leftyFlip && (padsStruck & overhitForgiveMask) == overhitForgiveMask && (extra & ~forgivable) == 0) return;
    ClearLaneState();
    BreakCombo(true);
    ++overstrums;
}

void DrumsPlayer::EnterLane(const Note& note) {
    if (laneEnded) ClearLaneState();
    // Pads already in the lane change nothing, so the running cycle and its timer carry on.
    if ((note.mask & ~lanePads) == 0 && lanePads != 0) return;
    lanePads |= note.mask;
    laneCyclePads |= note.mask;
    laneEnded = false;
    doubleLane = HasFlag(note.flags, NoteFlags::DRUMS_LANE_DOUBLE);
    laneCycleStartTime = gameManager->NoteTime();
}

void DrumsPlayer::RegisterLanePress(uint16_t pads) {
    const double position = gameManager->NoteTime();
    lastLanePressTime = position;
    // A cycle is complete when each lane pad has been struck. In a red and yellow lane, red leaves
    // yellow pending; yellow then empties the mask, which restarts the timer and makes both
    // pending again.
    laneCyclePads = static_cast<uint16_t>(laneCyclePads & ~pads);
    if (laneCyclePads == 0) {
        laneCycleStartTime = position;
        laneCyclePads = lanePads;
    }
}

void DrumsPlayer::ClearLaneState() {
    nonLaneHits = 0;
    lanePads = 0;
    laneCyclePads = 0;
    doubleLane = false;
    laneKickSeen = false;
    laneEnded = false;
}

// Returns one slot even for a mask of several pads, by the order of the tests, with red as the
// fallback. It is a reference because AutoPlay writes through it.
int& DrumsPlayer::VelocityOf(uint16_t m) {
    if (m & YellowPad) return padVelocities[YellowSlot];
    if (m & BluePad) return padVelocities[BlueSlot];
    if (m & GreenPad) return padVelocities[GreenSlot];
    if (m & YellowCymbal) return padVelocities[YellowCymbalSlot];
    if (m & BlueCymbal) return padVelocities[BlueCymbalSlot];
    if (m & GreenCymbal) return padVelocities[GreenCymbalSlot];
    if (m & KickPads) return padVelocities[KickSlot];
    return padVelocities[RedSlot];
}

void DrumsPlayer::OnNoteHit(Note& note) {
    const double position = gameManager->NoteTime();
    // The third pad note outside the lane closes it. The count moves only when the earlier
    // conditions hold, so kicks do not add to it.
    if (!(note.mask & KickPads) && lanePads != 0 && !IsLaneNote(note) && ++nonLaneHits >= 3) ClearLaneState();
    if (HasFlag(note.flags, NoteFlags::DRUMS_LANE_END)) {
        laneEnded = true;
        laneEndTime = position;
    }
    const int v = VelocityOf(note.mask);
    const auto threshold = static_cast<int>(dynamicsThreshold);
    if (note.IsGhost() || note.IsAccent()) {
        // An unknown velocity of -1 is never right. With a threshold of 60, a ghost needs 59 or
        // less and an accent 60 or more.
        const bool right = v >= 0 && (note.IsGhost() ? v < threshold : v >= threshold);
        if (right) {
            ++(note.IsGhost() ? ghostNotesHit : accentNotesHit);
            note.dynamicsHit = true;
        } else if (allOpens) {
            // Deadly Dynamics: a wrong or unknown dynamic does not play the note.
            return;
        }
    }
    note.hit = true;
    stemMuted = false;
    BasePlayer::OnNoteHit(note);
    AddNoteScore(note, pointsPerNote);
    if (highway.neckController) highway.neckController->ShowNoteHit(note, phraseJustAwarded, UseStarPowerLook());
    // Matches the plain kick alone, not a mask with other bits. The shake is recorded even when
    // the highway has no shaker to run it.
    if (note.mask == KickPad) {
        cameraShake = CameraShake{{0.0f, KickShakeHeight, 0.0f}, KickShakeSeconds};
        if (highway.cameraShake) highway.cameraShake->Shake(cameraShake->offset, cameraShake->seconds);
    }
    if (!inCoda) SetDrumStemAudible(note, true);
}

// OnNoteHit can refuse the note for its dynamics, so callers must check the result and go on to
// the miss when it is false.
bool DrumsPlayer::CreditAsHit(Note& note) {
    OnNoteHit(note);
    return note.hit;
}

// Tries to rescue the note before counting a miss, so the order matters: a ready activation note
// first, then the lane rules.
void DrumsPlayer::OnNoteMissed(Note& note) {
    if (note.IsDrumActivation() && CanActivateStarPower() && CreditAsHit(note)) return;
    const bool onLanePads = lanePads != 0 && (note.mask & ~lanePads) == 0;
    // A lane plays itself for up to two notes, or four in a double lane, before it needs another
    // press to reset the count.
    if (IsLaneNote(note) && onLanePads && laneAutoHits < (doubleLane ? 4u : 2u)) {
        ++laneAutoHits;
        if (CreditAsHit(note)) return;
    } else if (HasFlag(note.flags, NoteFlags::DRUMS_LANE_DOUBLE) && lanePads != 0 && !onLanePads) {
        EnterLane(note);
        if (CreditAsHit(note)) return;
    } else if (onLanePads && gameManager->NoteTime() - lastLanePressTime <= LanePressGrace) {
        if (CreditAsHit(note)) return;
    }
    // A missed kick leaves the lane running.
    if (!(note.mask & KickPads)) ClearLaneState();
    BasePlayer::OnNoteMissed(note);
    if (!inCoda) {
        stemMuted = true;
        SetDrumStemAudible(note, false);
    }
}

void DrumsPlayer::SetDrumStemAudible(const Note& note, bool audible) {
    BassAudioManager* audio = BassAudioManager::Instance();
    if (!audio || !slot || !slot->profile) return;
    const int count = audio->StemCount(slot->profile->chartInstrument);
    const int stem = BassAudioManager::DrumStemFor(count, note.IsTom(), note.IsCymbal(), (note.mask & KickPads) != 0, note.IsSnare());
    audio->SetStemMuted(stem, audible, -1.0f);
}

void DrumsPlayer::AddNoteScore(const Note& note, int points) {
    // The cymbal bonus is added before doubling, so 50 points on a cymbal with the right dynamics
    // become 130.
    int p = points + (note.HasCymbalPad() ? 15 : 0);
    if (note.dynamicsHit) p *= 2;
    BasePlayer::AddNoteScore(note, p);
}

void DrumsPlayer::AddStarPower(float amount, bool /*isPhrase*/) {
    // Checked before the base class adds the amount, as it must see the meter cross one half.
    // Fills too near to be played fairly are then withdrawn.
    if (!starPowerActive && starPowerMeter < 0.5f && starPowerMeter + amount >= 0.5f) DisableCloseFills();
    // Drums earn star power only from phrases.
    BasePlayer::AddStarPower(amount, true);
}

void DrumsPlayer::DisableCloseFills() {
    if (!noteTracks.fillEvents) return;
    const double position = gameManager->NoteTime();
    for (GeneratedChartEvent& fill : *noteTracks.fillEvents) {
        // Stopping here relies on the fills being sorted by time.
        if (fill.time > position + FillHorizon) break;
        // At position 100, a fill of length 2 at 101.5 is withdrawn, while one at 103 stays. The
        // owner note loses its flag as well, so it no longer activates star power.
        if (fill.time < position + FillMinimumLead || fill.time < position + fill.length) {
            fill.isFill = false;
            if (fill.owner) fill.owner->flags = fill.owner->flags & ~NoteFlags::DRUM_ACTIVATION;
        }
    }
}

void DrumsPlayer::ResetForRestart() {
    BasePlayer::ResetForRestart();
    ghostNotesHit = 0;
    accentNotesHit = 0;
    ClearLaneState();
    // With the held mask empty, a flag still held after the restart counts as a new strike.
    heldFlagMask = 0;
}

}  // namespace zanvel
