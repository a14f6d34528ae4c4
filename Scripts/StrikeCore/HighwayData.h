#pragma once
// One entry of the list of highways: a built-in image or video, a highway folder of the custom
// content (a "highway.webm" with a "config.ini") or a custom highway image.
#include <memory>
#include <string>

#include "StrikeCore/VideoHighwaySettings.h"

namespace StrikeCore {

struct HighwayData {
    // Built into the game: `path` is a resource path ("Highways/" + name).
    bool isResource = false;
    // What a profile's "highway_name" refers to: the file or folder name without its extension.
    std::string name;
    std::string path;
    bool isVideoHighway = false;
    // Only for video highways.
    std::shared_ptr<VideoHighwaySettings> videoHighwaySettings;
};

}  // namespace StrikeCore
