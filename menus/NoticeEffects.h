#pragma once
// The wiggling mark that draws the eye to something new.
#include "engine/Component.h"
#include "render/Image.h"

namespace zanvel {

// Rocks, pulses and brightens towards white on a beat of its own, in real time.
class ExclamationWiggle : public engine::Component {
public:
    engine::Color baseColor{1.0f, 0.62f, 0.16f, 1.0f};

    // Rotation in degrees, scale and colour at a time (seconds since start).
    struct Pose {
        float degrees;
        float scale;
        engine::Color colour;
    };
    static Pose At(float seconds, const engine::Color& base);

protected:
    void Update() override;
};

}  // namespace zanvel
