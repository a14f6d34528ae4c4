/*
 * Answers display queries from SDL, with the main window deciding how much can be told. SDL is
 * asked afresh on each call, so nothing is cached here and a display's index is good only while
 * the set of displays stays the same. Callers reach the provider through Current(), which prefers
 * an installed one.
 */
#include "engine/Displays.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/Screen.h"

namespace engine {

namespace {

class SdlDisplays final : public DisplayProvider {
public:
    std::vector<DisplayInfo> Displays() override {
        std::vector<DisplayInfo> list;
        if (!Window::main()) {
            list.push_back({0, "Display", 1920, 1080, 60, 0, 0, 1920, 1080});
            return list;
        }
        const int count = SDL_GetNumVideoDisplays();
        for (int i = 0; i < count; ++i) {
            DisplayInfo info;
            info.index = i;
            const char* name = SDL_GetDisplayName(i);
            info.name = name ? name : "Display";
            SDL_DisplayMode mode{};
            // When a query fails the fields it would have filled stay 0, and the display is still
            // listed so that list positions match SDL's indices.
            if (SDL_GetDesktopDisplayMode(i, &mode) == 0) {
                info.width = mode.w;
                info.height = mode.h;
                // SDL gives 0 for an unspecified refresh rate, which becomes 60 here; a reported
                // 144 stays 144.
                info.refreshRate = mode.refresh_rate > 0 ? mode.refresh_rate : 60;
            }
            SDL_Rect work{};
            if (SDL_GetDisplayUsableBounds(i, &work) == 0) {
                info.workX = work.x;
                info.workY = work.y;
                info.workWidth = work.w;
                info.workHeight = work.h;
            }
            list.push_back(std::move(info));
        }
        return list;
    }

    int WindowDisplay() override {
        const Window* window = Window::main();
        // SDL returns a negative index on failure; max turns it into display 0, so callers always
        // get an index that is not negative.
        return window ? std::max(0, SDL_GetWindowDisplayIndex(window->sdlWindow())) : 0;
    }

    std::vector<Resolution> Resolutions() override { return Screen::resolutions(); }

    bool MoveWindowToDisplay(int index) override {
        const Window* window = Window::main();
        // If SDL fails to count the displays it returns a negative number, and this test then
        // refuses every index.
        if (!window || index < 0 || index >= SDL_GetNumVideoDisplays()) return false;
        SDL_Rect bounds{};
        if (SDL_GetDisplayBounds(index, &bounds) != 0) return false;
        // Bounds are in desktop coordinates shared by all displays: one placed right of a 1920
        // wide primary starts at x = 1920.
        SDL_SetWindowPosition(window->sdlWindow(), bounds.x, bounds.y);
        return true;
    }
};

DisplayProvider* installed = nullptr;

}  // namespace

DisplayProvider& DisplayProvider::Current() {
    static SdlDisplays sdl;
    return installed ? *installed : sdl;
}

// Only the pointer is kept, so the provider must outlive its installation.
void DisplayProvider::Install(DisplayProvider* provider) { installed = provider; }

}  // namespace engine
