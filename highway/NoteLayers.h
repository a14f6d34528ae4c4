#pragma once
// What the pooled note objects of every kind share: their layers (sprite renderers on child
// objects, turned to face the camera and faded with the notes) and their animated sprite lists.
#include <span>
#include <string_view>
#include <vector>

#include "highway/HighwaySprites.h"
#include "render/Sprite.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace zanvel {

class SpriteAtlas;

namespace NoteLayers {

// A layer of a note object: a child with a sprite renderer, turned back from upright by pitch
// degrees and tagged to fade with the notes.
engine::SpriteRenderer* Add(engine::GameObject* parent, const char* name, float pitch);
// The frames of the list of that name among `lists`, from the atlas (none when it is not listed).
std::vector<engine::Sprite> LoadFrames(const SpriteAtlas& atlas, std::span<const HighwaySprites::FrameList> lists,
                                       std::string_view list);
// The frame of an animation cycle; the frame count wraps.
inline const engine::Sprite& FrameAt(const std::vector<engine::Sprite>& frames, int frame) {
    return frames[static_cast<std::size_t>(frame) % frames.size()];
}

}  // namespace NoteLayers
}  // namespace zanvel
