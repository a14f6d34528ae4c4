/*
 * Turns the band's score into stars, a bar fill and a marker position. AddBaseScore sums the base
 * score, resets the stars and recomputes the thresholds that UpdateScore then climbs. UpdateScore
 * starts a burst by setting burstAge_ to 0, and Update plays it until the age goes back to -1,
 * which means idle.
 */
#include "highway/StarProgress.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "engine/Transform.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"

namespace zanvel {
namespace {

constexpr float BurstSeconds = 0.45f;

}  // namespace

std::array<int, 9> StarProgress::Thresholds(int total) {
    std::array<int, 9> result{};
    for (size_t k = 0; k < StarFactors.size(); ++k) {
        // Rounds up, so a star needs at least its full share: a total of 1005 gives 101, 503 and
        // 1005 for the first three.
        result[k] = static_cast<int>(std::ceil(StarFactors[k] * static_cast<float>(total)));
    }
    return result;
}

void StarProgress::Start() {
    ShowStars();
    ShowFill(0.0f);
    if (burst) burst->SetEnabled(false);
}

void StarProgress::AddBaseScore(int delta) {
    if (practiceMode) return;
    // Adds to the sum, so a negative delta takes a share out again.
    baseTotal += delta;
    Reset();
    thresholds = Thresholds(baseTotal);
}

void StarProgress::Reset() {
    starsEarned = 0;
    previousThreshold = 0;
    span = 0;
    ShowStars();
}

void StarProgress::UpdateScore(int score) {
    // Once the limit is reached the meter stays full until Reset.
    if (starsEarned >= starLimit || score == lastScore) return;
    lastScore = score;
    // Without a base score (no notes, or every player gone) there are no stars to earn.
    if (baseTotal <= 0) {
        previousFraction = fraction;
        fraction = 0.0f;
        ShowFill(fraction);
        return;
    }
    int t = thresholds[static_cast<size_t>(starsEarned)];
    // One update can earn several stars. With a base total of 1005, a score of 600 passes 101 and
    // 503 and ends with 2 stars, previousThreshold 503 and span 502. starLimit must not exceed the
    // 9 thresholds.
    while (score >= t && starsEarned < starLimit) {
        previousThreshold = t;
        ++starsEarned;
        ShowStars();
        // Counts every star earned, even when no burst is drawn.
        ++burstsPlayed;
        if (burstsEnabled && burst) {
            burstAge_ = 0.0f;
            burst->SetEnabled(true);
        }
        if (starsEarned == starLimit) {
            fraction = 1.0f;
            ShowFill(1.0f);
            return;
        }
        t = thresholds[static_cast<size_t>(starsEarned)];
        span = t - previousThreshold;
    }
    previousFraction = fraction;
    // span is 0 only before the first star, where the fill is measured from 0: 50 of 101 is about
    // 0.5. In the example above it is 97 / 502, about 0.19.
    fraction = span > 0 ? static_cast<float>(score - previousThreshold) / static_cast<float>(span)
                        : static_cast<float>(score) / static_cast<float>(t);
    if (fraction != previousFraction) ShowFill(fraction);
}

void StarProgress::ShowFill(float value) {
    barScale = {value * barFullWidth, barHeight};
    // A value of 0.5 puts markerX at 1.35; the code below turns that back into half the bar's
    // width, measured from the bar's anchored x.
    markerX = markerStart + markerTravel * value;
    if (bar) bar->fillAmount = barScale.x / barFullWidth;
    if (marker && bar) {
        const float width = bar->rectTransform()->sizeDelta.x;
        const glm::vec2 origin = bar->rectTransform()->anchoredPosition;
        marker->anchoredPosition = {origin.x + width * (markerX - markerStart) / markerTravel, marker->anchoredPosition.y};
    }
}

void StarProgress::ShowStars() {
    for (size_t i = 0; i < starIcons.size(); ++i) {
        if (starIcons[i]) starIcons[i]->sprite = static_cast<int>(i) < starsEarned ? starSprite : emptyStarSprite;
    }
}

void StarProgress::Update() {
    if (!burst || burstAge_ < 0.0f) return;
    burstAge_ += engine::Time::deltaTime();
    const float p = std::min(burstAge_ / BurstSeconds, 1.0f);
    burst->color.a = 1.0f - p;
    // Grows from 0.6 to 2.0 while the alpha falls from 1 to 0; halfway it is at 1.3 and 0.5.
    burst->transform()->SetLocalScale(glm::vec3(0.6f + 1.4f * p));
    // The burst flares over the star just earned.
    if (starsEarned > 0 && static_cast<size_t>(starsEarned) <= starIcons.size() && starIcons[static_cast<size_t>(starsEarned - 1)]) {
        burst->rectTransform()->anchoredPosition = starIcons[static_cast<size_t>(starsEarned - 1)]->rectTransform()->anchoredPosition;
    }
    if (p >= 1.0f) {
        burstAge_ = -1.0f;
        burst->SetEnabled(false);
    }
}

}  // namespace zanvel
