/*
 * Sets up the options of one highway by registering its config section and then creating each
 * setting under that section's key. The setting objects belong to this instance through its unique
 * pointers.
 */
#include "StrikeCore/VideoHighwaySettings.h"

#include "StrikeCore/DefaultColors.h"
#include "StrikeCore/Settings.h"

namespace StrikeCore {

// The seven pointers are null before this call. A second call replaces the setting objects, so raw
// pointers to the earlier ones dangle.
void VideoHighwaySettings::InitHighwaySettings(const std::string& filename) {
    const SectionKey section = Settings::RegisterSection(filename, "highway");
    // Created in this order: it is the key order of a newly written config.
    highwayScrollingEnabled = std::make_unique<GameSetting>(section, "scrolling_enabled", 1, 0, 1, 1);
    scalePlaybackSpeedWithNoteSpeed = std::make_unique<GameSetting>(section, "scale_playback_with_note_speed", 0, 0, 1, 1);
    mirroredRepeat = std::make_unique<GameSetting>(section, "mirrored_repeat", 0, 0, 1, 1);
    // The class declares this one before mirroredRepeat; following that order here would change
    // the key order of new configs.
    scaleFullHighwayLength = std::make_unique<GameSetting>(section, "scale_full_highway_length", 0, 0, 1, 1);
    playbackSpeed = std::make_unique<FloatGameSetting>(section, "playback_speed", 1.0f, 0.1f, 100.0f, 0.1f);
    highwayTransparency = std::make_unique<FloatGameSetting>(section, "transparency", 1.0f, 0.0f, 1.0f, 0.1f);
    color = std::make_unique<ColorGameSetting>(section, "color", DefaultColors::WHITE);
}

}  // namespace StrikeCore
