#pragma once
// The highway of a five-fret guitar player: note heads from pooled note objects, two pools of
// sustain tails (fretted and open), held tails that wobble with the whammy bar through the shared
// whammy texture, and the alternative tap look.
//
// Tails lie flat on the highway from their start depth; a tail's quad is sized to its length each
// frame, so nothing of it shows beyond its end, and its shader values ("_TailLength",
// "_uSustainProperties", "_uUVProperties") tell the sustain shader where it bends.
#include <array>
#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "highway/BaseNoteRenderer.h"
#include "highway/NoteContainer.h"
#include "render/MaterialPropertyBlock.h"

namespace engine {
class Material;
}

namespace zanvel {

class BaseGuitarPlayer;
class WhammyTextureRenderer;

class GuitarNoteRenderer : public BaseNoteRenderer {
public:
    static constexpr std::uint16_t OpenMask = 64;
    // The tail sprites: normal, tap, missed, held, open, held open overlay.
    enum SustainSprite { Normal, Tap, Missed, Held, Open, HeldOpenOverlay, SustainSpriteCount };

    GuitarNoteRenderer();

    int GetLane(std::uint16_t mask) const override;
    engine::Color GetLaneColor(std::uint16_t mask) const override;
    void CreateNotePool() override;

    // Scene values.
    std::array<engine::Sprite, SustainSpriteCount> sustains;
    engine::Material* sustainMaterial = nullptr;  // null draws tails with the default sprite material
    WhammyTextureRenderer* whammyTexture = nullptr;
    // Whether the game stands paused; taken from the scene driver at start unless set before.
    std::function<bool()> paused;
    // The player's whammy value (-1 to 1) and whammy activity time; from a guitar player at start.
    std::function<float()> whammyValue;
    std::function<float()> whammyActivity;
    // Whether the player's notes take the star-power look; the player's at start unless set before.
    std::function<bool()> starPowerLook;
    int playerIndex = 0;

    int sustainPoolSize = 250;
    int openSustainPoolSize = 50;
    std::vector<engine::GameObject*> sustainObjects, openSustainObjects;
    std::vector<engine::SpriteRenderer*> sustainRenderers, sustainOverlayRenderers;
    std::vector<engine::SpriteRenderer*> openSustainRenderers, openSustainOverlayRenderers;
    glm::vec4 openTailUV{0}, openHeldUV{0}, heldTailUV{0};
    bool gamepadMode = false;
    int sustainsUsed = 0, openSustainsUsed = 0;

protected:
    void Start() override;
    void Update() override;

    // Sizes a tail quad to its length and writes its shader values through the shared block.
    void SetTail(engine::SpriteRenderer& renderer, float length, const glm::vec4* sustainProperties, const glm::vec4* uv);
    bool IsPaused() const { return paused && paused(); }
    // The highway length of a held tail. The player shortens a held note's length to the time left as
    // it plays; while paused that count stops, so the tail is measured from the clock instead.
    float HeldTailLength(const Note& note) const;
    bool StarPowerLook() const;
    // The column of the whammy texture being written, as a share of its width.
    float WhammyRow() const;
    // Restarts the scan from the first note when the clock has gone back (a resume, a practice loop).
    void RewindOnClockBack();

private:
    void DrawNoteHeads(const Note& note, float depth);
    void DrawSustain(const Note& note, float depth);
    void DrawHeldSustain(const Note& note, const glm::vec3& position);
    void ApplyAltTapLook();
    void CreateTailPool(int count, glm::vec2 size, glm::vec2 overlaySize, std::vector<engine::GameObject*>& objects,
                        std::vector<engine::SpriteRenderer*>& renderers, std::vector<engine::SpriteRenderer*>& overlays);

    FiveFretNoteSprites noteSprites_;
    double lastTime_ = 0;
    engine::MaterialPropertyBlock propertyBlock_;
};

}  // namespace zanvel
