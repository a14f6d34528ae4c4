#pragma once
// The gameplay core of one player on one highway: the player's note list, the hit window that
// decides every frame which notes can be hit and which have passed, and the combo, multiplier,
// score and its parts, star power, health, full combo, solos, accuracy read-out and the statistics
// handed to the results. The instruments fill in reading the controller, matching held frets or
// pads against a note, and sustains.
//
// The gameplay driver owns its players and steps them right after its own frame step, so every
// player judges against the song position of the same frame. Bots and remote players use the
// same class and are not judged from local input.
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "StrikeCore/Modifier.h"
#include "StrikeCore/PlayerStats.h"
#include "charts/Chart.h"
#include "charts/NoteTrackBuilder.h"
#include "charts/PlayerNoteTracks.h"
#include "gameplay/GameplayLayout.h"
#include "gameplay/GameplayUpdateMessage.h"
#include "gameplay/PlayerSlot.h"
#include "gameplay/SoundEffectId.h"
#include "highway/SoloCounter.h"
#include "highway/TrackSidebarColoring.h"

namespace engine {
class GameObject;
}

namespace zanvel {

class BaseNeckController;
class BaseNoteRenderer;
class BeatRenderer;
class BrutalFader;
class CameraShake;
class DesaturateSprite;
class ComboColor;
class Countdown;
class GameManager;
class HealthContainer;
class SPBar;
class SpNeckRenderer;
class TrackSidebarColoring;
class WhammyTextureRenderer;

// The displays on and beside a player's highway that the player drives; none are there for a
// player without a highway.
struct PlayerHighwayParts {
    BaseNeckController* neckController = nullptr;
    ComboColor* comboDisplay = nullptr;
    SPBar* starPowerMeter = nullptr;
    HealthContainer* healthMeter = nullptr;
    CameraShake* cameraShake = nullptr;
    SpNeckRenderer* spNeckRenderer = nullptr;
    TrackSidebarColoring* trackSidebarLeft = nullptr;
    TrackSidebarColoring* trackSidebarRight = nullptr;
    BrutalFader* brutalFader = nullptr;
    engine::GameObject* FCIndicator = nullptr;
    WhammyTextureRenderer* whammyTexture = nullptr;  // guitars: the scene's whammy history
    BaseNoteRenderer* noteRenderer = nullptr;
    BeatRenderer* beatRenderer = nullptr;
    engine::GameObject* root = nullptr;  // the whole highway with its camera
};

class BasePlayer {
public:
    static constexpr int pointsPerNote = 50;
    static constexpr size_t accuracyHistory = 256;
    // How fast the highway camera jolts out when a combo of ten or more breaks.
    static constexpr float ComboShakeSpeed = 0.25f;

    BasePlayer();
    virtual ~BasePlayer() = default;
    BasePlayer(const BasePlayer&) = delete;
    BasePlayer& operator=(const BasePlayer&) = delete;

    // Set-up at creation, once the driver and the seat are known.
    virtual void Setup(GameManager& manager, std::shared_ptr<PlayerSlot> playerSlot);
    // Asks the track builder for this player's notes (outside practice mode).
    virtual void BuildNoteTracks();
    // What the track builder reads of this player's profile.
    PlayerTrackRequest TrackRequest() const;
    // Takes a built note list (practice ranges, tests).
    void SetNoteTracks(PlayerNoteTracks tracks);
    // One frame; runs the first-frame set-up before the first one.
    void Frame();

    virtual void ResetForRestart();
    StrikeCore::PlayerStats BuildStats(const ChartList<ChartSection>& sections) const;
    int GetMaxBaseScore();
    int GetTotalScore() const { return score + soloScore; }
    Note* GetNextNote() const;
    bool CanActivateStarPower() const { return !starPowerActive && starPowerMeter >= 0.5f; }
    void ActivateStarPower();
    void DeactivateStarPower();
    void LoseFullCombo();
    // The badge in its own colours while the score will be saved, grey otherwise.
    virtual void RefreshFullComboIndicator();
    void SetInputEnabled(bool enabled);
    // Star power is on and the `note_sp_colors` setting asks for its colours: the renderers and the
    // hit effects then use the star power look.
    bool UseStarPowerLook() const;
    // Online: a remote player mirrors the state a snapshot carries; a local player fills one.
    virtual void ApplyStateSnapshot(const GameplayUpdateMessage& message);
    virtual void FillStateSnapshot(GameplayUpdateMessage& message) const;

    bool IsBot() const;
    bool IsRemote() const { return slot && slot->IsRemotePlayer(); }
    bool IsLocal() const { return !IsRemote(); }
    const NoteList& Notes() const { return notes; }
    // The built tracks with their side lists (drum lanes, fills, the coda) that the highway draws.
    const PlayerNoteTracks& NoteTracks() const { return noteTracks; }
    PlayerSlot* Slot() const { return slot.get(); }
    const PlayerProfile& Profile() const { return *slot->profile; }

