#pragma once
// Builds a ZANVEL_INPUT_SCRIPT for one player (0 unless set; -1 is the system player, which drives a
// song started from the command line): taps of 0.1 s, each `gap` seconds after the one before, and
// presses held for a while, from a start time on.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testsupport {

// The game's action ids as the scripts press them.
namespace Action {
inline constexpr int Confirm = 0, Back = 1, Up = 5, StarPower = 6, Down = 14, Start = 16, Right = 31, Left = 32;
}

struct InputScript {
    double time = 3.0;
    int player = 0;
    std::ostringstream text;

    void Tap(int action, int times = 1, double gap = 0.25) {
        for (int i = 0; i < times; ++i) {
            text << time << ' ' << player << ' ' << action << " down\n" << time + 0.1 << ' ' << player << ' ' << action << " up\n";
            time += gap;
        }
    }
    void Hold(int action, double seconds, double gap = 0.25) {
        text << time << ' ' << player << ' ' << action << " down\n" << time + seconds << ' ' << player << ' ' << action << " up\n";
        time += seconds + gap;
    }
    void Write(const std::filesystem::path& file) const { std::ofstream(file) << text.str(); }
};

}  // namespace testsupport
