#pragma once
// The highway of a drum player: pad notes in their lanes through a pad-to-lane table (mirrored for
// a left-handed player, so a pad's colour follows the lane it is drawn in), the kick as a bar
// across the pads at x = 0, and translucent lane stripes for drum rolls and trills, for the coda
// (one white stripe across the pads) and, while star power can be activated, for the fills that
// can activate it. Drum notes have no tails.
#include <functional>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "charts/CodaSection.h"
#include "charts/GeneratedChartEvent.h"
#include "charts/NoteLane.h"
#include "highway/BaseNoteRenderer.h"
#include "highway/DrumsNoteContainer.h"

namespace zanvel {

class DrumsNoteRenderer : public BaseNoteRenderer {
public:
    static constexpr int KickLane = DrumsNoteContainer::KickLane;

    DrumsNoteRenderer();

    int GetLane(std::uint16_t mask) const override;
    engine::Color GetLaneColor(std::uint16_t mask) const override;
    void ApplyLeftyFlip() override;
    void CreateNotePool() override;
    void Reset() override;
    glm::vec3 GetLanePosition(int lane, float depth) const override;
    float GetLaneWidth(int lane) const override;

    // What the renderer reads of its player beside the notes; taken from basePlayer at start
    // unless set before.
    const std::vector<NoteLane>* drumLanes = nullptr;
    const std::vector<GeneratedChartEvent>* fillEvents = nullptr;
    std::function<const CodaSection*()> coda;
    std::function<bool()> starPowerLook;
    std::function<bool()> canActivateStarPower;

    std::vector<engine::GameObject*> laneMarkerObjects;
    std::vector<engine::SpriteRenderer*> laneMarkerRenderers;
    int laneMarkerPoolSize = 32;
    int laneStartIndex = 0;
    std::vector<engine::GameObject*> activationObjects;
    std::vector<engine::SpriteRenderer*> activationRenderers;
    int activationPoolSize = 32;
    int activationStartIndex = 0;
    std::vector<CodaSection> codaSections;
    glm::vec2 markerSize{0.25f, 100.0f};
    bool mirrored = false;
    // Stripes drawn in the last frame.
    int laneMarkersUsed = 0, activationMarkersUsed = 0;

protected:
    void Start() override;
    void Update() override;

private:
    void TakePlayerLists();
    void CreateMarkerPools();
    void CreateMarkerPool(int count, int order, std::vector<engine::GameObject*>& objects,
                          std::vector<engine::SpriteRenderer*>& renderers);
    void DrawNote(Note& note, float depth, bool look, bool canActivate);

    DrumNoteSprites noteSprites_;
    engine::Sprite stripeSprite_;
    double lastTime_ = 0;
};

}  // namespace zanvel
