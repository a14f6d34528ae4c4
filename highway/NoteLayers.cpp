/*
 * Builds the child layers that note objects draw with and gathers their animation frames from the
 * atlas by list name.
 */
#include "highway/NoteLayers.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "highway/TrackFadeMaterials.h"
#include "render/SpriteRenderer.h"
#include "shell/SpriteAtlas.h"

namespace zanvel::NoteLayers {

engine::SpriteRenderer* Add(engine::GameObject* parent, const char* name, float pitch) {
    engine::GameObject* layer = engine::GameObject::Create(name);
    layer->transform()->SetParent(parent->transform(), false);
    // The pitch is local, so the layer keeps its tilt relative to the note object.
    layer->transform()->SetLocalEulerAngles({pitch, 0, 0});
    layer->SetTag(TrackFadeMaterials::NoteLayerTag);
    return layer->AddComponent<engine::SpriteRenderer>();
}

std::vector<engine::Sprite> LoadFrames(const SpriteAtlas& atlas, std::span<const HighwaySprites::FrameList> lists,
                                       std::string_view list) {
    std::vector<engine::Sprite> frames;
    for (const HighwaySprites::FrameList& known : lists) {
        // Compares the text, not the pointers, so equal names match wherever they are stored.
        if (std::string_view(known.name) != list) continue;
        // Frames are numbered from 0: a list of 3 loads frames 0, 1 and 2, in playing order.
        for (int frame = 0; frame < known.frames; ++frame) frames.push_back(atlas.Get(HighwaySprites::FrameName(list, frame)));
    }
    return frames;
}

}  // namespace zanvel::NoteLayers
