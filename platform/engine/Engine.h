#pragma once
// The frame loop (see FrameHooks.h for the order of a frame) and the program's run from start to quit.
#include <functional>
#include <string_view>

namespace engine {

class Engine {
public:
    // The executable's whole run: reads the run options from the environment, runs the load-time hooks,
    // opens the window, loads firstScene and runs frames until Application::Quit or the window closes.
    // Returns the exit code (2 when the environment or the window is unusable).
    static int Run(int argc, char** argv, std::string_view firstScene);

    // One frame whose unscaled length is unscaledDelta seconds. When drawThisFrame, asked once the
    // frame's time has advanced and the script's actions due are delivered, says no, nothing is
    // rendered or presented; all else runs as ever.
    static void Frame(double unscaledDelta);
    static void Frame(double unscaledDelta, const std::function<bool()>& drawThisFrame);
    // Raises Application::quitting, destroys every object (persistent ones too) and their routines, and
    // closes the main window.
    static void Shutdown();
};

}  // namespace engine
