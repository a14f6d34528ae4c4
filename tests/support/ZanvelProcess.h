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
    // The same once the output holds `text` `times` times: a gate for the second time a scene opens.
    void WriteWhenPrintedTimes(const std::string& text, int times, const std::filesystem::path& file);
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
// A printed text, the number of times it is to be printed, and the file written once it is.
struct CountedGate {
    std::string text;
    int times;
    std::filesystem::path file;
};
// What the game prints once its main menu takes presses (and again each time it opens).
inline const std::string MainMenuOpen = "Main menu open";
// What the game prints once a song plays: its clock runs from then on and the player's input counts.
inline const std::string SongStarted = "Song started";
// What the game prints once the scene of that name ("Gameplay", "EndOfSong", "Credits", ...) is built.
inline std::string SceneLoaded(const std::string& scene) { return "Scene loaded: " + scene; }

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
// The same run started beside the test, for runs side by side or gates of their own; Wait ends it.
std::unique_ptr<ZanvelProcess> StartFromTheMainMenu(const std::string& script, std::optional<double> end,
                                                    const Screenshots& shots, const Environment& env,
                                                    const std::filesystem::path& work, int timeoutSeconds = 120,
                                                    Gates gates = {});
// The game time (since the first frame) at which the run's output says it wrote the frame `file`;
// nothing when it did not.
std::optional<double> ScreenshotWrittenAt(const std::string& output, const std::filesystem::path& file);

// What the game prints as it loads a song to play, the song's artist and name after it.
inline const std::string SongLoading = "Loading Song: ";

// A run from the command line (`arguments`: the song and its players) that takes the frames `shots`
// the given times after the frame in which the game loaded the song, however long the start-up took,
// and quits 0.1 s after the last of them. `work` holds the script file and the gate.
ZanvelRun RunFromTheSongLoad(const std::vector<std::string>& arguments, const Screenshots& shots, const Environment& env,
                             const std::filesystem::path& work, int timeoutSeconds = 180);

// A song folder as the road tests write them: a notes.chart at 192 ticks a beat (its tempo map 4/4 at
// 120 beats a minute unless `syncTrack` says otherwise), a song.ini and `silence` seconds of silence in
// song.wav (8000 Hz mono), which the chart's [Song] names as its music stream when `namesItsAudio`;
// without `silence` the folder has no audio.
struct ChartSong {
    struct Track {
        std::string name{};                // the section: "ExpertSingle", "ExpertDrums", "Events", ...
        std::vector<std::string> lines{};  // its body, "768 = N 0 0" and the like
    };
    std::string name{};
    std::optional<int> silence{};
    bool namesItsAudio = true;
    std::vector<std::string> syncTrack{"0 = TS 4", "0 = B 120000"};
    std::vector<Track> tracks{};
    std::string artist = "Zanvel Tests";
    std::string ini{};  // lines song.ini adds after the name and the artist
};
void WriteChartSong(const std::filesystem::path& folder, const ChartSong& song);
// The chart line of a note at `tick` in `lane`, held for `length` ticks.
std::string Note(int tick, int lane, int length = 0);
// The chart line of a phrase of `kind` (2 star power, 64 a drum fill, 65 a drum roll) from `tick`,
// `length` ticks long.
std::string Phrase(int tick, int kind, int length);
// A note on every beat from `first` up to (not with) `end`, each in lane `beat % lanes`.
std::vector<std::string> NotesOnBeats(int first, int end, int lanes = 5);

// The frame at the end of `script` (the text of a RoadScript), run from the main menu at fixed steps of
// 0.02 s in `folders` with its files under `work`; a run that fails is a test failure and gives an
// empty frame.
engine::CapturedFrame FrameAtTheEnd(const std::string& script, double end, const Environment& folders,
                                    const std::filesystem::path& work);

// A song folder for a run from the command line: `seconds` of silence and `notes` green notes on
// Expert guitar, one a beat from the third beat on (at 120 beats a minute), named `name` by `artist`;
// `ini` adds lines to its song.ini.
void WriteCommandLineSong(const std::filesystem::path& folder, const std::string& name, int seconds, int notes,
                          const std::string& ini = "", const std::string& artist = "Zanvel Tests");
// The song (a folder or a package) played from the command line by a bot on Expert guitar, in steps
// of 0.02 s that draw only the frames asked for, in these folders with `env` on top.
ZanvelRun RunSongWithBot(const std::filesystem::path& song, const Environment& env, int timeoutSeconds = 180);
// That run with its frames taken as RunFromTheSongLoad takes them.
ZanvelRun RunSongWithBotFromItsLoad(const std::filesystem::path& song, const Screenshots& shots, const Environment& env,
                                    const std::filesystem::path& work, int timeoutSeconds = 180);
// The same run started beside the test, for gates of its own; Wait ends it.
std::unique_ptr<ZanvelProcess> StartSongWithBot(const std::filesystem::path& song, const Environment& env,
                                                int timeoutSeconds = 180);

// The ZANVEL_SCREENSHOT value that asks for them.
std::string ScreenshotSpec(const Screenshots& shots);

}  // namespace testsupport
