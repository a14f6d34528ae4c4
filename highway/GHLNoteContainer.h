#pragma once
// One pooled six-fret note object: six layered sprite renderers (the body, a second body for taps,
// the overlay, the HOPO or tap mark, the star-power rim and the star-power bolt) given the look of
// a black, white or black-and-white note of one column, or of an open note, each frame the object
// is used. The black-and-white overlays lean the other way for a left-handed player.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "highway/PooledNoteObject.h"
#include "render/Sprite.h"

namespace engine {
class SpriteRenderer;
}

namespace zanvel {

class SpriteAtlas;

// The sprites of the six-fret note template, shared by every object of a pool.
struct SixFretNoteSprites {
    engine::Sprite spBolt, whiteBody, blackBody, bothBody, blackOverlay, whiteOverlay, bothOverlayLefty, bothOverlay;
    engine::Sprite whiteTapOverlay, blackTapOverlay, bothTapMark, bothTapOverlayLefty, bothTapOverlay;
    engine::Sprite blackHopoMark, whiteHopoMark, bothHopoMark, blackSpRim, whiteSpRim, bothSpRim;
    engine::Sprite openBolt, openBody, openHopoMark, openTapMark, openSpBody;

    // From the built-in highway atlas; throws std::out_of_range naming a missing sprite.
    static SixFretNoteSprites FromAtlas(const SpriteAtlas& atlas);
};

class GHLNoteContainer final : public PooledNoteObject {
public:
    static constexpr std::uint16_t OpenMask = 64;

    // Makes a note object with its six layers, each turned back from upright by pitch degrees so
    // the gems face the camera.
    static engine::GameObject* Create(const SixFretNoteSprites& sprites, float pitch);

    // Mirrors the body sprite; the renderers never call it.
    void Reset() override;
    // lane is the column (0 to 2, 3 for open); lefty picks the mirrored black-and-white overlays.
    void Show(const glm::vec3& position, int lane, const Note& note, bool starPowerLook, bool lefty) override;

    const SixFretNoteSprites* sprites = nullptr;
    engine::SpriteRenderer* body = nullptr;
    engine::SpriteRenderer* body2 = nullptr;
    engine::SpriteRenderer* overlay = nullptr;
    engine::SpriteRenderer* hopo = nullptr;
    engine::SpriteRenderer* spRim = nullptr;
    engine::SpriteRenderer* spBolt = nullptr;
    engine::Color rimColor{1, 1, 1, 0.25f};
    engine::Color hopoColor{1, 1, 1, 0.5f};

private:
    void ShowFretted(int column, const Note& note, bool starPowerLook, bool lefty);
    void ShowOpen(const Note& note, bool starPowerLook);
};

}  // namespace zanvel
