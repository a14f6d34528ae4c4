#pragma once
// The frames-per-second label: every Interval seconds of real time it shows the average rate of the
// frames since the last reading, coloured red below 10, yellow below 30 and green from 30.
#include <cstdint>

#include "engine/Component.h"
#include "render/Image.h"

namespace engine::ui {
class Text;
}

namespace zanvel {

class FrameRate : public engine::Component {
public:
    float Interval = 0.5f;
    float FpsSum = 0;
    // Starts at 60, so the first reading averages over more frames than were measured.
    std::int32_t FrameCount = 60;
    float TimeLeft = 0;

    static engine::Color ReadingColor(float average);
    // "{0:N0} FPS": the rounded rate (never negative) with "," between groups of three digits.
    static std::string ReadingText(float average);

    void Start() override;
    void Update() override;

private:
    engine::ui::Text* Label = nullptr;
};

}  // namespace zanvel
