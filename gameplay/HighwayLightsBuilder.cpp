/*
 * Builds the flat sprites, rails and lights of a highway as child objects and hands back the
 * component or object that the caller goes on to drive. Sprites go through FlatSprite, which lays
 * them down, while the light lines are meshes that share one strip and one material. The
 * star-power lights are wired into a StarPowerController, start transparent and are switched off
 * as a group once they are complete.
 */
#include "gameplay/HighwayLightsBuilder.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "highway/AnimatorColorBehavior.h"
#include "highway/HighwaySprites.h"
#include "highway/HighwayTuning.h"
#include "highway/NoteColorPalette.h"
#include "highway/SpNeckRenderer.h"
#include "highway/StarPowerController.h"
#include "highway/TrackSidebarColoring.h"
#include "highway/VertexColors.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/MeshRenderer.h"
#include "render/Shader.h"
#include "render/SpriteRenderer.h"
#include "shell/SpriteAtlas.h"

namespace zanvel::HighwayLightsBuilder {
namespace {

namespace tuning = HighwayTuning;

const SpriteAtlas& Atlas() { return SpriteAtlas::Shared(HighwaySprites::Atlas); }

engine::SpriteRenderer* FlatLayer(engine::GameObject* parent, const char* name, const char* sprite, glm::vec3 position,
                                  glm::vec3 scale, int order) {
    return FlatSprite(parent, name, Atlas().Get(sprite), position, scale, order)->GetComponent<engine::SpriteRenderer>();
}

// A sprite at the strike line whose colour a behaviour animates.
AnimatorColorBehavior* StrikeLineLight(engine::GameObject* parent, const char* name, float scale, int order) {
    // Only the width takes the scale. The alpha starts at 0, so the light stays invisible until
    // its behaviour changes the colour.
    engine::SpriteRenderer* renderer =
        FlatLayer(parent, name, "spGlow", {0, tuning::spLightHeight, tuning::strikeLinePosition}, {scale, 1, 1}, order);
    renderer->color.a = 0;
    return renderer->gameObject()->AddComponent<AnimatorColorBehavior>();
}

// The depth of a row of the light line's strip. The far fifth of the rows, which its vertex colours
// fade, covers the far two fifths of its length, so the fade is long enough to see down the highway.
float RailEdgeRowDepth(int row) {
    // If there were 20 rows, 4 would fade and row 15 would be the last full one: row 15 lies at
    // 0.6 of the length and row 19 at the full length. The division is a whole-number one, so at
    // least five rows are needed for the strip to reach its far end.
    constexpr int fadingRows = tuning::railEdgeRows / 5;
    constexpr int lastFullRow = tuning::railEdgeRows - 1 - fadingRows;
    constexpr float fadingShare = 0.4f;
    if (row <= lastFullRow) return tuning::railEdgeLength * (1 - fadingShare) * static_cast<float>(row) / lastFullRow;
    return tuning::railEdgeLength * (1 - fadingShare + fadingShare * static_cast<float>(row - lastFullRow) / fadingRows);
}

// The light line's strip, shared by every edge of every highway: pairs of vertices across the line
// from the near end to the far one, so that its last vertices are its far end.
engine::Mesh& RailEdgeMesh() {
    static engine::Mesh strip;
    // Filled on the first call only. Every edge's renderer points at this one mesh, so a change to
    // its vertices shows on all of them.
    if (!strip.vertices().empty()) return strip;
    std::vector<glm::vec3> positions;
    std::vector<std::uint32_t> triangles;
    for (int row = 0; row < tuning::railEdgeRows; ++row) {
        const float z = RailEdgeRowDepth(row);
        positions.push_back({-tuning::railEdgeWidth / 2, 0, z});
        positions.push_back({tuning::railEdgeWidth / 2, 0, z});
        if (row == 0) continue;
        // Two triangles join this row to the one before, which is why row 0 adds none. Row 1 gives
        // near 0 and far 2, so the triangles are 0, 1, 3 and 0, 3, 2.
        const auto near = static_cast<std::uint32_t>(2 * row - 2), far = static_cast<std::uint32_t>(2 * row);
        triangles.insert(triangles.end(), {near, near + 1, far + 1, near, far + 1, far});
    }
    strip.SetVertices(std::move(positions));
    strip.SetTriangles(std::move(triangles));
    return strip;
}

// Made once, on the first call, and static, so the pointer handed to the renderers stays good
// after the builder returns. A new colour set on it would tint the light lines of every highway.
engine::Material* RailEdgeMaterial() {
    static engine::Material material = [] {
        engine::Material tinted(engine::Shader::Find("Unlit/VertexColor"));
        tinted.SetColor(tuning::railEdgeColor);
        return tinted;
    }();
    return &material;
}

}  // namespace

engine::GameObject* FlatSprite(engine::GameObject* parent, const char* name, const engine::Sprite& sprite, glm::vec3 position,
                               glm::vec3 scale, int order) {
    engine::GameObject* object = engine::GameObject::Create(name, parent->transform());
    object->transform()->SetLocalPosition(position);
    // The quarter turn about x lays the sprite down, so the y of the scale stretches it along the
    // highway and not upwards.
    object->transform()->SetLocalEulerAngles({90, 0, 0});
    object->transform()->SetLocalScale(scale);
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = sprite;
    renderer->sortingOrder = order;
    return object;
}

// The side is also the factor for x, so it must be -1 or 1: a 0 would put the rail in the middle
// of the surface under the right rail's name.
TrackSidebarColoring* BuildSideRail(engine::GameObject* highway, int side) {
    engine::SpriteRenderer* rail = FlatLayer(highway, side < 0 ? "Side Rail Left" : "Side Rail Right", "sideRail",
                                             {tuning::railX * static_cast<float>(side), tuning::railHeight, tuning::nearLimit},
                                             {tuning::railScaleX, tuning::railScaleY, 1}, tuning::railOrder);
    return rail->gameObject()->AddComponent<TrackSidebarColoring>();
}

engine::GameObject* BuildRailEdge(engine::GameObject* highway, int side) {
    engine::GameObject* edge = engine::GameObject::Create(side < 0 ? "Rail Edge Left" : "Rail Edge Right", highway->transform());
    // The strip's own depth starts at 0, so placing the object at the near limit makes the line
    // start there.
    edge->transform()->SetLocalPosition({tuning::railEdgeX * static_cast<float>(side), tuning::railEdgeHeight, tuning::nearLimit});
    auto* renderer = edge->AddComponent<engine::MeshRenderer>();
    renderer->mesh = &RailEdgeMesh();
    renderer->sharedMaterial = RailEdgeMaterial();
    renderer->sortingOrder = tuning::railEdgeOrder;
    edge->AddComponent<VertexColors>();
    return edge;
}

SpNeckRenderer* BuildStarPowerLights(engine::GameObject* highway, NoteColorPalette* palette) {
    // The lights hang under the neck in an object of their own, so that switching them off leaves
    // the neck, with its SpNeckRenderer, active.
    engine::GameObject* neck = engine::GameObject::Create("Star Power Neck", highway->transform());
    engine::GameObject* lights = engine::GameObject::Create("Star Power Lights", neck->transform());
    auto* controller = lights->AddComponent<StarPowerController>();
    controller->SetPalette(palette);
    // A null palette is allowed for this colour, which then falls back to a fixed blue.
    const engine::Color lit = palette ? palette->spActivationAnimation : engine::Color(0, 0.76f, 0.9f, 1);
    engine::SpriteRenderer* pulse = FlatLayer(lights, "Star Power Pulse", "spPulseOverlay", {0, tuning::spLightHeight, tuning::nearLimit},
                                              {tuning::spPulseScaleX, tuning::spPulseScaleY, 1}, tuning::spPulseOrder);
    // Takes the hue but not the alpha: the pulse starts fully transparent.
    pulse->color = {lit.r, lit.g, lit.b, 0};
    controller->pulseRenderers.push_back(pulse);
    controller->glowBehaviors.push_back(StrikeLineLight(lights, "Star Power Glow", 1.1f, tuning::spStrikeLightOrder));
    // The glow's behaviour and its renderer sit on the same object, so the renderer is fetched
    // through the behaviour just added. This has to follow that push_back, as back() needs a
    // filled list.
    controller->glowRenderer = controller->glowBehaviors.back()->gameObject()->GetComponent<engine::SpriteRenderer>();
    // Wider than the glow and one order higher, so the flash draws over it.
    controller->flashBehaviors.push_back(StrikeLineLight(lights, "Star Power Flash", 1.3f, tuning::spStrikeLightOrder + 1));
    lights->SetActive(false);
    auto* renderer = neck->AddComponent<SpNeckRenderer>();
    renderer->spController = controller;
    return renderer;
}

}  // namespace zanvel::HighwayLightsBuilder