    // Read by the driver, the results and the tests.
    ViewportRect viewport;  // of the player's highway camera
    SoloCounter soloCounter;
    PlayerHighwayParts highway;
    // The countdown of the player's long breaks, in the HUD; while it shows, the player's strums do
    // not count.
    Countdown* countdown = nullptr;
    bool CountdownShowing() const;
    // The sustains being held, as the note renderer draws them; refreshed every frame the game is
    // not paused.
    std::vector<Note*> heldSustains;
    bool whammyAudioEnabled = true;
    bool inputEnabled = true;
    bool notesInWindow = false;
    bool songInProgress = false;
    bool starPowerActive = false;
    bool stemMuted = false;
    bool inSolo = false;
    bool fullComboLost = false;
    bool shown = true;  // the highway is on the screen
    bool phraseJustAwarded = false;
    bool inStarPowerPhrase = false;
    bool autoJudged = false;
    int multiplier = 1;
    int starPowerPhrasesHit = 0;
    int nextNoteIndex = 0;
    float starPowerMeter = 0.0f;
    float health = 0.5f;
    float healthGain = 0.0069f;
    float healthLoss = 0.0277f;
    float healthGainInStarPower = 0.045f;
    float starPowerAccrued = 0.0f;
    float lastHitOffset = 0.0f;
    std::deque<float> hitOffsets;
    int combo = 0;
    int score = 0;
    int maxCombo = 0;
    int notesHit = 0;
    int soloScore = 0;
    int overstrums = 0;
    int activations = 0;
    float timeInStarPower = 0.0f;
    int noteScore = 0;
    int sustainScore = 0;
    int comboScore = 0;
    int starPowerScore = 0;
    int fretsBetweenNotes = 0;
    int ghostNotesHit = 0;
    int accentNotesHit = 0;
    int ghostNotesTotal = 0;
    int accentNotesTotal = 0;
    float windowFront = 0.0f;
    float windowBack = 0.0f;
    float windowSize = 0.0f;
    float baseWindow = 0.07f;
    float minWindow = 0.0f;

protected:
    // Instrument parts.
    virtual void FirstFrameSetup();
    // The left-handed flip and the reduced looks of the modifiers, on the neck.
    void SetUpNeck();
    // Practice, no-fail, versus, online games and bots leave out the meters that mean nothing there.
    void HideUnusedMeters();
    // Keeps the player's highway off the screen.
    void HideHighway();
    // The rails' tint of the player's mode, if its mode has one.
    virtual std::optional<SidebarColorMode> SidebarMode() const;
    void ColorSidebars();
    bool HasModChartLook() const;
    virtual void ReadInput();
    virtual void AutoPlay() = 0;
    virtual bool MatchesMask(Note& note, uint16_t mask) = 0;
    virtual bool CanHitNote(Note& note) = 0;
    virtual float ScaleHitWindow(float size) { return size; }
    virtual void OnNoteHit(Note& note);
    virtual void OnNoteMissed(Note& note);
    virtual void BreakCombo(bool quiet);
    virtual void ScanNotes();
    virtual void Step();

    virtual void AddStarPower(float amount, bool isPhrase);
    virtual void AddNoteScore(const Note& note, int points);
    void AddSustainScore(int points);
    void DrainStarPower(float amount);
    void ChangeHealth(bool up);
    void RecomputeMultiplier();
    void LoseStarPowerPhrase();
    // The per-note window of the note at that index of the note list, from its neighbours by tick.
    float ComputeNoteWindow(int index);
    void UpdateAccuracyDisplay();
    // Last in every frame: the held frets, the combo, star power and health on the highway.
    void ShowStateOnHighway();
    void LoadSolos();
    void BeginSolo();
    void EndSolo();
    void PlayEffect(SoundEffectId effect) const;
    void SetStemMuted(bool muted);
    bool InPractice() const;
    engine::InputPlayer* Input() const { return slot ? slot->inputPlayer : nullptr; }

    GameManager* gameManager = nullptr;
    std::shared_ptr<PlayerSlot> slot;
    PlayerNoteTracks noteTracks;
    NoteList notes;
    uint16_t fretMask = 0;
    uint16_t previousFretMask = 0;
    std::vector<DesaturateSprite*> fcIndicatorSprites;
    std::vector<Note*> candidates;
    int candidateCount = 0;
    bool singleCandidateWithCombo = false;
    bool dynamicWindow = false;
    bool noFretGhosting = false;
    bool strumlessHopos = false;
    bool droplessSustains = false;
    bool precisionMode = false;
    bool drunkMode = false;
    bool brutalMode = false;
    bool allOpens = false;
    bool autoStrum = false;
    bool mirroredComboPositive = false;
    bool brutalFadeArmed = false;
    bool inCoda = false;
    bool wasInCoda = false;
    bool firstFrameDone = false;
    int maxBaseScore = 0;
    Note* lastPassedNote = nullptr;
    int shownCombo = -1;
    bool shownStarPower = false;

private:
    bool HasModifier(StrikeCore::Modifier modifier) const;
};

}  // namespace zanvel
