#pragma once
// The displays attached to the machine, the display modes offered for the game window, and moving the
// window to another display. The SDL provider is used unless another is installed (tests install a
// fake one); without a window it reports one 1920 x 1080 display and moves nothing.
#include <string>
#include <vector>

#include "engine/Window.h"

namespace engine {

struct DisplayInfo {
    int index = 0;
    std::string name;
    int width = 0;   // the display's own (system) size in pixels
    int height = 0;
    int refreshRate = 0;
    // The part not taken by panels and docks.
    int workX = 0, workY = 0, workWidth = 0, workHeight = 0;
    bool operator==(const DisplayInfo&) const = default;
};

class DisplayProvider {
public:
    virtual ~DisplayProvider() = default;
    virtual std::vector<DisplayInfo> Displays() = 0;
    // The display the main window is on (its index).
    virtual int WindowDisplay() = 0;
    // The display modes the window can be given, as the driver lists them (sizes may repeat with
    // other refresh rates).
    virtual std::vector<Resolution> Resolutions() = 0;
    // Puts the window at the top-left corner of that display; false when there is no such display.
    virtual bool MoveWindowToDisplay(int index) = 0;

    static DisplayProvider& Current();
    // Null puts the SDL provider back.
    static void Install(DisplayProvider* provider);
};

}  // namespace engine
