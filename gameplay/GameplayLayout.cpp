/*
 * Works out screen places from the number of visible players alone or together with the window
 * size and the streamer's placement. The functions keep no state: HighwayViewport gives a wide,
 * shifted viewport, and PlayerColumn later cuts it to the part that player may draw in.
 */
#include "gameplay/GameplayLayout.h"

#include <algorithm>

namespace zanvel {

ViewportRect GameplayLayout::HighwayViewport(int visiblePlayers, int visibleIndex, int highwayPlacement,
                                             int screenWidth, int screenHeight) {
    float start = 0.0f;
    float step = 0.0f;
    switch (visiblePlayers) {
        case 1: start = highwayPlacement != 0 ? static_cast<float>(highwayPlacement) / 10.0f : 0.0f; break;
        case 2: start = -0.5f; step = 1.0f; break;
        case 3: start = -0.67f; step = 0.67f; break;
        case 4: start = -0.741f; step = 0.494f; break;
        default: break;
    }
    ViewportRect rect;
    // With three players the step of 0.67 gives x values of -0.67, 0 and 0.67.
    rect.x = start + step * static_cast<float>(visibleIndex);
    rect.height = BandHeight(screenWidth, screenHeight);
    return rect;
}

float GameplayLayout::BandHeight(int screenWidth, int screenHeight) {
    // A screen of no height (a minimised window) keeps the full height.
    if (screenHeight <= 0) return 1.0f;
    return (static_cast<float>(screenWidth) / static_cast<float>(screenHeight)) / 1.7777778f;
}

ScreenColumn GameplayLayout::PlayerColumn(int visiblePlayers, const ViewportRect& viewport) {
    const float left = std::clamp(viewport.x, 0.0f, 1.0f);
    const float right = std::clamp(viewport.x + viewport.width, 0.0f, 1.0f);
    // The max keeps a count of zero from dividing by zero.
    const float share = 1.0f / static_cast<float>(std::max(visiblePlayers, 1));
    // For the middle of three players, x 0 and width 1 shrink to about 0.333 to 0.667.
    const float half = std::min(right - left, share) / 2.0f;
    const float centre = (left + right) / 2.0f;
    return {centre - half, centre + half};
}

glm::vec3 GameplayLayout::HudPosition(int visiblePlayers, int highwayPlacement, bool hudPositionIsDefault,
                                      glm::vec3 hudPosition) {
    if (visiblePlayers == 1 && highwayPlacement != 0 && hudPositionIsDefault) {
        const auto p = static_cast<float>(highwayPlacement);
        // Placement -5 gives x -4.25, and 5 gives -7.225.
        const float x = p < 0.0f ? ((p + 5.0f) * 0.2f - 1.0f) * 4.25f : (p * 0.2f - 2.7f) * 4.25f;
        return {x, -1.38f, 0.0f};
    }
    if (visiblePlayers == 2) return {-6.0f, 2.0f, 0.0f};
    if (visiblePlayers == 3 || visiblePlayers == 4) return {0.9f, 3.0f, 0.0f};
    return hudPosition;
}

}  // namespace zanvel
