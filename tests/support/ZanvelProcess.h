#pragma once
// Runs the real zanvel executable as a child process, the way a user or CI would, and captures what it
// prints.
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/TestDriver.h"

namespace testsupport {

struct ZanvelRun {
    int exitCode = -1;  // 128 + signal when it was killed; 124 when it ran past its time limit
    std::string output;  // standard output and standard error together
    double seconds = 0;
};

// A started zanvel that runs beside the test, for tests that run more than one at once. What it prints
// is read as it comes. Destroying it before Wait ends the process.
class ZanvelProcess {
public:
    // No display (ZANVEL_HEADLESS=1, DISPLAY and WAYLAND_DISPLAY removed), the test process's environment
    // with `env` set on top (the test process already has fresh data and persistent folders), `arguments`
    // after the program name, and the run ended after `timeoutSeconds`.
    ZanvelProcess(const std::vector<std::string>& arguments, const std::vector<std::pair<std::string, std::string>>& env,
                  int timeoutSeconds = 120);
    ~ZanvelProcess();
    ZanvelProcess(const ZanvelProcess&) = delete;
    ZanvelProcess& operator=(const ZanvelProcess&) = delete;

    // What it printed so far.
    std::string Output() const;
    // Waits until the output holds `text`; false when the process ended or `limit` passed first.
    bool WaitForOutput(const std::string& text, std::chrono::seconds limit);
    // Writes `file` (empty) as soon as the output holds `text`, at once when it does already: a script
    // waiting for it (`after FILE`) moves on once the game has said it got there.
    void WriteWhenPrinted(const std::string& text, const std::filesystem::path& file);
    // Asks it to quit as closing its window does (SIGTERM).
    void Quit();
    // Waits for it to end. A run that reported a text missing from the built-in English file is a
    // test failure.
    ZanvelRun Wait();

private:
    struct State;
    std::unique_ptr<State> state_;
};

// Frames asked of a run: each a game time and the PNG file it is written to.
using Screenshots = std::vector<std::pair<double, std::filesystem::path>>;
// Printed texts and the files written once they are printed (see WriteWhenPrinted).
using Gates = std::vector<std::pair<std::string, std::filesystem::path>>;
// What the game prints once its main menu takes presses (and again each time it opens).
inline const std::string MainMenuOpen = "Main menu open";

// Starts zanvel as above, with `gates` written as it prints their texts, and waits for it to end
// (Wait's checks included).
ZanvelRun RunZanvel(const std::vector<std::string>& arguments,
                    const std::vector<std::pair<std::string, std::string>>& env, int timeoutSeconds = 120,
                    const Gates& gates = {});

// The environment that points the game at these data and persistent folders.
using Environment = std::vector<std::pair<std::string, std::string>>;
Environment GameFolders(const std::filesystem::path& data, const std::filesystem::path& persistent);

// The window size a headless game opens at, kept in the persistent folder `persistent` as a run on a
// display keeps it.
void KeepWindowSize(const std::filesystem::path& persistent, int width, int height);

// A first start in those folders: it unpacks the built-in files and scans the songs, which takes as
// many frames as the machine needs, and quits once the main menu is up; a scripted start after it finds
// both done and keeps to the script's times.
ZanvelRun FirstStart(const Environment& folders);
// The fixture package demo.sng put alone in the library of the data folder `data`, then the first
// start in `folders` (those of `data`): a first start that fails is a fatal failure of the test, so
// call it inside ASSERT_NO_FATAL_FAILURE.
void FirstStartWithTheDemoSong(const std::filesystem::path& data, const Environment& folders);

// A scripted run that starts once the main menu takes presses, however many frames the start-up took:
// the input script `script` (the text of a RoadScript, say) is put below a gate that the game's
// "Main menu open" opens, so its times count from that frame, and so do those of `shots`, written by
// the script. The run quits 0.1 s after the last of them and of `end`, the script's own end (without
// `end`, it ends its own way: ZANVEL_QUIT_ON_SCENE in `env`, say). `work` holds the script file and
// the gate; `gates` are those of the script's own `after` parts.
ZanvelRun RunFromTheMainMenu(const std::string& script, std::optional<double> end, const Screenshots& shots,
                             const Environment& env, const std::filesystem::path& work, int timeoutSeconds = 120,
                             Gates gates = {});

// The frame at the end of `script` (the text of a RoadScript), run from the main menu at fixed steps of
// 0.02 s in `folders` with its files under `work`; a run that fails is a test failure and gives an
// empty frame.
engine::CapturedFrame FrameAtTheEnd(const std::string& script, double end, const Environment& folders,
                                    const std::filesystem::path& work);

// A song folder for a run from the command line: `seconds` of silence and `notes` green notes on
// Expert guitar, one a beat from the third beat on (at 120 beats a minute), named `name`; `ini` adds
// lines to its song.ini.
void WriteCommandLineSong(const std::filesystem::path& folder, const std::string& name, int seconds, int notes,
                          const std::string& ini = "");
// The song (a folder or a package) played from the command line by a bot on Expert guitar, in steps
// of 0.02 s that draw only the frames asked for, in these folders with `env` on top.
ZanvelRun RunSongWithBot(const std::filesystem::path& song, const Environment& env, int timeoutSeconds = 180);

// The ZANVEL_SCREENSHOT value that asks for them.
std::string ScreenshotSpec(const Screenshots& shots);

}  // namespace testsupport
