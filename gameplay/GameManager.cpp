/*
 * Loads a song, runs it frame by frame and carries it through pauses, practice and the results.
 * Start launches GameplayStartRoutine, which waits for LoadSongRoutine and then opens the practice
 * menu or, offline, runs the intro; the intro starts PlaybackStartRoutine, which releases the
 * clock and brings in the audio. From then on Update calls DriverStep to move the clock, tick and
 * section before the players take their frame. songTime, songLength and the clock are in seconds
 * at playing speed, while audio positions are in the file's own seconds, so passing between them
 * takes SpeedFactor.
 */
#include "gameplay/GameManager.h"

#include <algorithm>
#include <cmath>

#include "Song/SongLibrary.h"
#include "StrikeCore/Log.h"
#include "charts/NoteTrackBuilder.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "gameplay/BassAudioManager.h"
#include "gameplay/DrumsPlayer.h"
#include "gameplay/GHLPlayer.h"
#include "gameplay/GameplayAnalytics.h"
#include "gameplay/GuitarPlayer.h"
#include "gameplay/PracticeUI.h"
#include "gameplay/SongBackground.h"
#include "gameplay/SongResults.h"
#include "highway/BeatRenderer.h"
#include "highway/LyricDisplay.h"
#include "highway/NeckController.h"
#include "engine/Application.h"
#include "input/Input.h"
#include "input/InputActions.h"
#include "input/InputPlayer.h"
#include "menus/FadeBehaviour.h"
#include "services/DiscordController.h"
#include "shell/GameSettings.h"

