#pragma once
// The driver of the gameplay scene ("Game Manager"): it loads the chosen song's audio and chart,
// creates one player per joined seat, keeps the song time with the song clock, and ends the song
// by handing the players' statistics to the results and going to "EndOfSong". It also owns pausing
// with the rewind on resume, practice looping of a section range with its speed keys, and the
// analytics records of finished, quit and reset songs.
//
// The players are stepped by the driver, right after its own frame step, and judge at one song
// position: `NoteTime()`, the song time less the audio calibration, since a player answers what
// they hear that late. The highway draws at `DrawTime()`, the input time, which adds the video
// calibration: a note reaches the strike line that much earlier, so that a player who answers
// what they see `video` ms late is judged on time as well.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "StrikeCore/Difficulty.h"
#include "StrikeCore/Instrument.h"
#include "charts/Chart.h"
#include "engine/Component.h"
#include "gameplay/BasePlayer.h"
#include "gameplay/GameplaySession.h"
#include "gameplay/SongClock.h"

namespace engine {
class Texture;
}

namespace zanvel {

class LyricDisplay;
class PracticeUI;

// What an online game decides for the song the gameplay scene plays; offline the answers stay as
// they are here.
struct OnlineSongHooks {
    // The session starts the song (through StartPlayback) and leads on from its end.
    std::function<bool()> inSession = [] { return false; };
    // Another game of the session reads the song's options and sends them; this one waits.
    std::function<bool()> optionsFromHost = [] { return false; };
    // This game read the options for the session: they go to the others.
    std::function<void(const SongIniOptions&)> sendOptions = [](const SongIniOptions&) {};
    // This game's player lost the full combo: the others hide its indicator too.
    std::function<void()> sendFirstMiss = [] {};
};

class GameManager final : public engine::Component {
public:
    static constexpr const char* ObjectName = "Game Manager";
    static constexpr double RewindSeconds = 1.5;
    // How much earlier than the output's start-up delay the song's audio is started: one long frame.
    static constexpr double AudioStartMargin = 0.1;
    static constexpr double PauseCountWindow = 20.0;

    static GameManager* Find();

    // The song position the players judge at, and the one the highway's renderers draw at.
    double NoteTime() const { return songTime; }
    double DrawTime() const { return inputTime; }
    float SpeedFactor() const;

    // One frame of the scene: the driver's step, then every player's.
    void StepFrame();
    void TogglePause(PlayerSlot* slot);
    // A seat's pause action: toggles the pause once per frame.
    void PauseActionPressed(PlayerSlot* slot);
    void FinishSong();
    void StartPlayback();
    // Hands the players' statistics to the results and fades to them.
    void ShowResults();
    // What an online game decides for the song; the online client installs the answers.
    static inline OnlineSongHooks online;
    // The song, the mode and the first player's part as the chat app's presence.
    void ShowPresence() const;
    void ReportSongQuit(bool restart);
    void SetPracticeRange(int startSection, int sectionCount, bool newPractice);
    void RestartPracticeLoop();
    // A range was chosen for this song (the section menu's cancel leaves the song before that).
    bool PracticeRangeChosen() const { return practiceStartSection != -2; }
    // Loops the audio of one section, a second after the call, while the section menu browses.
    void StartPracticeFrom(int section);
    void StopPracticeAudio();
    // While the practice section menu previews a section, the highway follows the audio played.
    void FollowPreviewAudio();
    // The practice player's notes for the whole song, as the section menu browses it.
    void RefreshPracticeNotes();
    // Ends a pause without the resume's rewind: a section restart or a practice seek takes over.
    void LeavePause();
    // Puts the song at a time for a preview while paused: the audio, the clock and the players' notes.
    void SetPlayPosition(double time);
    // The song start of a section; 0 past the list.
    double SectionTime(int section) const;
    void EnableLocalInput();
    void DisableLocalInput();

    float GetTickAdvanceRatio() const;
    float GetTickAdvanceRatioSecondary() const;
    int ConsumeTicks(int& tickCounter, bool roundUp) const;
    bool IsBeforeLastTime() const { return songTime < furthestTime; }
    glm::vec3 GetHudPosition() const;
    const BeatGrid* GetSyncTrack() const { return chart ? &chart->beatGrid : nullptr; }
    BasePlayer* Player(int slotIndex) const { return players[static_cast<size_t>(slotIndex)].get(); }
    GameplaySession& Globals() const { return *globals; }

