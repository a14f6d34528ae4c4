#pragma once
// The game window with its OpenGL 3.3 core context (functions through libepoxy). Headless, it is a window of
// SDL's "offscreen" video driver: real GL through Mesa's EGL, so frames render and glReadPixels works, but
// nothing is shown and no display is needed. The engine presents the main window once per frame.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace engine {

// In this order; the values are what settings store.
enum class FullScreenMode { ExclusiveFullScreen = 0, FullScreenWindow = 1, MaximizedWindow = 2, Windowed = 3 };

struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 0;  // Hz
    bool operator==(const Resolution&) const = default;
};

struct WindowSettings {
    std::string title = "Zanvel";
    int width = 1280;
    int height = 720;
    FullScreenMode mode = FullScreenMode::Windowed;
    int msaaSamples = 0;  // 0, 2, 4 or 8; dropped when the driver cannot give them and headless
    int vSyncCount = 1;   // 0 or 1
    bool headless = false;
    bool resizable = true;
};

class Window {
public:
    // Throws std::runtime_error with SDL's reason when no window or context can be made.
    static std::unique_ptr<Window> Create(const WindowSettings& settings);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The window the engine draws to and presents, or null.
    static Window* main();
    static void SetMain(Window* window);
    // Lets the GL driver go once every window is gone: its display is closed and its threads (the
    // software rasteriser's, its shader cache's) end, so none is left running while the process exits
    // and its leak check stops the threads. A window made after it loads the driver again.
    static void ReleaseDriver();

    SDL_Window* sdlWindow() const { return window_; }
    void* glContext() const { return context_; }  // an SDL_GLContext
    void MakeCurrent();
    bool headless() const { return headless_; }
    // Whether the pixels drawn stay in the window from one frame to the next: the off-screen window
    // of a headless run is a single buffer that a swap leaves as it was.
    bool keepsContents() const { return headless_; }

    // Size in screen units and of the GL drawable in pixels. The drawable size is the one the window
    // has on the display, read again at every change asked for here and once a frame.
    int width() const;
    int height() const;
    int drawableWidth() const { return drawableWidth_; }
    int drawableHeight() const { return drawableHeight_; }
    void RefreshDrawableSize();
    void SetSize(int width, int height);

    FullScreenMode fullScreenMode() const;
    void SetFullScreenMode(FullScreenMode mode);
    // The display's current mode; refresh 60 when the driver does not say.
    Resolution currentResolution() const;
    std::vector<Resolution> resolutions() const;
    void SetTitle(const std::string& title);

    int msaaSamples() const { return msaaSamples_; }
    // The samples the window was made to ask for; a change takes a new window.
    int msaaAsked() const { return msaaAsked_; }
    int vSyncCount() const { return vSyncCount_; }
    // Returns the swap interval now in force (0 where the driver cannot sync).
    int SetVSyncCount(int count);

    // Shows the frame drawn to the default framebuffer. At most one earlier frame is still being
    // drawn by the driver when this returns, so queued work (and its memory) never piles up behind a
    // loop that runs faster than the driver draws, and closing the window has little left to finish.
    void Present();
    // The default framebuffer's pixels as RGBA8, top row first.
    std::vector<std::uint8_t> ReadPixels() const;

    std::string glRenderer() const;
    std::string glVendor() const;
    std::string glVersion() const;

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool headless_ = false;
    int msaaSamples_ = 0;
    int msaaAsked_ = 0;
    int vSyncCount_ = 0;
    int drawableWidth_ = 0;
    int drawableHeight_ = 0;
    void* lastFrameFence_ = nullptr;  // the previous frame's GLsync
};

}  // namespace engine
