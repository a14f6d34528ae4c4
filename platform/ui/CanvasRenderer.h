#pragma once
// Draws every enabled canvas over the cameras' picture, lower sorting order first, walking each tree
// in order (children over their parent), applying group alpha, mask clipping (a scissor box) and
// rect clips (quads cut on the CPU, so they batch on), and batching quads that share a texture and
// scissor box. Also answers which elements lie under a point.
#include <vector>

#include <glm/vec2.hpp>

namespace engine::ui {

class Graphic;

class CanvasRenderer {
public:
    // Adds the canvas pass to the frame's overlays once.
    static void Install();
    // Draws all canvases into the bound target of the given pixel size.
    static void DrawAll(int width, int height);
    // Graphics with raycastTarget under a pixel (x from the left, y from the top), topmost first;
    // masked-out parts and groups that do not block raycasts are skipped.
    static std::vector<Graphic*> Raycast(glm::vec2 pixel);
};

}  // namespace engine::ui
