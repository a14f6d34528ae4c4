#pragma once
// Gives a camera texture a 24-bit depth buffer with a stencil when it starts, so that sprites drawn
// inside or outside sprite masks are clipped there as they are on the screen.
#include "engine/Component.h"

namespace engine {
class RenderTarget;
}

namespace zanvel {

class AddStencilBuffer : public engine::Component {
public:
    engine::RenderTarget* renderTexture = nullptr;

protected:
    void Start() override;
};

}  // namespace zanvel
