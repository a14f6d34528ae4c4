// CPU time of one rendered frame of a 15-row list menu whose rows are marquees, and of song select
// scrolling a 50,000-song library, against the same frame (camera, canvas, backdrop) with no menu.
// Beside the main thread's CPU time, the counter process_cpu_ms gives the CPU time of every thread a
// frame (the software rasteriser's threads too): on a busy machine the wall time mostly measures how
// long those threads wait for a core.
#include <benchmark/benchmark.h>

#include <ctime>
#include <string>

#include "bench/NoShaderCache.h"
#include "engine/GameObject.h"
#include "engine/TestDriver.h"
#include "menus/BaseMenu.h"
#include "menus/Marquees.h"
#include "menus/MenuSkin.h"
#include "menus/SongSelect.h"
#include "menus/SongSelectHost.h"
#include "menus/SongSelectScreen.h"
#include "Song/SongLibrary.h"
#include "tests/Song/SongLibraryTestSongs.h"
#include "render/Camera.h"
#include "ui/Canvas.h"
#include "ui/Text.h"

namespace {

constexpr int kRows = 15;

double ProcessCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Runs one frame per iteration and records the whole process's CPU time per frame.
template <class Frame>
void MeasureFrames(benchmark::State& state, Frame&& frame) {
    const double start = ProcessCpuMilliseconds();
    for (auto _ : state) frame();
    state.counters["process_cpu_ms"] =
        benchmark::Counter(ProcessCpuMilliseconds() - start, benchmark::Counter::kAvgIterations);
}

engine::ui::Canvas* Scene(engine::Camera** cameraOut = nullptr) {
    engine::GameObject* eye = engine::GameObject::Create("Main Camera");
    auto* camera = eye->AddComponent<engine::Camera>();
    if (cameraOut) *cameraOut = camera;
    camera->orthographic = true;
    camera->backgroundColor = {0.10f, 0.12f, 0.18f, 1};
    return zanvel::CreateMenuCanvas("Menu Canvas", camera);
}

// The bare frame both menus are measured against: the camera and an empty canvas at 1920x1080, the
// whole window cleared once. A window that keeps its pixels is drawn again only where a frame
// changes, so the camera's colour changes a hair every frame, as the picture of a bare frame would.
void BareFrame(benchmark::State& state) {
    engine::TestDriver driver(engine::TestDriverOptions{.window = true, .width = 1920, .height = 1080});
    engine::Camera* camera = nullptr;
    Scene(&camera);
    driver.Step();
    int frame = 0;
    MeasureFrames(state, [&] {
        camera->backgroundColor.b = ++frame % 2 == 0 ? 0.18f : 0.181f;
        driver.Step();
    });
}

void BM_MenuFrame_Baseline(benchmark::State& state) { BareFrame(state); }
BENCHMARK(BM_MenuFrame_Baseline)->Unit(benchmark::kMillisecond);

void BM_MenuFrame(benchmark::State& state) {
    engine::TestDriver driver(engine::TestDriverOptions{.window = true, .width = 1920, .height = 1080});
    engine::ui::Canvas* canvas = Scene();
    zanvel::ListMenuStyle style;
    style.rowHeight = 44;
    style.fontSize = 26;
    const zanvel::ListMenuView view = zanvel::BuildListMenu(canvas->transform(), "List", "SONGS", kRows, style);
    auto* menu = view.root->AddComponent<zanvel::BaseMenu>();
    view.ConnectTo(*menu);
    menu->enableSelectionWithoutProfiles = true;
    menu->allowWrapping = true;
    menu->startScrollingBottom = kRows - 3;
    for (int i = 0; i < 60; ++i) {
        menu->menuStrings.push_back("Song " + std::to_string(i) + " - an artist with a name far too long for its row");
    }
    std::vector<zanvel::ScrollingText*> marquees;
    for (engine::ui::Text* row : view.rows) {
        auto* marquee = row->gameObject()->AddComponent<zanvel::ScrollingText>();
        marquee->waitTime = 0.2f;
        marquees.push_back(marquee);
    }
    driver.Step();
    int frame = 0;
    MeasureFrames(state, [&] {
        // Every fourth frame the list moves on a row and the marquees take their new texts.
        if (++frame % 4 == 0) {
            menu->MoveDown();
            menu->OnDownReleased();
            menu->Redraw();
            for (zanvel::ScrollingText* marquee : marquees) marquee->SetText(marquee->label()->text, true);
        }
        driver.Step();
    });
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMillisecond);

// Preview audio stays silent: the frame measured is the list's.
class SilentHost : public zanvel::SongSelectHost {
public:
    void PreviewFadeOut() override {}
    void PreviewFadeOutAndStop() override {}
    void LoadPreview(const std::shared_ptr<zanvel::SongEntry>&) override {}
    double PreviewPosition() const override { return 0; }
    double PreviewLength() const override { return 0; }
};

void BM_SongSelectScroll(benchmark::State& state) {
    engine::TestDriver driver(engine::TestDriverOptions{.window = true, .width = 1920, .height = 1080});
    zanvel::SongSelectHost::Install(std::make_shared<SilentHost>());
    zanvel::SongLibrary::Clear();
    testsongs::Generate(50000);
    zanvel::SongLibrary::Sort("Artist", true);
    engine::ui::Canvas* canvas = Scene();
    zanvel::SongSelect* screen = zanvel::BuildSongSelect(canvas->transform());
    screen->enableSelectionWithoutProfiles = true;
    screen->gameObject()->SetActive(true);
    driver.Step(2);
    MeasureFrames(state, [&] {
        // One row down every frame, as a held strum repeats; back to the top at the end.
        if (screen->SelectedIndex() + 1 >= zanvel::SongLibrary::RowCount()) screen->SetSelection(0, true);
        screen->MoveDown();
        screen->OnDownReleased();
        screen->Redraw();
        driver.Step();
    });
    zanvel::SongLibrary::Clear();
    zanvel::SongSelectHost::Install(nullptr);
}
BENCHMARK(BM_SongSelectScroll)->Unit(benchmark::kMillisecond);

void BM_SongSelectScroll_Baseline(benchmark::State& state) { BareFrame(state); }
BENCHMARK(BM_SongSelectScroll_Baseline)->Unit(benchmark::kMillisecond);

}  // namespace
