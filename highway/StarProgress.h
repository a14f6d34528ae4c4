#pragma once
// The star meter of the score box: a bar that fills from the last star's threshold towards the next
// one, a marker riding its end, the stars earned so far, and a burst on each star earned. The
// thresholds are the shared star factors times the band's maximum base score; the meter stops at
// seven stars.
#include <array>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/Component.h"
#include "render/Sprite.h"

namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui

namespace zanvel {

class StarProgress final : public engine::Component {
public:
    // Shared with the results' star count.
    static constexpr std::array<float, 9> StarFactors{0.1f, 0.5f, 1.0f, 2.0f, 2.8f, 3.6f, 4.4f, 5.2f, 6.0f};
    static constexpr float barFullWidth = 3.51f;
    static constexpr float barHeight = 0.15f;
    static constexpr float markerStart = 1.07f;
    static constexpr float markerEnd = 1.63f;

    // Threshold k = ceiling(factor k x base total).
    static std::array<int, 9> Thresholds(int baseTotal);

    // Scene parts; any may be null (the meter still counts).
    engine::ui::Image* bar = nullptr;           // filled to barScale.x / barFullWidth
    engine::ui::RectTransform* marker = nullptr;  // placed along the bar at markerX
    std::vector<engine::ui::Image*> starIcons;  // one per star, earned ones lit
    engine::Sprite starSprite, emptyStarSprite;
    engine::ui::Image* burst = nullptr;         // flares up on each star earned
    bool burstsEnabled = true;                  // the "particles" video setting

    void AddBaseScore(int delta);
    void UpdateScore(int score);
    void Reset();

    std::array<int, 9> thresholds{};
    int starsEarned = 0;
    int starLimit = 7;
    int previousThreshold = 0;
    int span = 0;
    int baseTotal = 0;
    float markerTravel = markerEnd - markerStart;
    float previousFraction = 0.0f;
    float fraction = -1.0f;
    int lastScore = -1;
    // What the meter shows, in the meter's own units: the bar's scale and the marker's x.
    glm::vec2 barScale{0.0f, barHeight};
    float markerX = markerStart;
    int burstsPlayed = 0;
    bool practiceMode = false;

protected:
    void Start() override;
    void Update() override;

private:
    void ShowFill(float value);
    void ShowStars();
    float burstAge_ = -1.0f;
};

}  // namespace zanvel
