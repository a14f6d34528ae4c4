#pragma once
// Plays a list of sprites on its object's sprite renderer, one every frameTime seconds, for a
// number of passes (or endlessly), in one of two colours: the hit flames, sparks, lightning and
// flashes of a neck. An idle animator shows no sprite.
//
// A frame time that is not positive would never let a long frame end, so it is read as the
// default; an animator without sprites stops instead of showing one it does not have.
#include <vector>

#include "engine/Component.h"
#include "render/Image.h"
#include "render/Sprite.h"

namespace engine {
class SpriteRenderer;
}

namespace zanvel {

class SpriteFrameAnimator final : public engine::Component {
public:
    static constexpr float DefaultFrameTime = 0.01f;

    float frameTime = DefaultFrameTime;
    std::vector<engine::Sprite> sprites;
    engine::Color normalColor{1.0f};
    engine::Color starPowerColor{1.0f};
    int loopCount = 1;  // -1 plays until stopped
    bool playOnStart = false;

    // Each only while the object is active: a hidden effect never starts.
    void Play();
    void SetColor(bool starPower);
    void PlayWithColor(bool starPower);
    void StopIfPlaying();
    void Stop();

    // Steps the animation by a frame of the given length (Update passes the frame time).
    void Advance(float seconds);

    bool isPlaying() const { return playing_; }
    int frameIndex() const { return frameIndex_; }
    int loopsDone() const { return loopsDone_; }
    engine::SpriteRenderer* renderer() const { return renderer_; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool IsActive() const;

    engine::SpriteRenderer* renderer_ = nullptr;
    int frameIndex_ = 0;
    int loopsDone_ = 0;
    float elapsed_ = 0;
    bool playing_ = false;
};

}  // namespace zanvel