namespace zanvel {

using StrikeCore::Instrument;

namespace {
int SettingValue(const StrikeCore::GameSetting* setting, int fallback) {
    return setting ? setting->CurrentValue() : fallback;
}

// Returns null for a controller type without a player; CreatePlayers then leaves that seat out of
// the song.
std::unique_ptr<BasePlayer> CreatePlayerFor(StrikeCore::ControllerType type) {
    switch (type) {
        case StrikeCore::ControllerType::Guitar: return std::make_unique<GuitarPlayer>();
        case StrikeCore::ControllerType::GHLGuitar: return std::make_unique<GHLPlayer>();
        case StrikeCore::ControllerType::Drums:
        case StrikeCore::ControllerType::FiveLaneDrums: return std::make_unique<DrumsPlayer>();
        default: StrikeCore::Log::LogError("Unable to select player prefab!"); return nullptr;
    }
}
}  // namespace

GameManager* GameManager::Find() {
    engine::GameObject* object = engine::GameObject::Find(ObjectName);
    return object ? object->GetComponent<GameManager>() : nullptr;
}

// The setting is a percentage: 150 gives 1.5, and a missing setting gives 1.
float GameManager::SpeedFactor() const { return static_cast<float>(SettingValue(GameSettings::songSpeed, 100)) / 100.0f; }

void GameManager::Awake() {
    globals = GameplaySession::Current();
    if (!globals) {
        // globals stays null here, and Start checks it, so no routine begins while the menu loads.
        engine::SceneManager::LoadScene("Main Menu");
        return;
    }
    // A running set list plays each of its songs at the speed stored with it.
    if (globals->isSetlist && globals->setlistIndex >= 0 &&
        static_cast<size_t>(globals->setlistIndex) < SongLibrary::SetlistSpeeds.size() && GameSettings::songSpeed) {
        // Written into the setting itself, so that the later SpeedFactor calls see the stored
        // speed.
        GameSettings::songSpeed->SetCurrentValue(SongLibrary::SetlistSpeeds[static_cast<size_t>(globals->setlistIndex)]);
    }
    if (globals->writeCurrentSongFile) globals->writeCurrentSongFile(false);
    // 0 stands for no override; SetPracticeRange then works out the ticks from the sections.
    practiceStartTickOverride = 0;
    practiceEndTickOverride = 0;
    backgroundImage = SongBackground::Load(SongBackground::RequestFromGame());
    const float video = static_cast<float>(SettingValue(GameSettings::videoOffset, 0)) / 1000.0f;
    const float audio = static_cast<float>(SettingValue(GameSettings::audioOffset, 0)) / 1000.0f;
    // The offsets are set in milliseconds and kept in seconds. With video 50 and audio 20 the
    // picture is offset by 0.03 relative to the audio.
    visualOffset = video - audio;
    audioOffset = audio;
}

void GameManager::Start() {
    if (globals) StartRoutine(GameplayStartRoutine());
}

engine::Routine GameManager::GameplayStartRoutine() {
    // StepFrame does nothing before running is set, and after that paused still holds the clock
    // until PlaybackStartRoutine clears it.
    paused = true;
    preDisconnectListener_ =
        engine::Input::AddControllerPreDisconnectListener([this](engine::InputPlayer*, const engine::Controller&) { PauseIfPlaying(); });
    // The song plays with the session's options, so a game that does not read them waits for them.
    if (online.optionsFromHost() && !globals->currentSongOptions.fromHost)
        co_await engine::WaitUntil{[this] { return !online.optionsFromHost() || globals->currentSongOptions.fromHost; }};
    StartRoutine(LoadSongRoutine());
    co_await engine::WaitUntil{[this] { return loaded || loadFailed; }};
    globals->currentSongOptions.fromHost = false;
    if (loadFailed) {
        globals->loadFailedNotice = true;
        FadeBehaviour::ChangeScene("Main Menu");
        co_return;
    }
    if (fpsText && GameSettings::debugFps && GameSettings::debugFps->GetBoolValue()) fpsText->SetActive(true);
    if (globals->isPractice) {
        // Practice steps frames at once but stays paused until SetPracticeRange starts playback.
        // An online song gets no intro here; that comes from StartPlayback.
        running = true;
        if (openPracticeSectionMenu) openPracticeSectionMenu();
    } else if (!online.inSession()) {
        StartRoutine(SongIntroRoutine());
    }
    const int resolution = static_cast<int>(chart->resolution);
    // A 25th of the resolution, at least 1: 192 gives 7, 480 gives 19. The lower bound matters
    // because ConsumeTicks divides by it.
    sustainTickUnit = std::max(resolution, 25) / 25;
    ticksPer30Beats = resolution * 30;
    quarterScaledResolution = static_cast<uint32_t>(chart->timeResolution) >> 2;
    // Practice runs at the display's rate like the menus; a song at the `framerate` setting.
    ApplyFrameRate(globals->isPractice);
}

void GameManager::ApplyFrameRate(bool menus) const {
    if (globals->applyFrameRate) globals->applyFrameRate(menus);
}

void GameManager::FailLoad(const std::string& reason) {
    loadFailed = true;
    globals->loadFailedReason = reason;
}

engine::Routine GameManager::LoadSongRoutine() {
    if (chart) co_return;
    const auto& song = globals->currentSong;
    StrikeCore::Log::LogInfo("Loading Song: " + (song ? song->Artist_StrippedTags() + " - " + song->Name_StrippedTags()
                                                       : std::string(" - ")));
    globals->songFailed = false;
    const float speed = SpeedFactor();
    BassAudioManager* audio = BassAudioManager::Instance();
    try {
        if (audio) {
            audio->LoadSong(globals->AudioFiles(), speed != 1.0f || globals->isPractice,
                            globals->isPractice ? ChartInstrument::Crowd : ChartInstrument::None, ChartInstrument::None);
        }
    } catch (const std::exception& error) {
        // A package that cannot be opened leaves no audio: the zero length below ends the load.
        StrikeCore::Log::LogError(std::string("Failed to open the song's audio: ") + error.what());
    }
    if (online.optionsFromHost()) {
        // The host's length was divided by its speed before it was sent, so it is not divided
        // again.
        songLength = globals->currentSongOptions.songLength;
    } else {
        try {
            globals->ReadSongOptions();
        } catch (const std::exception& error) {
            StrikeCore::Log::LogError(std::string("Error reading metadata: ") + error.what());
            FailLoad("The song's song.ini could not be read.");
            co_return;
        }
        // Song time is measured at playing speed: 180 seconds of audio at 150% last 120. The
        // result is stored in the options before they are sent.
        songLength = (audio ? audio->SongLength() : 0.0) / speed;
        globals->currentSongOptions.songLength = songLength;
        online.sendOptions(globals->currentSongOptions);
    }
    if (songLength == 0.0) {
        StrikeCore::Log::LogError("Song length is 0! Is responsible for brokenness: True");
        FailLoad("The song has no audio that can be played.");
        co_return;
    }
    // One second of tail after the audio ends; PlaybackStartRoutine takes the same second off
    // again to tell whether audio is left.
    songLength += 1.0;
    chart = globals->LoadChart();
    if (!chart) {
        FailLoad("The song's chart could not be read.");
        co_return;
    }
    if (globals->currentSongOptions.endEvents && chart->endEvent) {
        songLength = std::min(static_cast<double>(chart->TickToTime(chart->endEvent->tick)) + 1.0, songLength);
    }
    songOffset = GetSongStartOffset(globals->currentSongOptions, *chart, speed);
    // The clock needs its offsets and speed before VisualTime and InputTime are read below. It
    // starts at -1, a second ahead of the song.
    clock.SetTime(-1.0);
    clock.songOffset = songOffset;
    clock.audioOffset = audioOffset;
    clock.visualMinusAudioOffset = visualOffset;
    clock.speedFactor = speed;
    songTime = furthestTime = previousSongTime = clock.VisualTime();
    inputTime = clock.InputTime();
    pauseCount = 0;
    pausePosition = 0.0;
    CreatePlayers();
    // Has to follow CreatePlayers, which clears the reason and finds the bots.
    if (hasBots) globals->scoreNotSavedReason = OverlayIconKind::Bot;
    if (lyricDisplay) lyricDisplay->Setup(*this);
    // Set last, because GameplayStartRoutine is waiting for it and then uses the chart.
    loaded = true;
}

glm::vec3 GameManager::GetHudPosition() const {
    const Vector3Setting* hud = GameSettings::hudPosition;
    return GameplayLayout::HudPosition(visiblePlayerCount, SettingValue(GameSettings::highwayPlacement, 0),
                                       !hud || hud->IsPresetValue(), hud ? hud->CurrentValue() : glm::vec3(0.08f, -1.38f, 0.0f));
}

// A delay other than 0 replaces the chart's offset. Both are negated and scaled to playing speed:
// a delay of 500 ms is -0.5 at normal speed and -0.25 at double speed.
float GameManager::GetSongStartOffset(const SongIniOptions& options, const Chart& chart, float speedFactor) {
    const float offset = options.delay != 0 ? -(static_cast<float>(options.delay) / 1000.0f) : -chart.offset;
    return offset / speedFactor;
}

// Works in two passes: the first makes the players and marks the seats left out, the second sets
// the players up. The player count, which the viewports depend on, is right only after the first.
void GameManager::CreatePlayers() {
    // A seat whose controller has no player plays nothing and is left out of the player count, the
    // layout, the results and the analytics of this song.
    std::array<std::unique_ptr<BasePlayer>, PlayerSlot::SeatCount> created;
    globals->seatLeftOut = {};
    for (size_t i = 0; i < globals->playerSlots.size() && i < created.size(); ++i) {
        const auto& slot = globals->playerSlots[i];
        if (!slot || !slot->IsJoined()) continue;
        if (slot->profile) created[i] = CreatePlayerFor(slot->GetControllerType());
        if (created[i]) continue;
        globals->seatLeftOut[i] = true;
        const std::string controller =
            slot->profile ? StrikeCore::EnumName(StrikeCore::ControllerTypeNames, slot->GetControllerType()) : "none";
        StrikeCore::Log::LogWarning("Seat " + std::to_string(i + 1) + " plays no part in this song: no player exists for its controller (" +
                                    controller + ").");
    }
    visiblePlayerCount = globals->isPractice ? 1 : globals->PlayerCount();
    hasBots = false;
    instruments.clear();
    difficulties.clear();
    // Each player's set-up can only raise the reason, so it starts clear for the song.
    globals->scoreNotSavedReason = OverlayIconKind::None;
    BassAudioManager* audio = BassAudioManager::Instance();
    const bool whammyAllowed = !globals->isPractice && SpeedFactor() <= 1.0f &&
                               SettingValue(GameSettings::whammySfx, 1) != 0 && audio && audio->IsMultiStem();
    const int placement = SettingValue(GameSettings::highwayPlacement, 0);
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    int visibleIndex = 0;
    for (size_t i = 0; i < created.size(); ++i) {
        if (!created[i]) continue;
        const auto& slot = globals->playerSlots[i];
        auto player = std::move(created[i]);
        // visibleIndex counts players, not seats, so with seats 1 and 3 playing they get places 0
        // and 1 and no gap.
        player->viewport = GameplayLayout::HighwayViewport(visiblePlayerCount, visibleIndex++, placement, width, height);
        if (globals->PlayerCount() == 1 && slot->profile->HasModChartModifier()) player->viewport.x = 0.0f;
        player->Setup(*this, slot);
        // Practice builds its notes in SetPracticeRange, cut to the chosen sections.
        if (!globals->isPractice) player->BuildNoteTracks();
        const Instrument instrument = slot->profile->instrument;
        player->whammyAudioEnabled = whammyAllowed && instrument != Instrument::Drums && instrument != Instrument::ProDrums;
        // insert reports false for an instrument already taken, so only the first player on an
        // instrument can keep the whammy sound.
        if (!instruments.insert(instrument).second) player->whammyAudioEnabled = false;
        if (player->whammyAudioEnabled && audio) audio->ApplyWhammy(slot->profile->chartInstrument);
        difficulties.insert(slot->profile->difficulty);
        hasBots = hasBots || PlayerSlotChecks::IsBot(*slot);
        players[i] = std::move(player);
        if (globals->isPractice) {
            practicePlayer = players[i].get();
            break;
        }
    }
    playersCreated = true;
}

engine::Routine GameManager::SongIntroRoutine() {
    DisableLocalInput();
    // The scene is entered dark from the scene change.
    if (FadeBehaviour::Instance != nullptr) co_await FadeBehaviour::Instance->FadeIn();
    co_await engine::WaitForSeconds{0.25};
    running = true;
    EnableLocalInput();
    StrikeCore::Log::LogInfo("Song started");
    if (auto* audio = BassAudioManager::Instance()) audio->PlaySoundEffect(SoundEffectId::Beginning);
    // The handle is kept so that PauseTheSong can stop the routine while it still waits to start
    // the audio.
    playbackRoutine = StartRoutine(PlaybackStartRoutine());
}

void GameManager::StartPlayback() {
    ShowPresence();
    StartRoutine(SongIntroRoutine());
}

void GameManager::ShowPresence() const {
    if (!DiscordController::instance || !globals->currentSong) return;
    const PlayerSlot* first = nullptr;
    for (size_t seat = 0; seat < globals->playerSlots.size() && !first; ++seat) {
        if (globals->SeatPlays(seat)) first = globals->playerSlots[seat].get();
    }
    DiscordController::instance->ShowPlaying(globals->isPractice, globals->PlayerCount() > 1, *globals->currentSong, first);
}

engine::Routine GameManager::PlaybackStartRoutine() {
    // Has to come first: the wait below ends only when DriverStep moves the clock, and that does
    // nothing while paused.
    paused = false;
    // Past the audio's end only the one-second tail is left, so there is no sound to start.
    // Practice is exempt; its songLength is the end of the chosen range.
    if (!globals->isPractice && songTime >= songLength - 1.0) co_return;
    for (int seat = 0; seat < PlayerSlot::SeatCount; ++seat) {
        BasePlayer* player = Player(seat);
        if (player && player->highway.neckController) player->highway.neckController->OnPlaybackStart();
    }
    BassAudioManager* audio = BassAudioManager::Instance();
    if (!audio) co_return;
    // The place the audio was sought to is heard when the clock reaches it: the start of the song
    // when the clock passes 0. The output is started that far ahead of it (its start-up delay plus
    // a long frame), with silence until then, so the first second is in step without a correction.
    // A clock already nearer to that place (a resume, a practice restart) is put back by what is
    // missing, so that nothing at the start is skipped unheard.
    const double heardAt = std::max(0.0, audio->SeekPlace() / SpeedFactor());
    // In song seconds: audio sought to 30 at 150% is heard at 20, and with a lead of 0.3 the clock
    // must stand at 19.7 when the output starts.
    const double startAt = heardAt - AudioLead();
    if (clock.Time() > startAt) clock.SetTime(startAt);
    while (clock.Time() < startAt) co_await engine::NextFrame{};
    // The clock may have passed startAt by part of a frame, so the delay is worked out from where
    // it stands now. Dividing by the rate turns song seconds into real ones, and the floor of 0.01
    // avoids a division by zero.
    audio->PlayHeardIn(true, (heardAt - clock.Time()) / std::max(clock.Rate(), 0.01f));
}

// The start delay is real time; times the rate it becomes the song time that passes meanwhile.
double GameManager::AudioLead() const {
    const BassAudioManager* audio = BassAudioManager::Instance();
    return audio ? (audio->StartDelay() + AudioStartMargin) * std::max(clock.Rate(), 0.01f) : 0.0;
}

void GameManager::Update() {
    PauseOnFocusLoss();
    StepFrame();
}

void GameManager::PauseOnFocusLoss() {
    const bool nowFocused = engine::Application::isFocused();
    // Acts only when the focus changes, so a resumed song is not paused again on every frame
    // without focus.
    if (nowFocused == focused_) return;
    focused_ = nowFocused;
    if (!nowFocused && SettingValue(GameSettings::pauseOnFocusLost, 1) != 0) PauseIfPlaying();
}

void GameManager::PauseIfPlaying() {
    if (running && !paused) TogglePause(globals->menuOwningSlot);
}

void GameManager::StepFrame() {
    if (!running) return;
    // The clock moves before the players read it. While paused they still get their Frame, with
    // frameAdvance 0 and newTimeReached false.
    DriverStep();
    if (!playersCreated) return;
    for (auto& player : players) {
        if (player) player->Frame();
    }
}

void GameManager::DriverStep() {
    frameAdvance = 0.0f;
    newTimeReached = false;
    previousTick = currentTick;
    if (paused) {
        // Until the pause menu takes this over, the pause action of a seat resumes a song that a
        // seat, the focus loss or a going controller paused. The wait for playback at the start and
        // the rewind of a resume are pauses too, and no press ends them.
        if (!openPauseMenu && pausedByToggle && AnySeatPressedPause()) PauseActionPressed(pausingSlot);
        return;
    }
    clock.Advance();
    songTime = clock.VisualTime();
    inputTime = clock.InputTime();
    // The measure cursor follows the song; the measure countdown counts down with it.
    chart->beatGrid.AdvanceTo(static_cast<float>(songTime));
    UpdateMeasureTicks();
    frameAdvance = static_cast<float>(songTime - previousSongTime);
    previousSongTime = songTime;
    currentTick = chart->TimeToTick(static_cast<float>(songTime));
    // After a rewind songTime is behind furthestTime, so the stretch played again is not new, and
    // ConsumeTicks and the tick ratios give nothing for it.
    if (songTime > furthestTime) {
        newTimeReached = true;
        furthestTime = songTime;
    }
    if (songTime >= songLength) {
        // In practice songLength is the end of the range, so reaching it starts the range again. A
        // song waits for a running scene change, and FinishSong lets only its first call through.
        if (globals->isPractice) {
            RestartPracticeLoop();
        } else if (!FadeBehaviour::Busy()) {
            FinishSong();
        }
    }
    PlayerSlot* owner = globals->menuOwningSlot;
    if (owner && owner->inputPlayer && owner->inputPlayer->GetButtonDown(engine::InputAction::Start)) PauseActionPressed(owner);
    UpdateCurrentSection();
    if (globals->isPractice) PracticeKeys();
}

void GameManager::UpdateMeasureTicks() {
    if (songTime <= 0.0) return;
    const TimeSignature& signature = chart->TimeSignatureAt(currentTick);
    // A denominator of 0 from a damaged chart leaves the previous measure length.
    if (signature.denominator == 0) return;
    // Eight measures in ticks. At resolution 192, 4/4 gives 192 x 4 / 4 x 4 = 768 and so 6144; 6/8
    // gives 576 and 4608.
    measureTicks8 = static_cast<int>(8 * (static_cast<uint32_t>(chart->resolution) * 4 / signature.denominator *
                                          signature.numerator));
}

void GameManager::UpdateCurrentSection() {
    const int next = currentSection + 1;
    // Goes on by one section at most per frame and never back.
    if (next < static_cast<int>(chart->sections.size()) &&
        songTime > chart->TickToTime(chart->sections[static_cast<size_t>(next)].tick)) {
        currentSection = next;
    }
}

void GameManager::PracticeKeys() {
    for (const auto& slot : globals->playerSlots) {
        if (!slot || !slot->IsJoined() || !slot->inputPlayer) continue;
        engine::InputPlayer& input = *slot->inputPlayer;
        if (input.GetButtonDown(engine::InputAction::StarPower)) RestartPracticeLoop();
        // Speed can be changed here only when the song speed setting is 100; the restart above
        // works at any setting.
        if (SettingValue(GameSettings::songSpeed, 100) != 100) return;
        float step = 0.0f;
        if (input.GetButtonDown(31)) {
            // The offset is a percentage away from normal speed and moves in steps of 5 while
            // practiceSpeed moves by 0.05. From an offset of 0, one step up gives 5 and shows 105;
            // the limits are 4900 up and -90 down, which leaves 10% of normal speed.
            if (practiceSpeedOffset >= 4900.0f) return;
            step = 1.0f;
        } else if (input.GetButtonDown(32)) {
            if (practiceSpeedOffset <= -90.0f) return;
            step = -1.0f;
        }
        if (step != 0.0f) {
            practiceSpeed += 0.05f * step;
            practiceSpeedOffset += 5.0f * step;
            clock.SetRate(practiceSpeed);
            if (auto* audio = BassAudioManager::Instance()) audio->SetSpeed(practiceSpeedOffset);
            if (practiceUI) practiceUI->SetSpeed(static_cast<int>(practiceSpeedOffset + 100.0f));
        }
    }
}

float GameManager::GetTickAdvanceRatio() const {
    // Ticks go back after a seek or a practice restart; such a frame advances nothing.
    if (!newTimeReached || ticksPer30Beats == 0 || currentTick < previousTick) return 0.0f;
    // At resolution 192, 30 beats are 5760 ticks, so a frame of 96 ticks gives 1/60.
    return static_cast<float>(currentTick - previousTick) / static_cast<float>(ticksPer30Beats);
}

float GameManager::GetTickAdvanceRatioSecondary() const {
    if (!newTimeReached || measureTicks8 == 0 || currentTick < previousTick) return 0.0f;
    return static_cast<float>(currentTick - previousTick) / static_cast<float>(measureTicks8);
}

// Turns gathered sustain ticks into points and takes them out of the caller's counter. With a unit
// of 7, a count of 20 gives 2 points and keeps 6 for later; rounded up it gives 3 and keeps none.
// Without new time the counter is left as it is.
int GameManager::ConsumeTicks(int& tickCounter, bool roundUp) const {
    if (!newTimeReached) return 0;
    if (roundUp) {
        const int points = (tickCounter + sustainTickUnit - 1) / sustainTickUnit;
        tickCounter = 0;
        return points;
    }
    const int points = tickCounter / sustainTickUnit;
    tickCounter -= points * sustainTickUnit;
    return points;
}

void GameManager::EnableLocalInput() {
    for (auto& player : players) {
        if (player && player->IsLocal()) player->SetInputEnabled(true);
    }
}

void GameManager::DisableLocalInput() {
    for (auto& player : players) {
        if (player && player->IsLocal()) player->SetInputEnabled(false);
    }
}

void GameManager::SeekAudio(double position) {
    if (auto* audio = BassAudioManager::Instance()) audio->Seek(position);
}

void GameManager::PauseActionPressed(PlayerSlot* slot) {
    // One press toggles once: a resume without a rewind runs again at once, and the seats read the
    // same press later in the frame.
    const auto frame = engine::Time::frameCount();
    if (frame == pauseActionFrame) return;
    pauseActionFrame = frame;
    TogglePause(slot);
}

bool GameManager::AnySeatPressedPause() const {
    for (const auto& slot : globals->playerSlots) {
        if (slot && slot->IsJoined() && slot->inputPlayer && slot->inputPlayer->GetButtonDown(engine::InputAction::Start)) {
            return true;
        }
    }
    return false;
}

void GameManager::TogglePause(PlayerSlot* slot) {
    BassAudioManager* audio = BassAudioManager::Instance();
    // Online the song plays on for everyone else: this game's audio keeps running through the pause
    // and on resume the highway catches up with it.
    const bool online = GameManager::online.inSession();
    if (paused) {
        // Only a pause made here is resumed: not the wait for playback, nor a rewind under way.
        if (!pausedByToggle) return;
        pausedByToggle = false;
        pausingSlot = nullptr;
        if (closePauseMenu) closePauseMenu();
        if (online) {
            paused = false;
        } else {
            // Needed before the rewind, which moves by deltaTime and would stand still at a time
            // scale of 0.
            engine::Time::SetTimeScale(1.0f);
            StartRoutine(HighwayRewindRoutine());
        }
        ApplyFrameRate(globals->isPractice);
        EnableLocalInput();
        return;
    }
    if (finished) return;
    DisableLocalInput();
    ApplyFrameRate(true);
    paused = true;
    pausedByToggle = true;
    pausingSlot = slot;
    if (!online) PauseTheSong();
    // Written after PauseTheSong, which still compares songTime with the position of the pause
    // before.
    pausePosition = audio ? audio->Position() : songTime;
    if (openPauseMenu) openPauseMenu(slot);
}

void GameManager::PauseTheSong() {
    BassAudioManager* audio = BassAudioManager::Instance();
    if (audio) audio->Pause();
    engine::Time::SetTimeScale(0.0f);
    // A playback start still waiting would otherwise bring the audio in during the pause.
    if (playbackRoutine) StopRoutine(playbackRoutine);
    playbackRoutine = {};
    if (globals->scoreNotSavedReason == OverlayIconKind::None && !globals->isPractice) {
        // Only pauses that follow closely on the last one add up. The fourth in such a row marks
        // the score as not saved; a pause after a longer stretch starts again at 1.
        if (songTime - pausePosition < PauseCountWindow) {
            if (++pauseCount > 3) globals->scoreNotSavedReason = OverlayIconKind::Pause;
        } else {
            pauseCount = 1;
        }
    }
}

// Closes the pause without resuming: paused stays set, and neither the rewind nor the audio is
// started.
void GameManager::LeavePause() {
    pausedByToggle = false;
    pausingSlot = nullptr;
    if (closePauseMenu) closePauseMenu();
    engine::Time::SetTimeScale(1.0f);
    ApplyFrameRate(globals->isPractice);
    EnableLocalInput();
}

// Jumps to a song time. previousSongTime and previousTick are set along with the current values so
// that the next frame sees no leap, and furthestTime so that what follows counts as new.
void GameManager::SetPlayPosition(double time) {
    if (!chart) return;
    if (practicePlayer) practicePlayer->ResetForRestart();
    clock.SetTime(time);
    songTime = previousSongTime = time;
    inputTime = clock.InputTime();
    furthestTime = time;
    currentTick = previousTick = chart->TimeToTick(static_cast<float>(std::max(time, 0.0)));
    // The measure cursor goes back to the first measure before it advances, so a jump backwards
    // works too.
    chart->beatGrid.SetCurrentMeasureIndex(0);
    chart->beatGrid.AdvanceTo(static_cast<float>(time));
    // Audio places are in the file's own seconds, hence the factor: time 20 at 150% is 30 in the
    // audio.
    SeekAudio(std::max(time, 0.0) * SpeedFactor());
    pausePosition = std::max(time, 0.0) * SpeedFactor();
}

// An index outside the chart's sections, such as the -2 of an unpicked range, gives 0, the start
// of the song.
double GameManager::SectionTime(int section) const {
    if (!chart || section < 0 || section >= static_cast<int>(chart->sections.size())) return 0.0;
    return chart->TickToTime(chart->sections[static_cast<size_t>(section)].tick);
}

void GameManager::StartPracticeFrom(int section) {
    // Stopping the old preview first keeps two from running; as the routine begins with a
    // one-second wait, moving quickly through the sections plays none of them.
    StopPracticeAudio();
    previewRoutine = StartRoutine(SectionPreviewRoutine(section));
}

void GameManager::StopPracticeAudio() {
    if (previewRoutine) StopRoutine(previewRoutine);
    previewRoutine = {};
    if (auto* audio = BassAudioManager::Instance()) audio->Pause();
}

void GameManager::RefreshPracticeNotes() {
    if (!chart || !practicePlayer) return;
    practicePlayer->SetNoteTracks(NoteTrackBuilder::BuildPlayerTracks(practicePlayer->TrackRequest(), *chart,
                                                                      SettingValue(GameSettings::practiceSp, 0) != 0));
}

void GameManager::FollowPreviewAudio() {
    BassAudioManager* audio = BassAudioManager::Instance();
    if (!chart || !previewRoutine || !audio || !audio->IsPlaying()) return;
    // During a preview the audio leads and the clock follows it, the reverse of normal play.
    clock.SetTime(audio->Position() / SpeedFactor());
    songTime = previousSongTime = clock.VisualTime();
    inputTime = clock.InputTime();
    currentTick = previousTick = chart->TimeToTick(static_cast<float>(std::max(songTime, 0.0)));
}

engine::Routine GameManager::SectionPreviewRoutine(int section) {
    co_await engine::WaitForSecondsRealtime{1.0};
    if (!chart) co_return;
    const float speed = SpeedFactor();
    const int sections = static_cast<int>(chart->sections.size());
    // start and end are audio seconds. The last section has no successor and ends at the last
    // note.
    const double start = SectionTime(section) * speed;
    const double end = (section + 1 < sections ? SectionTime(section + 1) : chart->TickToTime(chart->LastNoteTick())) * speed;
    // A section of no length has nothing to play.
    if (end <= start) co_return;
    BassAudioManager* audio = BassAudioManager::Instance();
    for (;;) {
        inputTime = 0.0;
        if (practicePlayer) practicePlayer->ResetForRestart();
        if (!audio) co_return;
        audio->Seek(start);
        audio->PlayHeardIn(true, 0.0);
        // Back to real time: 30 seconds of audio at 150% last 20. The loop runs until the routine
        // is stopped from outside.
        co_await engine::WaitForSecondsRealtime{(end - start) / speed};
    }
}

engine::Routine GameManager::HighwayRewindRoutine() {
    const float speed = SpeedFactor();
    // Resumes without a rewind before the song's start, in practice, while an earlier rewind is
    // still being replayed, or within RewindSeconds of the start. The third case keeps repeated
    // pauses from walking further and further back.
    if (songTime < 0.0 || globals->isPractice || songTime < furthestTime || pausePosition - RewindSeconds < 0.0) {
        SeekAudio(pausePosition);
        playbackRoutine = StartRoutine(PlaybackStartRoutine());
        co_return;
    }
    pausePosition -= RewindSeconds * speed;
    // The highway runs back further by the audio's start-up time, so that it reaches the restart
    // point just as the restart point is heard.
    const double lead = AudioLead();
    // pausePosition went back in audio seconds, times speed; songTime goes back in song seconds,
    // so there is no factor here.
    const double target = songTime - RewindSeconds - lead;
    SeekAudio(pausePosition);
    if (auto* audio = BassAudioManager::Instance()) audio->PlaySoundEffect(SoundEffectId::HighwayRewind);
    while (songTime > target) {
        co_await engine::NextFrame{};
        // The highway runs back two song seconds for each real one. paused is still set, so
        // DriverStep does not touch songTime meanwhile.
        const double back = 2.0 * engine::Time::deltaTime();
        songTime -= back;
        inputTime -= back;
    }
    songTime = target;
    previousSongTime = target;
    clock.SetTime(pausePosition / speed - lead);
    inputTime = clock.InputTime();
    co_await PlaybackStartRoutine();
}

void GameManager::SetPracticeRange(int startSection, int sectionCount, bool newPractice) {
    // A chosen range ends the section menu's preview.
    if (previewRoutine) StopRoutine(previewRoutine);
    previewRoutine = {};
    practiceSectionCount = sectionCount;
    practiceStartSection = startSection;
    // The end section is included: start 2 and count 1 cover sections 2 and 3, and the end is one
    // tick before section 4.
    practiceEndSection = startSection + sectionCount;
    const int sections = static_cast<int>(chart->sections.size());
    // The range starts at -2 before the practice menu picks one, and a chart may have no sections:
    // such a start is the beginning of the song.
    uint32_t startTick = practiceStartTickOverride;
    if (startTick == 0 && startSection >= 0 && startSection < sections) {
        startTick = chart->sections[static_cast<size_t>(startSection)].tick;
    }
    uint32_t endTick = practiceEndTickOverride;
    if (endTick == 0) {
        if (practiceEndSection >= sections - 1 || practiceEndSection < 0) {
            endTick = chart->LastNoteTick();
        } else {
            endTick = chart->sections[static_cast<size_t>(practiceEndSection + 1)].tick - 1;
        }
    }
    practiceStartTime = chart->TickToTime(startTick) - songOffset;
    float leadIn = static_cast<float>(SettingValue(GameSettings::practiceDelay, 0)) / 1000.0f;
    // A set delay of 2 seconds at half practice speed becomes 1 song second, which again lasts 2
    // real ones.
    if (SettingValue(GameSettings::songSpeed, 100) == 100) leadIn *= practiceSpeed;
    const double start = std::max(practiceStartTime - leadIn, -5.0);
    furthestTime = start;
    clock.SetTime(start);
    // Reused as the loop's end; DriverStep restarts the range when songTime gets there.
    songLength = chart->TickToTime(endTick) + 1.0;
    int chordCount = 0;
    float rangeLength = 0.0f;
    if (practicePlayer) {
        // Built anew from the chart on each call, because the list the player holds may already be
        // cut to the last range.
        PlayerNoteTracks tracks = NoteTrackBuilder::BuildPlayerTracks(practicePlayer->TrackRequest(), *chart,
                                                                      SettingValue(GameSettings::practiceSp, 0) != 0);
        tracks.notes = NoteTrackBuilder::NotesInTickRange(tracks.notes, startTick, endTick);
        practicePlayer->SetNoteTracks(std::move(tracks));
        // The beat lines end after the range's last note.
        if (practicePlayer->highway.beatRenderer) practicePlayer->highway.beatRenderer->Reset();
        const NoteList& notes = practicePlayer->Notes();
        // A chord counts once, by its note that has no predecessor in the chord.
        for (const auto& note : notes) chordCount += note->previousInChord ? 0 : 1;
        if (chordCount > 0) rangeLength = notes.back()->time - notes.front()->time;
    }
    if (practiceUI) {
        if (newPractice) {
            std::vector<std::string> names;
            std::vector<float> times;
            for (int i = startSection; i >= 0 && i <= practiceEndSection && i < sections; ++i) {
                names.push_back(chart->sections[static_cast<size_t>(i)].title);
                times.push_back(chart->TickToTime(chart->sections[static_cast<size_t>(i)].tick));
            }
            practiceUI->StartPractice(std::move(names), std::move(times), chordCount, rangeLength);
        } else {
            practiceUI->OnLoopRestart(chordCount, rangeLength);
        }
        practiceUI->ResetStats();
    }
    SeekAudio(start * SpeedFactor());
    playbackRoutine = StartRoutine(PlaybackStartRoutine());
    practiceStartTick = startTick;
    practiceEndTick = endTick;
}

void GameManager::RestartPracticeLoop() {
    // A restart before the first note sends no record. It goes out ahead of the resets, while the
    // run's state still stands.
    if (practicePlayer && !practicePlayer->Notes().empty() && songTime > practicePlayer->Notes().front()->time) {
        GameplayAnalytics::SendPracticeRecord(*this, "PracticeReset", false);
    }
    furthestTime = songTime = inputTime = 0.0;
    if (practicePlayer) practicePlayer->ResetForRestart();
    SetPracticeRange(practiceStartSection, practiceSectionCount, false);
}

void GameManager::CollectResults() {
    SongResults::CollectEndOfSongStats(*chart, players);
    // Winners and stars are decided before a record is sent, so that its stars are this song's and
    // not those the results still hold from the song before.
    SongResults::DecideWinner(*globals, globals->currentSong ? globals->currentSong->Name_StrippedTags() : std::string());
}

void GameManager::FinishSong() {
    if (finished || !chart) return;
    // DriverStep can call this again on later frames past the end, so the flag keeps results and
    // record to one each.
    finished = true;
    CollectResults();
    GameplayAnalytics::SendSongRecord(*this, "SongFinished", false);
    // Online the results come when the session moves every game on.
    if (!online.inSession()) ShowResults();
}

void GameManager::ReportSongQuit(bool restart) {
    if (globals->isPractice) {
        GameplayAnalytics::SendPracticeRecord(*this, "PracticeQuit", restart);
        return;
    }
    // A song left before its chart was loaded has no results to collect, but its record is still
    // sent.
    if (chart) CollectResults();
    GameplayAnalytics::SendSongRecord(*this, "SongQuit", restart);
}

void GameManager::ShowResults() {
    if (auto* audio = BassAudioManager::Instance()) audio->Unload();
    ApplyFrameRate(true);
    FadeBehaviour::ChangeScene("EndOfSong");
}

void GameManager::OnDestroy() {
    // The listener holds this object's pointer and must not outlive it.
    if (preDisconnectListener_ != 0) engine::Input::RemoveControllerPreDisconnectListener(preDisconnectListener_);
    // Leaving from a pause would otherwise carry the stopped time scale into the next scene.
    if (engine::Time::timeScale() == 0.0f) engine::Time::SetTimeScale(1.0f);
    // However the scene ends (results, the pause menu, quitting the game), the song is no longer
    // playing for the streamers and what changed during it is saved.
    GameplaySession* session = GameplaySession::Current();
    if (!session) return;
    if (session->writeCurrentSongFile) session->writeCurrentSongFile(true);
    if (session->saveSettings) session->saveSettings();
}

}  // namespace zanvel
