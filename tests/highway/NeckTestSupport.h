#pragma once
// Pieces the neck tests share: a fret button that records the calls it gets, and sprite-frame
// animators of plain frames.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "highway/FretAnimator.h"
#include "highway/SpriteFrameAnimator.h"
#include "render/SpriteRenderer.h"
#include "render/Texture.h"

namespace highwaytest {

// A fret that writes down every call: "press", "release", "hit" with its two flags.
class RecordingFret final : public zanvel::BaseFretAnimator {
public:
    void Press() override {
        BaseFretAnimator::Press();
        calls.push_back("press");
    }
    void Release() override {
        BaseFretAnimator::Release();
        calls.push_back("release");
    }
    void Hit(bool sustain, bool open) override {
        sustaining = sustain;
        calls.push_back(std::string("hit") + (sustain ? " sustain" : "") + (open ? " open" : ""));
    }
    std::vector<std::string> calls;
};

inline engine::Sprite Frame(int i) { return engine::Sprite::Create(engine::Texture::white(), {float(i), 0, 1, 1}); }

// An animator of `frames` plain sprites, red normally and cyan in the star-power colour.
inline zanvel::SpriteFrameAnimator* MakeAnimator(engine::GameObject* parent, const std::string& name, int frames, int loops) {
    engine::GameObject* object = engine::GameObject::Create(name, parent->transform());
    object->AddComponent<engine::SpriteRenderer>();
    auto* animator = object->AddComponent<zanvel::SpriteFrameAnimator>();
    for (int i = 0; i < frames; ++i) animator->sprites.push_back(Frame(i));
    animator->loopCount = loops;
    animator->normalColor = {1, 0, 0, 1};
    animator->starPowerColor = {0, 1, 1, 1};
    return animator;
}

}  // namespace highwaytest
