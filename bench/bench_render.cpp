// CPU time of one rendered frame with four split-screen highways of 200 sprites each, beside its
// yardstick: the same quads from one prebuilt vertex buffer in one draw call on the same context,
// so the ratio is the sprite renderer's own cost.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "bench/NoShaderCache.h"
#include "engine/GameObject.h"
#include "engine/TestDriver.h"
#include "engine/Transform.h"
#include "render/Camera.h"
#include "render/GL.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/RenderSettings.h"
#include "render/Graphics.h"
#include "render/SpriteRenderer.h"
#include "render/Texture.h"

namespace {

constexpr int kPlayers = 4;
// The scroll loop relies on each player owning one unbroken run of this many entries in `notes`.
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
        // The mask bit matches the layer given to this player's notes below: player 2 uses layer 3
        // and mask 1 << 3 = 8. Without the match a camera would draw none of its notes, or those
        // of other players as well.
        camera->cullingMask = 1u << (player + 1);
        // The first camera clears the colour, the other three only depth, so they add to the
        // picture already begun.
        camera->clearFlags = player == 0 ? engine::CameraClearFlags::SolidColor : engine::CameraClearFlags::Depth;
        for (int i = 0; i < kSpritesPerPlayer; ++i) {
            engine::GameObject* note = engine::GameObject::Create("Note");
            note->SetLayer(player + 1);
            auto* renderer = note->AddComponent<engine::SpriteRenderer>();
            // Five lanes of gems from one atlas, as the highway draws them.
            const float lane = static_cast<float>(i % 5);
            // The lane picks a 12-pixel column of the 64-pixel atlas: lane 4 starts at 48 and ends
            // at 60, still inside the image.
            renderer->sprite = engine::Sprite::Create(&atlas, {lane * 12, 0, 12, 12}, {0.5f, 0.5f}, 12);
            // Orders repeat 0, 1, 2 through the notes, so creation order is not sorting order:
            // notes 0, 3 and 6 share order 0, with others created between them.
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
            // Computed from the index rather than from the old z, so rounding does not build up.
            // Entry 450 is player 2's note 50: at scroll 0.01 its z is 5.0 - 0.01 = 4.99. Moving
            // all 800 transforms is part of the timed work.
            p.z = static_cast<float>(i % kSpritesPerPlayer) * 0.1f - scroll;
            notes[i]->SetLocalPosition(p);
        }
        driver.Step();
    }
    // Both counters describe the last frame alone, not a sum over the iterations.
    state.counters["sprites"] = engine::Graphics::lastFrame().items;
    state.counters["drawCalls"] = engine::Graphics::lastFrame().drawCalls;
}
BENCHMARK(BM_SpriteFrame)->Unit(benchmark::kMillisecond);

void BM_SpriteFrame_Baseline(benchmark::State& state) {
    // Created before any GL call below, since those calls need the context that comes with its
    // window.
    engine::TestDriver driver(engine::TestDriverOptions{.window = true, .width = 1280, .height = 720});
    engine::Image atlasImage(64, 64, {255, 255, 255, 255});
    engine::Texture atlas(atlasImage);
    // The same 800 gems, flat on the highway plane, in one vertex buffer made once.
    std::vector<engine::Vertex> vertices;
    std::vector<std::uint32_t> indices;
    for (int player = 0; player < kPlayers; ++player) {
        for (int i = 0; i < kSpritesPerPlayer; ++i) {
            const float lane = static_cast<float>(i % 5);
            // One view replaces the four cameras, so the highways stand side by side, 20 units
            // apart: lane 0 of player 1 lies at x = 0 - 2 + 20 = 18.
            const float x = lane - 2 + 20.0f * static_cast<float>(player), z = static_cast<float>(i) * 0.1f;
            const float u0 = lane * 12 / 64.0f, u1 = (lane + 1) * 12 / 64.0f, v1 = 12 / 64.0f;
            // Taken before the four corners are added, so it is the index of the first one. The
            // second gem has base 4 and its two triangles become 4, 5, 6 and 4, 6, 7.
            const auto base = static_cast<std::uint32_t>(vertices.size());
            vertices.push_back({{x - 0.06f, 0, z - 0.06f}, {u0, 0}, engine::Color(1)});
            vertices.push_back({{x + 0.06f, 0, z - 0.06f}, {u1, 0}, engine::Color(1)});
            vertices.push_back({{x + 0.06f, 0, z + 0.06f}, {u1, v1}, engine::Color(1)});
            vertices.push_back({{x - 0.06f, 0, z + 0.06f}, {u0, v1}, engine::Color(1)});
            for (const std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + k);
        }
    }
    GLuint vao = 0, vbo = 0, ibo = 0;
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(engine::Vertex)), vertices.data(), GL_STATIC_DRAW);
    engine::DescribeVertexLayout();
    // The vertex array records this binding, so it must happen while `vao` is bound; the draw call
    // then finds its indices by binding `vao` alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
    const glm::mat4 view = glm::lookAt(glm::vec3(0, 4, -6), glm::vec3(0, 0, 4), glm::vec3(0, 1, 0));
    const glm::mat4 mvp = glm::perspective(glm::radians(60.0f), 1280.0f / 720.0f, 0.3f, 1000.0f) * view;
    engine::Material* material = engine::RenderSettings::defaultSpriteMaterial();
    float scroll = 0;
    for (auto _ : state) {
        scroll += 0.01f;
        // Viewport, clear colour and blending are set on each pass, so the draw does not depend on
        // the state the previous engine frame left behind.
        glViewport(0, 0, 1280, 720);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Scrolling changes only the matrix; the 3,200 vertices stay as uploaded, whereas the
        // sprite benchmark moves every note.
        material->Apply(glm::translate(mvp, glm::vec3(0, 0, -scroll)), &atlas);
        glBindVertexArray(vao);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
        glBindVertexArray(0);
        driver.Step();  // the same engine frame and present, with nothing of its own to draw
    }
    // The GL objects go while `driver` is still alive, as deleting them needs a current context.
    glDeleteBuffers(1, &ibo);
    glDeleteBuffers(1, &vbo);
    glDeleteVertexArrays(1, &vao);
    state.counters["sprites"] = static_cast<double>(vertices.size() / 4);
    state.counters["drawCalls"] = 1;
}
BENCHMARK(BM_SpriteFrame_Baseline)->Unit(benchmark::kMillisecond);

}  // namespace
