#pragma once
// How this run was asked to behave, from the environment:
//   ZANVEL_HEADLESS=1                  no display, no sound card: offscreen video, null audio output
//   ZANVEL_FRAME_DT=SECONDS            every frame advances time by this much; headless, frames run back to back
//   ZANVEL_QUIT_ON_SCENE=NAME[:SECONDS]  quit cleanly (exit code 0) once scene NAME has been loaded for
//                                      SECONDS of real time (default 0) and every ZANVEL_SCREENSHOT is written
//   ZANVEL_INPUT_SCRIPT=FILE           timed input actions (see InputScript)
//   ZANVEL_SCREENSHOT=SECONDS:FILE.png[,SECONDS:FILE.png...]
//                                      writes the whole frame as a PNG once SECONDS of game time have
//                                      passed since the first frame
//   ZANVEL_DRAW_CAPTURED_ONLY=1        headless, only the frames a ZANVEL_SCREENSHOT writes are drawn
//   ZANVEL_SERVICES_URL=URL            where the game-services layer posts its events (unset: nothing is sent)
//   ZANVEL_NEWS_URL=URL                the web service the main menu's news comes from (unset: no news)
//   ZANVEL_CONTENT_URL=URL             the chart-sources service: source icons and sources.txt (unset: none fetched)
//   ZANVEL_ONLINE_URL=URL              the online service with the public server list (unset: none fetched)
//   ZANVEL_UPNP_GATEWAY=URL            the device description of the UPnP gateway a hosting game asks for
//                                      its port mapping, in place of looking for routers (unset: look)
//   ZANVEL_FIRST_RUN_POPUP=0|1         0: the main menu's first-run popup counts as shown (default 1)
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// One frame to write as a PNG file.
struct ScheduledScreenshot {
    double seconds = 0;  // game time since the first frame
    std::filesystem::path file;
    bool operator==(const ScheduledScreenshot&) const = default;
};

struct RunOptions {
    bool headless = false;
    // Nobody watches the screen (the headless executable): what waits for a person ends the run instead.
    bool unattended = false;
    std::optional<double> frameDelta;
    std::optional<std::string> quitOnScene;
    double quitAfterSeconds = 0;
    std::optional<std::filesystem::path> inputScript;
    std::vector<ScheduledScreenshot> screenshots;  // in the order given
    // Headless, nobody sees a frame that is not written to a file: such frames are not drawn.
    bool drawCapturedOnly = false;
    std::string servicesUrl;
    std::string newsUrl;
    std::string contentUrl;
    std::string onlineUrl;
    std::string upnpGateway;
    std::string privacyUrl;
    // The main menu shows its first-run popup once per installation; off, it counts as shown already.
    bool firstRunPopup = true;

    // Throws std::invalid_argument naming the variable and the value when one is malformed.
    static RunOptions FromEnvironment();
    // The options of this run, read once from the environment (malformed values read as unset there).
    static const RunOptions& Current();
    // Replaces the options of this run (the executable after it has validated them; tests).
    static void SetCurrent(RunOptions options);
};

}  // namespace engine
