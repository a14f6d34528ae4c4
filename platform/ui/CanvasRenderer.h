#pragma once
// Draws every enabled canvas over the cameras' picture, lower sorting order first, walking each tree
// in order (children over their parent), applying group alpha and mask clipping, and batching quads
// that share a texture and clip. Also answers which elements lie under a point.
#include <vector>

#include <glm/vec2.hpp>

namespace engine::ui {

class Graphic;

// What the canvas pass drew again in the window's last frame, where the window keeps its pixels and
// only what changed is drawn again (the lasting picture's own upkeep left out).
struct CanvasFrameCost {
    long pixelsDrawn = 0;   // of the boxes drawn again (all the window's when drawn whole)
    long pixelsCopied = 0;  // of those, where what lay under the changed elements was copied from the lasting picture
    int elementDraws = 0;   // elements drawn, once for each box they reach into
};

class CanvasRenderer {
public:
    // Adds the canvas pass to the frame's overlays once.
    static void Install();
    // Draws all canvases into the bound target of the given pixel size.
    static void DrawAll(int width, int height);
    // Graphics with raycastTarget under a pixel (x from the left, y from the top), topmost first;
    // masked-out parts and groups that do not block raycasts are skipped.
    static std::vector<Graphic*> Raycast(glm::vec2 pixel);
    static const CanvasFrameCost& LastFrameCost();
};

}  // namespace engine::ui
