// CPU time of one rendered frame of a 15-row list menu whose rows are marquees, against the same frame
// (camera, canvas, backdrop) with no menu.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/TestDriver.h"
#include "menus/BaseMenu.h"
#include "menus/Marquees.h"
#include "menus/MenuSkin.h"
#include "render/Camera.h"
#include "ui/Canvas.h"
#include "ui/Text.h"

namespace {

constexpr int kRows = 15;

engine::ui::Canvas* Scene() {
    engine::GameObject* eye = engine::GameObject::Create("Main Camera");
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->backgroundColor = {0.10f, 0.12f, 0.18f, 1};
    return zanvel::CreateMenuCanvas("Menu Canvas", camera);
}

void BM_MenuFrame_Baseline(benchmark::State& state) {
    engine::TestDriver driver(engine::TestDriverOptions{.window = true, .width = 1920, .height = 1080});
    Scene();
    driver.Step();
    for (auto _ : state) driver.Step();
}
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
    for (auto _ : state) {
        // Every fourth frame the list moves on a row and the marquees take their new texts.
        if (++frame % 4 == 0) {
            menu->MoveDown();
            menu->OnDownReleased();
            menu->Redraw();
            for (zanvel::ScrollingText* marquee : marquees) marquee->SetText(marquee->label()->text, true);
        }
        driver.Step();
    }
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMillisecond);

}  // namespace
