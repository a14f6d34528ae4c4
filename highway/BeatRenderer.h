#pragma once
// The lines across one player's highway for every measure and beat of the song's beat grid,
// scrolling towards the strike line with the notes: measure lines widest and opaque, strong beats
// narrower, weak beats narrowest and faintest. A fixed pool of line objects is placed every frame;
// lines that have passed the near limit are dropped until Reset or until the time goes back.
#include <functional>
#include <vector>

#include "charts/BeatGrid.h"
#include "charts/PlayerNoteTracks.h"
#include "engine/Component.h"
#include "highway/IFadeable.h"
#include "render/Image.h"
#include "render/Sprite.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace zanvel {

class BasePlayer;
class TrackFadeManager;

class BeatRenderer final : public engine::Component, public IFadeable {
public:
    FadeLayer Layer() const override { return FadeLayer::Highway; }
    void ApplyFade(float near, float far, float fadeDistance, float closeFadeDistance) override;
    // Back to the first line (a restart or a practice range), with the last line found again.
    void Reset();

    // Scene values and what the renderer reads; taken from the player and the scene driver at start
    // unless set before.
    BasePlayer* player = nullptr;
    const BeatGrid* beatGrid = nullptr;
    const NoteList* notes = nullptr;
    std::function<double()> drawTime;
    float noteSpeed = 7;
    float zOffset = 0;
    float lineWidth = 1;
    float lineLift = 0.0125f;
    // The line quad before the kind's width: across the highway, the bar in its middle third.
    glm::vec2 lineSize{2.5f, 0.14f};
    engine::Color measureColor{1, 1, 1, 1};
    engine::Color strongBeatColor{1, 1, 1, 0.7f};
    engine::Color weakBeatColor{1, 1, 1, 0.4f};

    int lineCount = 200;
    int firstBeat = 0;
    int lastBeat = -1;
    float farLimit = 0;
    float nearLimit = 0;
    std::vector<engine::GameObject*> lineObjects;
    std::vector<engine::Transform*> lineTransforms;
    std::vector<engine::SpriteRenderer*> lineRenderers;

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void FindLastBeat();
    void BuildPool();

    TrackFadeManager* fadeManager_ = nullptr;
    double lastTime_ = 0;
};

}  // namespace zanvel
