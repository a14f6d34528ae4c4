#pragma once
// The boot scene's routine for a song named on the command line: creates the persistent game objects,
// waits for the game state's first frame and the input layer, picks the profile, checks the song folder
// and hands over to gameplay, or shows why it cannot in a message box whose "OK" quits.
#include <memory>
#include <string>
#include <vector>

#include "engine/Routine.h"

namespace zanvel {

class CliGameLauncher;
class PlayerProfile;

engine::Routine CliLaunchRoutine(CliGameLauncher& launcher);

// The profile whose player name is exactly `name`; the last of several alike, none without a match.
std::shared_ptr<PlayerProfile> FindProfileByName(const std::vector<std::shared_ptr<PlayerProfile>>& profiles,
                                                 const std::string& name);

}  // namespace zanvel
