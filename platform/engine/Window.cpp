#include "engine/Window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/NativeWindowSize.h"

namespace engine {

namespace {
Window* mainWindow = nullptr;
bool driverKept = false;

Uint32 FlagsFor(FullScreenMode mode) {
    switch (mode) {
        case FullScreenMode::ExclusiveFullScreen: return SDL_WINDOW_FULLSCREEN;
        case FullScreenMode::FullScreenWindow: return SDL_WINDOW_FULLSCREEN_DESKTOP;
        case FullScreenMode::MaximizedWindow: return SDL_WINDOW_MAXIMIZED;
        case FullScreenMode::Windowed: return 0;
    }
    return 0;
}

void SetContextAttributes(int samples) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 0 ? samples : 0);
}

// The files of the libraries loaded into the process.
std::vector<std::string> LoadedLibraries() {
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* list) {
            if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0') {
                static_cast<std::vector<std::string>*>(list)->emplace_back(info->dlpi_name);
            }
            return 0;
        },
        &names);
    return names;
}

// Marks the libraries loaded since `before` (the GL driver's) as never to be unloaded. The driver
// unloads them when its display closes (ReleaseDriver) and leaves state of theirs behind: kept mapped,
// that state is still named by their files, as the leak check's list of known library leaks needs.
void KeepLibrariesLoadedSince(const std::vector<std::string>& before) {
    for (const std::string& name : LoadedLibraries()) {
        if (std::find(before.begin(), before.end(), name) != before.end()) continue;
        dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);  // the handle is kept for good
    }
}

std::string GlString(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? text : "";
}
}  // namespace

#ifdef __SANITIZE_ADDRESS__
// The leak check's tracer guesses where a dynamic TLS block starts from the 16 bytes before it,
// taken for the header an old C library put there. The GL driver's code generator has such a block
// on the main thread, and when the allocator hands it out 16 bytes into a page those bytes are the
// allocator's own chunk header: the tracer then scans from a small number and dies with a fault.
// The guess never finds a block to scan with the C library here, so the guessing is switched off.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
#endif

Window* Window::main() { return mainWindow; }
void Window::SetMain(Window* window) { mainWindow = window; }

std::unique_ptr<Window> Window::Create(const WindowSettings& settings) {
    if (settings.headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw std::runtime_error(std::string("Could not start the video system: ") + SDL_GetError());
    }
    // SDL unloads the GL driver when its last GL window goes; one load of our own keeps it until
    // ReleaseDriver, so windows made one after another (tests) do not load and unload the driver each time.
    if (!driverKept) {
        const std::vector<std::string> before = LoadedLibraries();
        driverKept = SDL_GL_LoadLibrary(nullptr) == 0;
        KeepLibrariesLoadedSince(before);
    }
    std::unique_ptr<Window> window(new Window());
    window->headless_ = settings.headless;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | FlagsFor(settings.mode);
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (settings.headless) flags |= SDL_WINDOW_HIDDEN;
    // Multisampling is a wish: retry without it when the driver refuses. The headless window draws in
    // software without it: each sample would be shaded on the CPU, and nobody watches that window.
    const int wanted = settings.headless ? 0 : settings.msaaSamples;
    for (int samples : {wanted, 0}) {
        SetContextAttributes(samples);
        window->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                           settings.width, settings.height, flags);
        if (window->window_ != nullptr) window->context_ = SDL_GL_CreateContext(window->window_);
        if (window->context_ != nullptr) break;
        if (window->window_ != nullptr) SDL_DestroyWindow(std::exchange(window->window_, nullptr));
        if (samples == 0) break;
    }
    if (window->context_ == nullptr) {
        const std::string reason = SDL_GetError();
        throw std::runtime_error("Could not create an OpenGL 3.3 window: " + reason);
    }
    int samples = 0;
    SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples);
    window->msaaSamples_ = samples;
    window->msaaAsked_ = settings.msaaSamples;
    window->SetVSyncCount(settings.vSyncCount);
    window->RefreshDrawableSize();
    return window;
}

Window::~Window() {
    if (mainWindow == this) mainWindow = nullptr;
    if (lastFrameFence_ != nullptr && context_ != nullptr) {
        MakeCurrent();
        glDeleteSync(static_cast<GLsync>(lastFrameFence_));
    }
    if (context_ != nullptr) SDL_GL_DeleteContext(context_);
    // The video system stays up until SDL_Quit: shutting it down unloads the GL driver, and a later window
    // in the same process would load it again.
    if (window_ != nullptr) SDL_DestroyWindow(window_);
}

