#pragma once
// One pooled drum note object: four layered sprite renderers (the head, the tinted body, an
// animated highlight and an overlay) in one sorting group, given the look of a plain or square
// tom, a cymbal or the kick bar each frame the object is used, with the ghost and accent looks of
// the dynamics, the star-power phrase look, the star-power look and the look of the note that can
// activate star power at the end of a fill.
#include <vector>

#include <glm/vec3.hpp>

#include "highway/PooledNoteObject.h"
#include "render/Sprite.h"

namespace engine {
class SortingGroup;
class SpriteRenderer;
}  // namespace engine

namespace zanvel {

class SpriteAtlas;

// The sprites of the drum note template, shared by every object of a pool.
struct DrumNoteSprites {
    using Frames = std::vector<engine::Sprite>;
    engine::Sprite tomHead, tomBody, tomGhostHead, tomGhostBody, spTomHead, spTomGhostHead;
    engine::Sprite squareHead, squareBody, squareGhostHead, squareGhostBody;
    engine::Sprite cymHead, cymBody, cymGhostHead, cymGhostBody, kickHead, kickBody;
    Frames tomAnimFrames, tomAccentFrames, spTomBodyFrames, spTomOverlayFrames, squareAccentHeadFrames, squareAnimFrames;
    Frames cymAnimFrames, cymAccentFrames, spCymOverlayFrames, kickAnimFrames, spKickOverlayFrames;

    // From the built-in highway atlas; throws std::out_of_range naming a missing sprite.
    static DrumNoteSprites FromAtlas(const SpriteAtlas& atlas);
};

class DrumsNoteContainer final : public PooledNoteObject {
public:
    static constexpr int KickLane = 4;

    // Makes a note object with its four layers, each turned back from upright by pitch degrees so
    // the gems face the camera.
    static engine::GameObject* Create(const DrumNoteSprites& sprites, float pitch);

    void Show(const glm::vec3& position, int lane, const Note& note, bool starPowerLook, bool lefty) override;

    const DrumNoteSprites* sprites = nullptr;
    engine::SortingGroup* sortingGroup = nullptr;
    engine::SpriteRenderer* head = nullptr;
    engine::SpriteRenderer* body = nullptr;
    engine::SpriteRenderer* anim = nullptr;
    engine::SpriteRenderer* overlay = nullptr;
    // Set by the renderer before each Show: whether the player can activate star power now.
    bool activationLook = false;
    int kickLayerId = 0, notesLayerId = 0;
    bool dynamicsHidden = false;
    bool squareToms = false;

private:
    void ShowKick(const Note& note, bool starPowerLook);
    void ShowCymbal(int lane, const Note& note, bool starPowerLook);
    void ShowSquareTom(int lane, const Note& note, bool starPowerLook);
    void ShowPlainTom(int lane, const Note& note, bool starPowerLook);
    void SetOrders(int headOrder, int animOrder, int bodyOrder, int overlayOrder);
    bool Ghost(const Note& note) const;
    bool Accent(const Note& note) const;
};

}  // namespace zanvel
