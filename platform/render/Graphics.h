#pragma once
// Draws each frame: every enabled camera in ascending depth, then the overlays (UI canvases) over
// the whole target. Installed into the frame loop's render phase by the first camera or canvas.
#include <cstdint>
#include <functional>

#include "render/Image.h"

namespace engine {

class Camera;
class RenderTarget;

struct FrameStats {
    int drawCalls = 0;
    int items = 0;
};

class Graphics {
public:
    // Adds the render hook once.
    static void Install();

    // Draws a whole frame into target (null: the window's framebuffer).
    static void RenderFrame(RenderTarget* target = nullptr);
    // Draws one camera into target (null: its own target, else the window) at that size.
    static void RenderCamera(Camera& camera, RenderTarget* target, int width, int height);

    // Overlays draw after the cameras with the target's pixel size; lower order first.
    using Overlay = std::function<void(int width, int height)>;
    // Asked before a window frame's cameras draw: whether the overlay will paint the whole window
    // itself, from what the window kept of the frame before. When the window keeps its pixels from
    // frame to frame and that overlay is the only one, the frame is then its alone: the cameras
    // drawing into the window are left out (those with targets of their own still draw). `plain` is
    // the one colour the cameras would leave the whole window in, when they would draw nothing but
    // clears; the overlay then paints that colour itself where it shows. It is asked only where a yes
    // is taken.
    using Claim = std::function<bool(int width, int height, const Color* plain)>;
    static std::uint64_t AddOverlay(Overlay overlay, int order = 0, Claim claim = nullptr);
    static void RemoveOverlay(std::uint64_t id);

    // The whole frame (cameras and canvases) drawn into a CPU image (top row first) of the given
    // size, the window's when either is below 1; canvases lay out for that size.
    static Image CaptureFrame(int width = 0, int height = 0);
    // The whole frame drawn into that target and read back (a camera pointed at it draws there too).
    static Image CaptureFrame(RenderTarget& target);
    // One camera drawn into a target of the given size and read back.
    static Image CaptureCamera(Camera& camera, int width, int height);

    // The window's drawable size (1920 x 1080 when there is no window).
    static int screenWidth();
    static int screenHeight();

    static const FrameStats& lastFrame();
};

}  // namespace engine