void Window::ReleaseDriver() {
    if (!driverKept) return;
    SDL_GL_UnloadLibrary();
    driverKept = false;
}

void Window::MakeCurrent() { SDL_GL_MakeCurrent(window_, context_); }

int Window::width() const {
    int w = 0;
    SDL_GetWindowSize(window_, &w, nullptr);
    return w;
}

int Window::height() const {
    int h = 0;
    SDL_GetWindowSize(window_, nullptr, &h);
    return h;
}

void Window::RefreshDrawableSize() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    // SDL reports the size it asked the display for; the display may have kept another (a desktop
    // without a window manager grants no full screen). Where the server can be asked, its answer holds.
    if (!headless_) NativeWindowSize(window_, w, h);
    drawableWidth_ = w;
    drawableHeight_ = h;
}

void Window::SetSize(int width, int height) {
    if (width > 0 && height > 0) SDL_SetWindowSize(window_, width, height);
    RefreshDrawableSize();
}

FullScreenMode Window::fullScreenMode() const {
    const Uint32 flags = SDL_GetWindowFlags(window_);
    if ((flags & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP) return FullScreenMode::FullScreenWindow;
    if (flags & SDL_WINDOW_FULLSCREEN) return FullScreenMode::ExclusiveFullScreen;
    if (flags & SDL_WINDOW_MAXIMIZED) return FullScreenMode::MaximizedWindow;
    return FullScreenMode::Windowed;
}

void Window::SetFullScreenMode(FullScreenMode mode) {
    switch (mode) {
        case FullScreenMode::ExclusiveFullScreen: SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN); break;
        case FullScreenMode::FullScreenWindow: SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP); break;
        case FullScreenMode::MaximizedWindow:
            SDL_SetWindowFullscreen(window_, 0);
            SDL_MaximizeWindow(window_);
            break;
        case FullScreenMode::Windowed:
            SDL_SetWindowFullscreen(window_, 0);
            SDL_RestoreWindow(window_);
            break;
    }
    RefreshDrawableSize();
}

Resolution Window::currentResolution() const {
    SDL_DisplayMode mode{};
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    if (SDL_GetCurrentDisplayMode(display, &mode) != 0) return {width(), height(), 60};
    return {mode.w, mode.h, mode.refresh_rate > 0 ? mode.refresh_rate : 60};
}

std::vector<Resolution> Window::resolutions() const {
    std::vector<Resolution> list;
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    const int count = SDL_GetNumDisplayModes(display);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode{};
        if (SDL_GetDisplayMode(display, i, &mode) != 0) continue;
        const Resolution r{mode.w, mode.h, mode.refresh_rate > 0 ? mode.refresh_rate : 60};
        if (std::find(list.begin(), list.end(), r) == list.end()) list.push_back(r);
    }
    if (list.empty()) list.push_back(currentResolution());
    return list;
}

void Window::SetTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

int Window::SetVSyncCount(int count) {
    const int wanted = count > 0 ? 1 : 0;
    vSyncCount_ = SDL_GL_SetSwapInterval(wanted) == 0 ? wanted : 0;
    return vSyncCount_;
}

void Window::Present() {
    // Wait for the frame before this one, then mark the end of this one.
    if (lastFrameFence_ != nullptr) {
        auto fence = static_cast<GLsync>(std::exchange(lastFrameFence_, nullptr));
        constexpr GLuint64 Second = 1'000'000'000;
        glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, Second);
        glDeleteSync(fence);
    }
    SDL_GL_SwapWindow(window_);
    lastFrameFence_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
}

std::vector<std::uint8_t> Window::ReadPixels() const {
    const int w = drawableWidth();
    const int h = drawableHeight();
    std::vector<std::uint8_t> bottomUp(static_cast<size_t>(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // GL's rows start at the bottom; images here start at the top.
    std::vector<std::uint8_t> topDown(bottomUp.size());
    const size_t row = static_cast<size_t>(w) * 4;
    for (int y = 0; y < h; ++y) {
        std::copy_n(bottomUp.data() + static_cast<size_t>(h - 1 - y) * row, row, topDown.data() + y * row);
    }
    return topDown;
}

std::string Window::glRenderer() const { return GlString(GL_RENDERER); }
std::string Window::glVendor() const { return GlString(GL_VENDOR); }
std::string Window::glVersion() const { return GlString(GL_VERSION); }

}  // namespace engine
