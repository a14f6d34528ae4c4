#include "gameplay/GameplayLayout.h"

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
    rect.x = start + step * static_cast<float>(visibleIndex);
    // A screen of no height (a minimised window) keeps the full height.
    if (screenHeight > 0) rect.height = (static_cast<float>(screenWidth) / static_cast<float>(screenHeight)) / 1.7777778f;
    return rect;
}

glm::vec3 GameplayLayout::HudPosition(int visiblePlayers, int highwayPlacement, bool hudPositionIsDefault,
                                      glm::vec3 hudPosition) {
    if (visiblePlayers == 1 && highwayPlacement != 0 && hudPositionIsDefault) {
        const auto p = static_cast<float>(highwayPlacement);
        const float x = p < 0.0f ? ((p + 5.0f) * 0.2f - 1.0f) * 4.25f : (p * 0.2f - 2.7f) * 4.25f;
        return {x, -1.38f, 0.0f};
    }
    if (visiblePlayers == 2) return {-6.0f, 2.0f, 0.0f};
    if (visiblePlayers == 3 || visiblePlayers == 4) return {0.9f, 3.0f, 0.0f};
    return hudPosition;
}

}  // namespace zanvel
