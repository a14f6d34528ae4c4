#pragma once
// The running program: quitting, frame rate target, focus, command line and version.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/Event.h"

namespace engine {

class Application {
public:
    // Ends the frame loop after the current frame with this exit code. The first request wins.
    static void Quit(int exitCode = 0);
    static bool isQuitRequested() { return state().quitRequested; }
    static int exitCode() { return state().exitCode; }
    // Raised once, on the main thread, after the last frame and before objects are destroyed: the place to
    // flush logs and finish pending writes.
    static Event<> quitting;

    // Frames per second the loop aims for when vsync is off; -1 or 0 is unlimited.
    static int targetFrameRate() { return state().targetFrameRate; }
    static void SetTargetFrameRate(int fps) { state().targetFrameRate = fps; }

    static bool isFocused() { return state().focused; }
    static void SetFocused(bool focused) { state().focused = focused; }

    // argv as given, the program first.
    static const std::vector<std::string>& commandLineArgs() { return state().args; }
    static void SetCommandLineArgs(std::vector<std::string> args) { state().args = std::move(args); }
    // The build's version text.
    static std::string version();
    // "LinuxPlayer".
    static std::string platform() { return "LinuxPlayer"; }
    static bool isEditor() { return false; }

    // Opens an http or https address in the system browser, started without a shell; any other
    // address is refused (false). With an opener set (tests), the address goes to it instead.
    static bool OpenURL(const std::string& url);
    static inline std::function<void(const std::string&)> urlOpener;
    // Opens an existing folder in the system file browser, its path handed over as one argument
    // without a shell; anything but an existing folder is refused (false).
    static bool OpenFolder(const std::filesystem::path& folder);

    // Back to a fresh run (between tests).
    static void Reset();

private:
    struct State {
        bool quitRequested = false;
        int exitCode = 0;
        int targetFrameRate = -1;
        bool focused = true;
        std::vector<std::string> args;
    };
    static State& state();
};

}  // namespace engine
