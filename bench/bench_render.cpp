// CPU time of one rendered frame with four split-screen highways of 200 sprites each.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/TestDriver.h"
#include "engine/Transform.h"
#include "render/Camera.h"
#include "render/Graphics.h"
#include "render/SpriteRenderer.h"
#include "render/Texture.h"

namespace {

constexpr int kPlayers = 4;
constexpr int kSpritesPerPlayer = 200;

void BM_SpriteFrame(benchmark::State& state) {
    engine::TestDriver driver(engine::TestDriverOptions{.window = true, .width = 1280, .height = 720});
    engine::Image atlasImage(64, 64, {255, 255, 255, 255});
    engine::Texture atlas(atlasImage);
    std::vector<engine::Transform*> notes;
    for (int player = 0; player < kPlayers; ++player) {
        engine::GameObject* eye = engine::GameObject::Create("Camera");
        eye->transform()->SetLocalPosition({0, 4, -6});
        eye->transform()->SetLocalEulerAngles({20, 0, 0});
        auto* camera = eye->AddComponent<engine::Camera>();
        camera->rect = {0.25f * static_cast<float>(player), 0, 0.25f, 1};
        camera->cullingMask = 1u << (player + 1);
        camera->clearFlags = player == 0 ? engine::CameraClearFlags::SolidColor : engine::CameraClearFlags::Depth;
        for (int i = 0; i < kSpritesPerPlayer; ++i) {
            engine::GameObject* note = engine::GameObject::Create("Note");
            note->SetLayer(player + 1);
            auto* renderer = note->AddComponent<engine::SpriteRenderer>();
            // Five lanes of gems from one atlas, as the highway draws them.
            const float lane = static_cast<float>(i % 5);
            renderer->sprite = engine::Sprite::Create(&atlas, {lane * 12, 0, 12, 12}, {0.5f, 0.5f}, 12);
            renderer->sortingOrder = i % 3;
            note->transform()->SetLocalPosition({lane - 2, 0, static_cast<float>(i) * 0.1f});
            note->transform()->SetLocalEulerAngles({90, 0, 0});
            notes.push_back(note->transform());
        }
    }
    float scroll = 0;
    for (auto _ : state) {
        scroll += 0.01f;
        for (std::size_t i = 0; i < notes.size(); ++i) {
            glm::vec3 p = notes[i]->localPosition();
            p.z = static_cast<float>(i % kSpritesPerPlayer) * 0.1f - scroll;
            notes[i]->SetLocalPosition(p);
        }
        driver.Step();
    }
    state.counters["sprites"] = engine::Graphics::lastFrame().items;
    state.counters["drawCalls"] = engine::Graphics::lastFrame().drawCalls;
}
BENCHMARK(BM_SpriteFrame)->Unit(benchmark::kMillisecond);

}  // namespace
