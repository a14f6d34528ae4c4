#pragma once
// What a player does in a road test of the real executable, written as a ZANVEL_INPUT_SCRIPT file: taps
// and holds of input actions and typed text, each at the time the one before it left off. The player is
// 0 unless set; -1 is the system player, which drives a song started from the command line.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testsupport {

// The game's action ids as the scripts press them.
namespace Action {
inline constexpr int Confirm = 0, Back = 1, Up = 5, StarPower = 6, Down = 14, Start = 16, Right = 31, Left = 32;
}

class RoadScript {
public:
    // The main menu is up well before three seconds of game time.
    explicit RoadScript(double start = 3.0) : time(start) {}

    // Presses of `action`, each 0.1 s long and `gap` seconds after the one before.
    void Tap(int action, int times = 1, double gap = 0.25) {
        for (int i = 0; i < times; ++i) Hold(action, 0.1, gap);
    }
    // The action held down for `seconds` (a long press from 0.5 s); the next action comes `gap` seconds
    // after the press, or 0.1 s after the release when the gap is shorter than the hold.
    void Hold(int action, double seconds, double gap = 0.25) {
        text_ << time << ' ' << player << ' ' << action << " down\n" << time + seconds << ' ' << player << ' ' << action << " up\n";
        time += gap > seconds ? gap : seconds + 0.1;
    }
    // `typed` typed on the keyboard in one frame (quotes, backslashes, enter '\n' and backspace '\b'
    // escaped), then `gap` seconds on.
    void Type(const std::string& typed, double gap = 0.25) {
        text_ << time << " 0 text \"";
        for (char c : typed) {
            if (c == '\n') text_ << "\\n";
            else if (c == '\b') text_ << "\\b";
            else text_ << (c == '"' || c == '\\' ? "\\" : "") << c;
        }
        text_ << "\"\n";
        time += gap;
    }
    // The keyboard key of that name (as the script names keys: "F12", "Escape", ...) pressed for 0.1 s.
    void PressKey(const std::string& name, double gap = 0.25) {
        text_ << time << " 0 key " << name << " down\n" << time + 0.1 << " 0 key " << name << " up\n";
        time += gap;
    }
    // A mouse click (0.1 s held) at a pixel of the window, from its top-left corner.
    void Click(int x, int y, double gap = 0.25) {
        text_ << time << " mouse " << x << ' ' << y << '\n' << time << " mouse left down\n" << time + 0.1 << " mouse left up\n";
        time += gap;
    }
    // The frame at this moment written to `file` as a PNG; below `After`, a frame taken a set time
    // after the moment the test saw the run reach. The frame already shows what a press at the same
    // moment does, so a frame of the state before a press is taken a little earlier.
    void Screenshot(const std::filesystem::path& file) { text_ << time << " screenshot " << file.string() << '\n'; }
    void Wait(double seconds) { time += seconds; }
    // What follows starts at `seconds` (of the script, or of its section after `After`).
    RoadScript& At(double seconds) {
        time = seconds;
        return *this;
    }
    // What follows waits for `file` to exist: its times count from the frame that finds the file, and
    // what came before and is not delivered by then is dropped, but for releases, which come at once (a
    // cut-off tap leaves nothing held). So a test moves a run on once it has seen the run get there.
    void After(const std::filesystem::path& file) {
        text_ << "after " << file.string() << '\n';
        time = 0;
    }
    // The game quits cleanly here, as closing its window does.
    void Quit() { text_ << time << " quit\n"; }

    std::string Text() const { return text_.str(); }
    void Save(const std::filesystem::path& file) const { std::ofstream(file) << Text(); }

    double time;
    int player = 0;

private:
    std::ostringstream text_;
};

// Player 0 joins seat 0 with Start at 2 s and takes the profile list's first choice (Guest while no
// profile is saved); the main menu is theirs from the script's time on.
inline void JoinAsGuest(RoadScript& script) {
    script.player = 0;
    script.time = 2.0;
    script.Tap(Action::Start, 1, 0.5);
    script.Tap(Action::Confirm, 1, 1.5);
}

// From the main menu of a started game: seat 0 joins as Guest (the profile list's first choice while
// no profile is saved), opens Settings and goes into page `page` (0 General, 1 Audio, 2 Video,
// 3 Gameplay), whose first row is then selected.
inline void OpenSettingsPage(RoadScript& script, int page) {
    script.Tap(Action::Start, 1, 0.4);
    script.Tap(Action::Confirm, 1, 0.5);
    script.Tap(Action::Down, 5);  // to Settings
    script.Tap(Action::Confirm, 1, 0.5);
    script.Tap(Action::Down, page);
    script.Tap(Action::Confirm, 1, 0.5);
}

// Seats `players` players from the main menu of a started game: each presses Start and takes the
// profile list's first choice (Guest while no profile is saved), player 0 picks the main menu's row
// `modeRow` (0 Quickplay, 1 Versus) and the first song, and every player confirms the first
// instrument, Expert, and Ready on the modifiers and the confirm pages. The script's time is then
// that of the last Ready, after which the song loads.
inline void SeatPlayersAndStart(RoadScript& script, int players, int modeRow = 0) {
    const auto tap = [&script](int player, double at, int action) {
        script.player = player;
        script.time = at;
        script.Tap(action);
    };
    for (int p = 0; p < players; ++p) tap(p, 2.0 + 0.3 * p, Action::Start);
    const double chosen = 2.0 + 0.3 * players + 0.5;
    for (int p = 0; p < players; ++p) tap(p, chosen + 0.2 * p, Action::Confirm);
    double t = chosen + 0.2 * players + 1.2;
    for (int row = 0; row < modeRow; ++row, t += 0.3) tap(0, t, Action::Down);
    tap(0, t, Action::Confirm);
    tap(0, t + 2.0, Action::Confirm);
    for (int page = 0; page < 4; ++page)
        for (int p = 0; p < players; ++p) tap(p, t + 4.0 + 0.5 * page, Action::Confirm);
    script.player = 0;
    script.time = t + 5.5;
}

}  // namespace testsupport
