#pragma once
// The options of one video highway, read from the section "highway" of the highway's own config
// ("highway_" + name: a highway folder's "config.ini", or the built-in text of a built-in one).
#include <memory>
#include <string>

#include "StrikeCore/ColorGameSetting.h"
#include "StrikeCore/FloatGameSetting.h"
#include "StrikeCore/GameSetting.h"

namespace StrikeCore {

class VideoHighwaySettings {
public:
    // No settings until InitHighwaySettings.
    VideoHighwaySettings() = default;
    VideoHighwaySettings(const VideoHighwaySettings&) = delete;
    VideoHighwaySettings& operator=(const VideoHighwaySettings&) = delete;

    // Registers the section "highway" of the config and creates the seven settings at their
    // defaults; the caller then loads the config with Settings::Load.
    void InitHighwaySettings(const std::string& filename);

    std::unique_ptr<GameSetting> highwayScrollingEnabled;
    std::unique_ptr<GameSetting> scalePlaybackSpeedWithNoteSpeed;
    std::unique_ptr<GameSetting> scaleFullHighwayLength;
    std::unique_ptr<GameSetting> mirroredRepeat;
    std::unique_ptr<FloatGameSetting> playbackSpeed;
    std::unique_ptr<FloatGameSetting> highwayTransparency;
    std::unique_ptr<ColorGameSetting> color;
};

}  // namespace StrikeCore
