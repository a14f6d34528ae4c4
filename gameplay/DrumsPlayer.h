#pragma once
// Drum judging for four-lane and five-lane kits, gamepads and keyboards: pads and cymbals struck in
// a frame, the kick, velocities from MIDI kits with ghost and accent dynamics, rolls and trills
// (lanes), star power activation fills, overhits, the coda, and the free sounds the kit makes when
// there is nothing to play.
//
// Pads are single bits; a frame's strikes form one mask that every candidate note in the window is
// matched against, so a chord can be hit pad by pad over several frames.
#include <array>
#include <cstdint>
#include <optional>

#include <glm/vec3.hpp>

#include "gameplay/BasePlayer.h"

namespace zanvel {

class DrumsPlayer final : public BasePlayer {
public:
    static constexpr uint16_t RedPad = 1, YellowPad = 2, BluePad = 4, GreenPad = 8;
    static constexpr uint16_t YellowCymbal = 16, BlueCymbal = 32, GreenCymbal = 64;
    static constexpr uint16_t KickPad = 128, SecondKickPad = 256;
    static constexpr uint16_t CymbalPads = 112, KickPads = 384;

    // Order of `padVelocities`.
    enum PadSlot { RedSlot, YellowSlot, BlueSlot, GreenSlot, KickSlot, YellowCymbalSlot, BlueCymbalSlot, GreenCymbalSlot };

    // Lane timing: an ended lane is cleared this long after its end note, a trill must strike both
    // pads within a cycle, and a lane note this close to a lane press is credited.
    static constexpr double LaneEndLinger = 0.5;
    static constexpr double TrillCycleLimit = 0.75;
    static constexpr double LanePressGrace = 0.075;

    // The kick shakes the highway camera; the drum highway takes the request.
    struct CameraShake {
        glm::vec3 offset{0.0f};
        float seconds = 0.0f;
    };

    // A pad's MIDI velocity from its axis (written as velocity / 127 x 0.5 + 0.5); halves round to
    // even.
    static int VelocityFromAxis(float axis);
    // The pads of a kit that reports cymbals as pads plus flags, from the held actions.
    static uint16_t FlagModeMask(bool red, bool yellow, bool blue, bool green, bool padFlag, bool cymbalFlag,
                                 bool yellowFlag, bool blueFlag);
    // Lefty flip: red and green swap, yellow and blue swap, and so do their cymbals.
    static uint16_t MirrorPads(uint16_t mask);
    // A four-lane chart plays cymbals on their pads (the kick is added after folding).
    static uint16_t FoldCymbals(uint16_t mask) {
        return static_cast<uint16_t>((mask & 15) | ((mask >> 3) & 14));
    }

    void Setup(GameManager& manager, std::shared_ptr<PlayerSlot> playerSlot) override;
    void ResetForRestart() override;

    std::array<int, 8> padVelocities{};
    unsigned dynamicsThreshold = 100;
    bool cymbalBindings = false;
    bool proDrums = false;
    uint16_t lanePads = 0;
    uint16_t laneCyclePads = 0;
    bool doubleLane = false;
    double lastLanePressTime = 0.0;
    double laneEndTime = 0.0;
    double laneCycleStartTime = 0.0;
    unsigned laneAutoHits = 0;
    unsigned nonLaneHits = 0;
    bool laneKickSeen = false;
    bool laneEnded = false;
    bool leftyFlip = false;
    bool freestyleInCountdown = true;
    bool freestyleActive = false;
    uint16_t padsStruck = 0;
    unsigned overhitForgiveMask = RedPad | GreenCymbal;
    uint16_t heldFlagMask = 0;
    // Set by every kick note hit; the drum highway plays and clears it.
    std::optional<CameraShake> cameraShake;

protected:
    void Step() override;
    float ScaleHitWindow(float w) override;
    bool MatchesMask(Note& note, uint16_t mask) override;
    bool CanHitNote(Note& note) override { return MatchesMask(note, fretMask); }
    void OnNoteHit(Note& note) override;
    void OnNoteMissed(Note& note) override;
    void AddStarPower(float amount, bool isPhrase) override;
    void ReadInput() override;
    void AutoPlay() override;
    void AddNoteScore(const Note& note, int points) override;

private:
    // The break countdown, or the count-in before the song's first beat.
    bool KitIsFree() const;
    void JudgeCandidates();
    void JudgeChord(Note& candidate, uint16_t& hit, Note*& activation);
    void HitCandidate(Note& note);
    void HandleExtraPads(uint16_t extra);
    void PlayFreeSounds();
    void EnterLane(const Note& note);
    void RegisterLanePress(uint16_t pads);
    void ClearLaneState();
    bool CreditAsHit(Note& note);
    void DisableCloseFills();
    void SetDrumStemAudible(const Note& note, bool audible);
    void SetCodaVolume(bool inside);
    int& VelocityOf(uint16_t noteMask);
    void ReadPad(int action, uint16_t pad, PadSlot slot, bool withVelocity);
};

}  // namespace zanvel
