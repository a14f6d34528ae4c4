// CPU time of one gameplay frame: the scene driver, four Expert bot guitarists and their four
// highways drawn into a 1280x720 headless window (GL submit included) during the densest second of
// a real chart, 60 frames per second on the null audio output. The whole engine frame is timed
// (thread CPU time) and reported also as a share of the 4.17 ms frame of 240 Hz ("budget_share").
// The yardstick is an engine frame of the same window whose one camera only clears it. With
// necks:0 the necks, fret buttons and meters are switched off, leaving the highways alone.
// BM_GameplayFrame_Rasterless is the frame with necks with its GL calls recorded, not executed;
// BM_GameplayFrameFill the frame with necks drawn to its end, on the time of every thread.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <vector>

#include <sndfile.h>

#include "StrikeCore/Settings.h"
#include "bench/GLRecorder.h"
#include "bench/NoShaderCache.h"
#include "charts/NoteTrackBuilder.h"
#include "engine/GameObject.h"
#include "highway/ComboColor.h"
#include "highway/HealthContainer.h"
#include "highway/LyricDisplay.h"
#include "highway/NeckController.h"
#include "highway/SPBar.h"
#include "engine/Paths.h"
#include "engine/TestDriver.h"
#include "gameplay/BassAudioManager.h"
#include "gameplay/GameManager.h"
#include "gameplay/GameplayHighways.h"
#include "gameplay/GameplayScenes.h"
#include "input/Input.h"
#include "render/Camera.h"
#include "render/GL.h"
#include "render/Graphics.h"
#include "shell/GameSettings.h"
#include "shell/GameUtils.h"
#include "shell/Localizer.h"

namespace {

const std::filesystem::path kSong =
    std::filesystem::path(ZANVEL_TESTDATA_DIR) / "real-songs/claualarcon94-herald-of-darkness";
constexpr double kFrame = 1.0 / 60.0;
constexpr double kBudget240Hz = 1.0 / 240.0;

// CPU time of this thread, or with `everyThread` of the whole process.
double CpuSeconds(bool everyThread = false) {
    timespec now{};
    clock_gettime(everyThread ? CLOCK_PROCESS_CPUTIME_ID : CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        auto dir = std::filesystem::temp_directory_path() / "zanvel-bench-gameplay";
        std::filesystem::create_directories(dir / "data");
        ::setenv("ZANVEL_DATA_DIR", (dir / "data").c_str(), 1);
        ::setenv("ZANVEL_PERSISTENT_DIR", (dir / "data").c_str(), 1);
        engine::Paths::OverrideAssetsFolder(ZANVEL_SOURCE_DIR "/assets");
        zanvel::Localizer::Instance().SetEngine(nullptr);
        StrikeCore::Settings::AddInitHook(&zanvel::GameSettings::RegisterAll);
        StrikeCore::Settings::InitSettings();
        return dir;
    }();
    return folder;
}

// The start of the second with the most Expert guitar notes, and a silent stem that outlasts the chart.
double DensestSecond() {
    static const double start = [] {
        auto chart = zanvel::Chart::ChartFromFolder(kSong, false);
        auto tracks = zanvel::NoteTrackBuilder::BuildPlayerTracks({}, *chart, true);
        double best = 0.0;
        size_t bestCount = 0;
        for (size_t first = 0, last = 0; first < tracks.notes.size(); ++first) {
            while (last < tracks.notes.size() && tracks.notes[last]->time < tracks.notes[first]->time + 1.0f) ++last;
            if (last - first > bestCount) {
                bestCount = last - first;
                best = tracks.notes[first]->time;
            }
        }
        const double seconds = chart->TickToTime(chart->LastNoteTick()) + 2.0;
        SF_INFO info{};
        info.samplerate = 8000;
        info.channels = 1;
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        SNDFILE* out = sf_open((Folder() / "song.wav").c_str(), SFM_WRITE, &info);
        std::vector<float> silence(static_cast<size_t>(seconds * 8000), 0.0f);
        sf_writef_float(out, silence.data(), static_cast<sf_count_t>(silence.size()));
        sf_close(out);
        return best;
    }();
    return start;
}

struct Scene {
    std::unique_ptr<engine::TestDriver> driver;
    zanvel::GameplaySession session;
    zanvel::GameManager* manager = nullptr;
    int players;

