#pragma once
// Where the players' highways and the HUD go for a number of visible players: each highway's
// camera viewport (x may be negative, which pushes the highway sideways) and the HUD position.
#include <glm/vec3.hpp>

namespace zanvel {

struct ViewportRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 1.0f;
    float height = 1.0f;
};

class GameplayLayout {
public:
    // highwayPlacement is the streamer setting (-5 to 5, 0 the default).
    static ViewportRect HighwayViewport(int visiblePlayers, int visibleIndex, int highwayPlacement, int screenWidth,
                                        int screenHeight);
    // hudPositionIsDefault tells whether the "hud_position" setting holds its default.
    static glm::vec3 HudPosition(int visiblePlayers, int highwayPlacement, bool hudPositionIsDefault,
                                 glm::vec3 hudPosition);
};

}  // namespace zanvel
