#pragma once
// A blurred copy of what the cameras drew this frame, for UI backgrounds: after the cameras and before
// the UI, the frame is scaled down to a fixed height of 512 pixels and blurred across and down; its
// texture keeps the last copy. The copy is taken only while the blur is started, or whenever
// CaptureViewport is called (by a UI element that blurs what was drawn under it).
#include <cstdint>
#include <memory>

namespace engine {

class RenderTarget;
class Texture;

class ScreenBlur {
public:
    static constexpr int Height = 512;

    ScreenBlur();
    ~ScreenBlur();
    ScreenBlur(const ScreenBlur&) = delete;
    ScreenBlur& operator=(const ScreenBlur&) = delete;

    // `keepLastCopy` keeps showing the copy taken before the last Stop until the next one is taken.
    void Start(bool keepLastCopy = false);
    void Stop();
    // Copies and blurs the viewport of the framebuffer bound for drawing now, leaving the binding,
    // the viewport and blending as they were.
    void CaptureViewport();
    bool started() const { return overlay_ != 0; }
    // The blurred copy; none before the first frame drawn since Start.
    Texture* texture() const;

private:
    void Capture(int x, int y, int width, int height);

    std::unique_ptr<RenderTarget> a_, b_;
    // The copies of the size before a resize, kept one frame: the UI may still draw the last one.
    std::unique_ptr<RenderTarget> retiredA_, retiredB_;
    // The window's pixels resolved to one sample each, where the window is multisampled.
    std::unique_ptr<RenderTarget> resolved_;
    std::uint64_t overlay_ = 0;
    bool captured_ = false;
};

}  // namespace engine