    // Start offset of the song from its song.ini delay or the chart's offset, in playback seconds.
    static float GetSongStartOffset(const SongIniOptions& options, const Chart& chart, float speedFactor);

    GameplaySession* globals = nullptr;
    // The song's background picture, or the chosen custom one, shown behind the highways; null for none.
    std::shared_ptr<engine::Texture> backgroundImage;
    std::array<std::unique_ptr<BasePlayer>, PlayerSlot::SeatCount> players;
    BasePlayer* practicePlayer = nullptr;
    std::unique_ptr<Chart> chart;
    SongClock clock;
    double songLength = 0.0;
    float songOffset = 0.0f;
    float visualOffset = 0.0f;
    float audioOffset = 0.0f;
    double songTime = 0.0;
    double inputTime = 0.0;
    double previousSongTime = 0.0;
    float frameAdvance = 0.0f;
    double furthestTime = 0.0;
    bool newTimeReached = false;
    uint32_t currentTick = 0;
    uint32_t previousTick = 0;
    int ticksPer30Beats = 0;
    int sustainTickUnit = 1;
    int measureTicks8 = 0;
    uint32_t quarterScaledResolution = 0;
    int currentSection = -1;
    bool paused = true;
    bool finished = false;
    bool running = false;
    bool playersCreated = false;
    bool loaded = false;
    bool loadFailed = false;
    bool hasBots = false;
    std::set<StrikeCore::Instrument> instruments;
    std::set<StrikeCore::Difficulty> difficulties;
    double pausePosition = 0.0;
    int pauseCount = 0;
    int practiceStartSection = -2;
    int practiceSectionCount = 0;
    int practiceEndSection = -1;
    uint32_t practiceStartTickOverride = 0;
    uint32_t practiceEndTickOverride = 0;
    uint32_t practiceStartTick = 0;
    uint32_t practiceEndTick = 0;
    double practiceStartTime = 0.0;
    float practiceSpeed = 1.0f;
    float practiceSpeedOffset = 0.0f;
    int visiblePlayerCount = 0;
    // The frame-rate label, shown once the song has loaded when "Show FPS" is on; null when the scene
    // has none.
    engine::GameObject* fpsText = nullptr;
    // The scene's lyrics, set up once the chart is read; null when the scene has none.
    LyricDisplay* lyricDisplay = nullptr;
    // The pause menu and the practice section menu of the scene, opened and closed through these; a
    // scene without them pauses and resumes with the pause action alone.
    std::function<void(PlayerSlot*)> openPauseMenu;
    std::function<void()> closePauseMenu;
    std::function<void()> openPracticeSectionMenu;
    // Told when a range starts, the loop restarts and the practice speed changes.
    PracticeUI* practiceUI = nullptr;
    // Set while a change asks for the practice section to restart on the next resume.
    bool sectionRestartRequested = false;
    // Sees every sound effect the players play (the gameplay events); tests listen here.
    std::function<void(SoundEffectId)> effectPlayed = [](SoundEffectId) {};

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Offline a pause stops the song: its audio, the time scale, the wait for playback; and counts.
    void PauseTheSong();
    engine::Routine GameplayStartRoutine();
    engine::Routine LoadSongRoutine();
    engine::Routine SongIntroRoutine();
    engine::Routine PlaybackStartRoutine();
    engine::Routine HighwayRewindRoutine();
    // Clock time from starting the song's audio until it is heard, with a long frame to spare.
    double AudioLead() const;
    engine::Routine SectionPreviewRoutine(int section);
    void CreatePlayers();
    void DriverStep();
    void UpdateMeasureTicks();
    void UpdateCurrentSection();
    void PracticeKeys();
    // Ends the load; the main menu tells the player the reason.
    void FailLoad(const std::string& reason);
    void ApplyFrameRate(bool menus) const;
    // A song in progress pauses when the game loses the focus (with `pause_on_focus_lost`) or when a
    // controller is about to go away.
    void PauseOnFocusLoss();
    void PauseIfPlaying();
    void SeekAudio(double position);
    bool AnySeatPressedPause() const;
    void CollectResults();

    engine::RoutineHandle playbackRoutine;
    engine::RoutineHandle previewRoutine;
    // Set while the song stands in a pause that TogglePause made, with the seat that asked for it.
    bool pausedByToggle = false;
    PlayerSlot* pausingSlot = nullptr;
    int pauseActionFrame = -1;
    bool focused_ = true;
    int preDisconnectListener_ = 0;
};

}  // namespace zanvel
