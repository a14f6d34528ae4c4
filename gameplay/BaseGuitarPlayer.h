#pragma once
// Guitar-style judging shared by five-fret and six-fret guitars: strums, hammer-ons and pull-offs,
// taps, chords with anchoring, sustains with whammy, star power by button or tilt, overstrums and
// fret ghosting, and the Precision and Drunk modes. The subclasses read the frets and decide
// whether a held mask plays a note.
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "gameplay/BasePlayer.h"

namespace zanvel {

class BaseGuitarPlayer : public BasePlayer {
public:
    static constexpr uint16_t OpenMask = 64;

    void ResetForRestart() override;
    void ApplyStateSnapshot(const GameplayUpdateMessage& message) override;
    void FillStateSnapshot(GameplayUpdateMessage& message) const override;

    float strumTimer = 0.0f;
    float strumWindowMax = 0.084f;
    float strumLeniency = 0.048f;
    float strumSwallowTimer = 0.0f;
    float hopoTimer = 0.0f;
    float hopoLeniencyAfterFretChange = 1.0f;
    float hopoLeniencyAfterStrum = 1.0f;
    float drunkTimer = 0.0f;
    float strumlessHopoTime = 0.5f;
    float strumlessHopoTimer = 0.0f;
    float hopoStrumGraceTimer = 0.0f;
    double lastStrumTime = std::numeric_limits<double>::lowest();
    double doubleStrumInterval = 0.0;
    bool lastStrumDown = false;
    double sustainDropLeniency = 0.0;
    double sustainDropLeniencyNormal = 0.02;
    double sustainDropLeniencyAfterPause = 0.3;
    int ghostLimit = 4;
    int ghostCount = 0;
    uint16_t lastFretMask = 0;
    uint16_t releasedFrets = 0;
    float releasedFretsTimer = 0.0f;
    float releasedFretsMemory = 0.025f;
    float whammyTimer = 0.0f;
    float previousWhammy = 0.0f;
    float whammy = 0.0f;
    std::vector<Note*> activeSustains;
    std::vector<double> sustainLastHeld;
    std::vector<Note*> releasedSustains;
    bool pauseLeniencyActive = false;
    double pauseTime = 0.0;
    bool starPowerButtonLatched = false;
    bool tiltLatched = false;
    // Picks the bad-note sound of an overstrum.
    std::minstd_rand random{std::random_device{}()};

protected:
    BaseGuitarPlayer();

    virtual uint16_t GetOpenMask() const { return OpenMask; }
    virtual bool CanStrumHopos() const;
    virtual void StartSustain(Note& note);
    // The frets held on the controller this frame (before the shared input step).
    virtual uint16_t ReadFrets() = 0;

    void FirstFrameSetup() override;
    std::optional<SidebarColorMode> SidebarMode() const override;
    float ScaleHitWindow(float w) override { return (w * 1000.0f * 0.55238f + 42.0f) / 1000.0f; }
    void OnNoteMissed(Note& note) override;
    void OnNoteHit(Note& note) override;
    void Step() override;
    void ReadInput() override;
    void AutoPlay() override;
    bool CanHitNote(Note& note) override;
    void BreakCombo(bool overstrum) override;
    void ScanNotes() override;

private:
    void UpdatePauseLeniency();
    void UpdateTimers();
    void JudgeCandidates();
    void UpdateSustains();
    void DropSustain(size_t index);
    void EndActiveSustains();
    // The whammy history of a sustain that ended is cleared, lane by lane of `WhammyLaneMask`.
    void ClearWhammy(const Note& sustain) const;
    virtual uint16_t WhammyLaneMask(const Note& sustain) const { return sustain.mask; }
    void SharedInputStep();
    bool GhostingWithinBounds() const;
    uint16_t HeldExtendedMask(const std::vector<Note*>& sustains) const;
};

}  // namespace zanvel
