#pragma once
// The buttons at the strike line. A five-fret button is a stack of sprites: a base with its rim,
// a coloured cover, and a head (with its cap and light) that pops up when its fret hits a note,
// stays up while a sustain holds it, falls back to rest and on down to its pressed height while
// the fret is held. Below its rest height the head is clipped by the button's mask, so it sinks
// into the cover. A drum pad is the same button that also bounces on every hit.
//
// Heights are the head's local height in the button: the button may stand anywhere on the neck.
#include <array>

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "highway/NoteColorPalette.h"

namespace engine {
class SpriteMask;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace zanvel {

class BaseFretAnimator : public engine::Component, public INotePaletteHolder {
public:
    NoteColorPalette* Palette() const override { return palette; }
    void SetPalette(NoteColorPalette* value) override { palette = value; }
    virtual void Press() { pressed = true; }
    // Pops the button; `sustaining` keeps it up, `open` lights its head in the open colour.
    virtual void Hit(bool sustaining, bool open) = 0;
    virtual void Release() { pressed = false; }

    bool pressed = false;
    bool sustaining = false;
    NoteColorPalette* palette = nullptr;
    int lane = 0;  // into the palette's per-lane arrays
};

class FretAnimator : public BaseFretAnimator {
public:
    // Drawing orders of the layers, in the order of `Layers`, while the head stands above rest
    // (over the notes) and otherwise (under them).
    static constexpr std::array<int, 7> HighOrders{20000, 20001, 20001, 20002, 20003, 20004, 20005};
    static constexpr std::array<int, 7> LowOrders{-999, -998, -998, -997, -996, -995, -994};
    static constexpr float PopRise = 0.0375f, PressDepth = 0.0175f;

    void Hit(bool sustaining, bool open) override;
    // One frame of the button: move, layering, head light, position, masking.
    void Tick(float seconds);
    float HeadHeight() const { return headPosition.y; }

    float popHeight = 0, restHeight = 0, pressedHeight = 0;
    float fallSpeed = 0.275f;
    bool openLit = false;
    engine::Transform* head = nullptr;
    engine::SpriteRenderer* baseRenderer = nullptr;
    engine::SpriteRenderer* baseRimRenderer = nullptr;
    engine::SpriteRenderer* coverRenderer = nullptr;
    engine::SpriteRenderer* headRenderer = nullptr;
    engine::SpriteRenderer* headCoverRenderer = nullptr;
    engine::SpriteRenderer* headLightRenderer = nullptr;
    engine::SpriteRenderer* coverTopRenderer = nullptr;
    engine::SpriteMask* headMask = nullptr;
    glm::vec3 headPosition{0.0f};
    float targetHeight = 0;

protected:
    void Start() override;
    void Update() override;

    virtual void ApplyColors();
    virtual void UpdateHeadLight();
    virtual void ApplyPosition(float seconds);
    void SetOrders(const std::array<int, 7>& orders);
    // The layers in the lane's entries of the palette's arrays of one instrument.
    template <size_t N>
    void ApplyLayerColors(const std::array<engine::Color, N>& base, const std::array<engine::Color, N>& cover,
                          const std::array<engine::Color, N>& light, const std::array<engine::Color, N>& headCover) {
        TintLayers(LaneColor(base), LaneColor(cover), LaneColor(light), LaneColor(headCover));
    }
    // The head lit in the open colour after an open hop, else in the lane's light and cap colours.
    template <size_t N>
    void ShowHeadLight(const engine::Color& openColor, const std::array<engine::Color, N>& light,
                       const std::array<engine::Color, N>& headCover) {
        TintHead(openColor, LaneColor(light), LaneColor(headCover));
    }
    void TintLayers(const engine::Color& base, const engine::Color& cover, const engine::Color& light, const engine::Color& headCover);
    void TintHead(const engine::Color& openColor, const engine::Color& light, const engine::Color& headCover);
    // The lane's entry of a per-lane colour array (white without a palette).
    template <size_t N>
    engine::Color LaneColor(const std::array<engine::Color, N>& colors) const {
        return palette && lane >= 0 && static_cast<size_t>(lane) < N ? colors[static_cast<size_t>(lane)] : engine::Color(1.0f);
    }
};

class DrumsFretAnimator final : public FretAnimator {
public:
    void Hit(bool sustaining, bool open) override;
    void Release() override;
    // The bounce's current offset of the head height.
    float BounceOffset() const { return bounceOffset_; }

    float bounceTime = 0;
    float bounceAmplitude = 0.032f;
    float bounceDirection = 1;

protected:
    void ApplyColors() override;
    void UpdateHeadLight() override;
    void ApplyPosition(float seconds) override;

private:
    float bounceOffset_ = 0;
};

}  // namespace zanvel
