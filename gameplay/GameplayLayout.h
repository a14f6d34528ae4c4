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

// A part of the screen's width, as fractions from its left edge.
struct ScreenColumn {
    float left = 0.0f;
    float right = 1.0f;
    float centre() const { return (left + right) / 2.0f; }
    float width() const { return right - left; }
};

class GameplayLayout {
public:
    // The column a player's highway stands in: its camera viewport cut to the screen (as the camera
    // draws it), narrowed round its centre to the share of one of the visible players, since the
    // split-screen viewports of the middle players reach over their neighbours' columns.
    static ScreenColumn PlayerColumn(int visiblePlayers, const ViewportRect& viewport);

    // highwayPlacement is the streamer setting (-5 to 5, 0 the default).
    static ViewportRect HighwayViewport(int visiblePlayers, int visibleIndex, int highwayPlacement, int screenWidth,
                                        int screenHeight);
    // The share of the screen's height the highways are laid out in, from the bottom edge: 1 on a
    // 16:9 screen, less on a taller one (4:3 gives 0.75), more on a wider one (cut to the screen).
    static float BandHeight(int screenWidth, int screenHeight);
    // hudPositionIsDefault tells whether the "hud_position" setting holds its default.
    static glm::vec3 HudPosition(int visiblePlayers, int highwayPlacement, bool hudPositionIsDefault,
                                 glm::vec3 hudPosition);
};

}  // namespace zanvel
