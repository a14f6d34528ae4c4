#pragma once
// What the audio manager reads of a song to play it: where its stems come from and where its
// preview starts. A folder song names its folder; a package song hands over the audio sources of
// its opened package, which owns them, and a share of the package, so that it stays open for as
// long as the audio manager plays them, whoever else lets go of it first.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "Song/ISongAudioSource.h"

namespace zanvel {

class SongPackage;

struct SongAudioFiles {
    std::filesystem::path folder;
    bool isPackage = false;
    std::vector<ISongAudioSource*> packageSources;
    std::int32_t previewStart = -1;  // milliseconds; -1 when the song names none
    std::shared_ptr<SongPackage> package;  // the owner of packageSources
};

}  // namespace zanvel
