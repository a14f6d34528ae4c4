#pragma once
// Runs the real zanvel executable as a child process, the way a user or CI would, and captures what it
// prints.
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

struct ZanvelRun {
    int exitCode = -1;  // 128 + signal when it was killed; 124 when it ran past its time limit
    std::string output;  // standard output and standard error together
    double seconds = 0;
};

// No display (ZANVEL_HEADLESS=1, DISPLAY and WAYLAND_DISPLAY removed), the test process's environment with
// `env` set on top (the test process already has fresh data and persistent folders), `arguments` after
// the program name, and the run ended after `timeoutSeconds`.
ZanvelRun RunZanvel(const std::vector<std::string>& arguments,
                    const std::vector<std::pair<std::string, std::string>>& env, int timeoutSeconds = 120);

}  // namespace testsupport
