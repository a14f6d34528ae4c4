#pragma once
// Connects the messages of the libraries that cannot reach the engine's log themselves (the settings
// registry, the chart readers, key-value files) to it. Installed once, at load time.
#include "shell/KeyValueFile.h"

namespace zanvel {

class StartupLogHandlers {
public:
    static void Install();
    // The information log that key-value files of the game are made with.
    static KeyValueFile::InfoLog KeyValueFileLog();
};

}  // namespace zanvel
