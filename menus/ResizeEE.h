#pragma once
// Keeps a camera's picture at 16:9 whatever the window's shape: the viewport becomes a centred band
// and the bars beside it are cleared to black.
#include "engine/Component.h"
#include "render/Sprite.h"

namespace engine {
class Camera;
}

namespace zanvel {

class ResizeEE : public engine::Component {
public:
    // The centred 16:9 viewport (fractions of the screen) for a screen of that size.
    static engine::Rect LetterboxViewport(int width, int height);

protected:
    void Start() override { Apply(); }
    void Update() override { Apply(); }

private:
    void Apply();
    int lastWidth_ = 0;
    int lastHeight_ = 0;
};

}  // namespace zanvel
