#pragma once
// One pooled five-fret note object: four layered sprite renderers (the cap, the coloured body, an
// animated highlight and the HOPO mark of open notes) given the look of a strum, HOPO or tap note,
// an open note, a star-power phrase note and the star-power look each frame the object is used.
#include <array>
#include <vector>

#include <glm/vec3.hpp>

#include "highway/PooledNoteObject.h"
#include "render/Sprite.h"

namespace engine {
class SpriteRenderer;
}

namespace zanvel {

class SpriteAtlas;

// The sprites of the note template, shared by every object of a pool.
struct FiveFretNoteSprites {
    using Frames = std::vector<engine::Sprite>;
    engine::Sprite strumHead, altTapHead, hopoHead, body, tapBody;
    engine::Sprite spStrumHead, spAltTapHead, spHopoHead;
    engine::Sprite openBody, openHead, openHopoMark;
    Frames animFrames, openAnimFrames, spBodyFrames, spOpenAnimFrames, spTapBodyFrames, spAnimFrames;

    // From the built-in highway atlas; throws std::out_of_range naming a missing sprite.
    static FiveFretNoteSprites FromAtlas(const SpriteAtlas& atlas);
};

class NoteContainer final : public PooledNoteObject {
public:
    // Makes a note object with its four layers, each turned back from upright by pitch degrees so
    // the gems face the camera.
    static engine::GameObject* Create(const FiveFretNoteSprites& sprites, float pitch);

    void Show(const glm::vec3& position, int lane, const Note& note, bool starPowerLook, bool lefty) override;

    const FiveFretNoteSprites* sprites = nullptr;
    engine::SpriteRenderer* head = nullptr;
    engine::SpriteRenderer* body = nullptr;
    engine::SpriteRenderer* anim = nullptr;
    engine::SpriteRenderer* openHopo = nullptr;
    bool altTaps = false;

private:
    void ShowFretted(int lane, const Note& note, bool starPowerLook);
    void ShowOpen(const Note& note, bool starPowerLook);
};

}  // namespace zanvel
