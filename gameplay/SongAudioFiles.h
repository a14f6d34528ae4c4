#pragma once
// What the audio manager reads of a song to play it: where its stems come from and where its
// preview starts. A folder song names its folder; a package song hands over the audio sources of
// its opened package, which keeps owning them.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "Song/ISongAudioSource.h"

namespace zanvel {

struct SongAudioFiles {
    std::filesystem::path folder;
    bool isPackage = false;
    std::vector<ISongAudioSource*> packageSources;
    std::int32_t previewStart = -1;  // milliseconds; -1 when the song names none
};

}  // namespace zanvel
