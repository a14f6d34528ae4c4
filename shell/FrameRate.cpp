/*
 * Collects per-frame rates and, when the interval has run out, shows their mean on the text
 * component beside it and starts over. Unscaled time keeps the readings independent of the game's
 * time scale.
 */
#include "shell/FrameRate.h"

#include <cmath>
#include <string>

#include "StrikeCore/InvariantNumbers.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "ui/Text.h"

namespace zanvel {

engine::Color FrameRate::ReadingColor(float average) {
    if (average < 10) return {1.0f, 0.0f, 0.0f, 1.0f};
    if (average < 30) return {1.0f, 0.92156863f, 0.015686275f, 1.0f};
    return {0.0f, 1.0f, 0.0f, 1.0f};
}

std::string FrameRate::ReadingText(float average) {
    // Rounding infinity or NaN to an integer has no defined result, so they get a dash.
    if (!std::isfinite(average)) return "- FPS";
    return StrikeCore::InvariantNumbers::FormatGrouped(static_cast<double>(std::llround(average))) + " FPS";
}

void FrameRate::Start() {
    Label = gameObject()->GetComponent<engine::ui::Text>();
    TimeLeft = Interval;
}

void FrameRate::Update() {
    const float delta = engine::Time::unscaledDeltaTime();
    // A frame that took no measurable time has no rate.
    if (delta <= 0) return;
    TimeLeft -= delta;
    // Averages rates, not times: frames of 0.01 s and 0.03 s add 100 and 33.3, a mean of about
    // 66.7.
    FpsSum += 1.0f / delta;
    ++FrameCount;
    if (TimeLeft > 0) return;
    const float average = FpsSum / static_cast<float>(FrameCount);
    if (Label) {
        Label->text = ReadingText(average);
        Label->color = ReadingColor(average);
    }
    FpsSum = 0;
    FrameCount = 0;
    TimeLeft = Interval;
}

}  // namespace zanvel
