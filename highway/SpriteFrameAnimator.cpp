/*
 * Steps through a sprite list by accumulated time. Play only resets the counters and sets the
 * playing flag; the first sprite appears once Advance has gathered a full step. Advance ends the
 * run through Stop, which also clears the sprite.
 */
#include "highway/SpriteFrameAnimator.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "render/SpriteRenderer.h"

namespace zanvel {

void SpriteFrameAnimator::Awake() { renderer_ = gameObject()->GetComponent<engine::SpriteRenderer>(); }

void SpriteFrameAnimator::Start() {
    if (!renderer_) renderer_ = gameObject()->GetComponent<engine::SpriteRenderer>();
    if (playOnStart) Play();
}

void SpriteFrameAnimator::Update() { Advance(engine::Time::deltaTime()); }

bool SpriteFrameAnimator::IsActive() const { return gameObject()->activeInHierarchy(); }

void SpriteFrameAnimator::Play() {
    if (!IsActive()) return;
    frameIndex_ = 0;
    loopsDone_ = 0;
    playing_ = true;
}

void SpriteFrameAnimator::SetColor(bool starPower) {
    if (!IsActive() || !renderer_) return;
    renderer_->color = starPower ? starPowerColor : normalColor;
}

void SpriteFrameAnimator::PlayWithColor(bool starPower) {
    SetColor(starPower);
    Play();
}

void SpriteFrameAnimator::StopIfPlaying() {
    if (IsActive() && playing_) Stop();
}

// Unlike StopIfPlaying, works on an inactive object too. loopsDone_ keeps its count until the next
// Play.
void SpriteFrameAnimator::Stop() {
    frameIndex_ = 0;
    playing_ = false;
    if (renderer_) renderer_->sprite.reset();
}

void SpriteFrameAnimator::Advance(float seconds) {
    if (!playing_) return;
    if (sprites.empty()) {
        Stop();
        return;
    }
    const float step = frameTime > 0 ? frameTime : DefaultFrameTime;
    elapsed_ += seconds;
    // A long frame can pass several steps; the last sprite set is the one left showing.
    while (elapsed_ >= step) {
        elapsed_ -= step;
        // The wrap waits for the step after the last sprite, so that sprite gets its full time.
        // With 3 sprites and loopCount 1, steps 1 to 3 show them and step 4 stops.
        if (frameIndex_ >= static_cast<int>(sprites.size())) {
            frameIndex_ = 0;
            ++loopsDone_;
            // The pass is counted before this test, so a loopCount of 0 still plays one pass.
            if (loopsDone_ >= loopCount && loopCount != -1) {
                Stop();
                return;
            }
        }
        if (renderer_) renderer_->sprite = sprites[static_cast<size_t>(frameIndex_)];
        ++frameIndex_;
    }
}

}  // namespace zanvel