    explicit Scene(double from, int players = 4) : players(players) {
        driver = std::make_unique<engine::TestDriver>(
            engine::TestDriverOptions{.window = true, .width = 1280, .height = 720, .frameDelta = kFrame});
        session.loadChart = [] { return zanvel::Chart::ChartFromFolder(kSong, false); };
        session.audioFiles = [] { return zanvel::SongAudioFiles{Folder(), false, {}, -1, {}}; };
        session.readSongOptions = [](zanvel::SongIniOptions&) {};
        for (int seat = 0; seat < players; ++seat) {
            auto& slot = session.playerSlots[static_cast<size_t>(seat)];
            slot->profile = std::make_shared<zanvel::PlayerProfile>(-1, "");
            slot->profile->isBot.SetCurrentValue(1);
            slot->inputPlayer = &engine::Input::GetPlayer(seat);
        }
        zanvel::GameplaySession::SetCurrent(&session);
        zanvel::GameplayScenes::BuildGameplayScene();
        manager = zanvel::GameManager::Find();
        // Plays only until the song runs, then jumps to the second: playing up to it would draw
        // every frame before it.
        driver->StepUntil([this] { return manager->running && manager->songTime >= 0.0; }, 100000);
        Rewind(from);
        driver->Step();
    }
    // Back to the start of the second with fresh notes (played notes keep their judgement). The
    // players' reset starts the lyrics over; they pick up at the second as a practice restart's do,
    // rather than catching up a phrase a frame from the song's start in the timed frames.
    void Rewind(double from) {
        if (manager->lyricDisplay) manager->lyricDisplay->practiceMode = true;
        for (int seat = 0; seat < players; ++seat) {
            zanvel::BasePlayer& player = *manager->Player(seat);
            player.BuildNoteTracks();
            player.ResetForRestart();
            const auto& notes = player.Notes();
            while (player.nextNoteIndex < static_cast<int>(notes.size()) &&
                   notes[static_cast<size_t>(player.nextNoteIndex)]->time < from) {
                ++player.nextNoteIndex;
            }
        }
        if (auto* audio = zanvel::BassAudioManager::Instance()) audio->Seek(from);
        manager->clock.SetTime(from - manager->songOffset);
        manager->songTime = manager->previousSongTime = manager->furthestTime = from;
    }
    void HideNecksAndMeters() {
        const auto* highways = driver->Find(zanvel::GameplayHighways::ObjectName)->GetComponent<zanvel::GameplayHighways>();
        for (const auto& highway : highways->highways()) {
            for (engine::Component* part : std::initializer_list<engine::Component*>{
                     highway.neck, highway.combo, highway.starPowerMeter, highway.health}) {
                part->gameObject()->SetActive(false);
            }
        }
    }
    ~Scene() {
        driver.reset();
        zanvel::GameplaySession::SetCurrent(nullptr);
    }
};

// The share of a 240 Hz frame, and the cameras' draw calls and drawn items of the last frame.
void ReportBudgetShare(benchmark::State& state, double total) {
    if (state.iterations() > 0) {
        state.counters["budget_share"] = total / static_cast<double>(state.iterations()) / kBudget240Hz;
    }
    state.counters["draw_calls"] = engine::Graphics::lastFrame().drawCalls;
    state.counters["items"] = engine::Graphics::lastFrame().items;
}

// One engine frame; with `drawn`, until the rasteriser has finished it, on every thread's time.
double TimedStep(engine::TestDriver& driver, bool drawn) {
    const double before = CpuSeconds(drawn);
    driver.Step();
    if (drawn) glFinish();
    return CpuSeconds(drawn) - before;
}

// Steps the scene's densest second over and over, timing each frame, and reports the share.
void PlayDensestSecond(benchmark::State& state, Scene& scene, double start, bool drawn = false) {
    double total = 0;
    for (auto _ : state) {
        if (scene.manager->songTime >= start + 1.0) scene.Rewind(start);
        const double spent = TimedStep(*scene.driver, drawn);
        total += spent;
        state.SetIterationTime(spent);
    }
    ReportBudgetShare(state, total);
}

void BM_GameplayFrame(benchmark::State& state) {
    Folder();
    const double start = DensestSecond();
    auto scene = std::make_unique<Scene>(start);
    if (state.range(0) == 0) scene->HideNecksAndMeters();
    PlayDensestSecond(state, *scene, start);
}
BENCHMARK(BM_GameplayFrame)->ArgName("necks")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same frame, necks on, with every GL call of the frame recorded but not executed: what the
// game itself costs, apart from the driver and the software rasteriser.
void BM_GameplayFrame_Rasterless(benchmark::State& state) {
    Folder();
    const double start = DensestSecond();
    auto scene = std::make_unique<Scene>(start);
    const benchsupport::GLRecorder recorder;
    const std::uint64_t callsBefore = benchsupport::GLRecorder::calls();
    PlayDensestSecond(state, *scene, start);
    if (state.iterations() > 0) {
        state.counters["gl_calls"] = static_cast<double>(benchsupport::GLRecorder::calls() - callsBefore) /
                                     static_cast<double>(state.iterations());
    }
}
BENCHMARK(BM_GameplayFrame_Rasterless)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The yardstick: an engine frame of the same window whose one camera only clears it; the _Fill one
// timed as BM_GameplayFrameFill is. A window that keeps its pixels is drawn again only where a frame
// changes, so the camera's colour changes a hair every frame and the whole window is cleared each time.
void RunBareFrames(benchmark::State& state, bool drawn) {
    Folder();
    engine::TestDriver driver(engine::TestDriverOptions{.window = true, .width = 1280, .height = 720, .frameDelta = kFrame});
    auto* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    const float blue = camera->backgroundColor.b;
    int frame = 0;
    double total = 0;
    for (auto _ : state) {
        camera->backgroundColor.b = ++frame % 2 == 0 ? blue : blue + 0.001f;
        const double spent = TimedStep(driver, drawn);
        total += spent;
        state.SetIterationTime(spent);
    }
    ReportBudgetShare(state, total);
}

void BM_GameplayFrame_Baseline(benchmark::State& state) { RunBareFrames(state, false); }
BENCHMARK(BM_GameplayFrame_Baseline)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_GameplayFrameFill_Baseline(benchmark::State& state) { RunBareFrames(state, true); }
BENCHMARK(BM_GameplayFrameFill_Baseline)->UseManualTime()->Unit(benchmark::kMicrosecond);

// What a drawn frame costs the machine: the frame with necks, one or four players, timed until the
// software rasteriser has finished it, on the CPU time of all the process's threads (its workers
// shade the pixels). The game's own frame is BM_GameplayFrame; the rest is fill.
void BM_GameplayFrameFill(benchmark::State& state) {
    Folder();
    const double start = DensestSecond();
    auto scene = std::make_unique<Scene>(start, static_cast<int>(state.range(0)));
    PlayDensestSecond(state, *scene, start, true);
}
BENCHMARK(BM_GameplayFrameFill)->ArgName("players")->Arg(1)->Arg(4)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
