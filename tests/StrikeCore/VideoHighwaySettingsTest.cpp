/*
 * Loads highway settings from a config on disk and from one held in memory. Both tests follow the
 * same order: register a config under a name, bind the settings object to that name with
 * InitHighwaySettings, then call Load, after which CurrentValue holds the results. Settings is
 * reached through static calls, so each test uses its own name and ends by deleting its cache.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "StrikeCore/HighwayData.h"
#include "StrikeCore/Settings.h"
#include "StrikeCore/TextFile.h"
#include "tests/support/TestEnvironment.h"

using namespace StrikeCore;
namespace fs = std::filesystem;

TEST(VideoHighwaySettings, FolderConfigGainsTheMissingKeys) {
    testsupport::TempDir dir("highway");
    const fs::path config = dir / "config.ini";
    // Loading rewrites the config, so the test works on a copy and leaves the fixture unchanged.
    fs::copy_file(testsupport::FixturesDir() / "settings" / "highway_config.ini", config);
    Settings::RegisterConfigFileName("highway_Folder", config);
    VideoHighwaySettings settings;
    settings.InitHighwaySettings("highway_Folder");
    Settings::Load("highway_Folder");

    EXPECT_EQ(settings.highwayScrollingEnabled->CurrentValue(), 1);
    EXPECT_EQ(settings.playbackSpeed->CurrentValue(), 2.0f);
    EXPECT_EQ(settings.highwayTransparency->CurrentValue(), 1.0f);
    EXPECT_EQ(settings.color->CurrentValue(), (HexColor{255, 255, 255}));
    // The whole text is compared, so key order, number format (2.0f is written as 2) and the
    // closing blank line all count.
    EXPECT_EQ(TextFile::ReadAllBytes(config),
              "[highway]\nplayback_speed = 2\ncolor = #FFFFFF\ntransparency = 1\nscale_full_highway_length = 0\n"
              "mirrored_repeat = 0\nscale_playback_with_note_speed = 0\nscrolling_enabled = 1\n\n");
    Settings::DeleteFullFileCache("highway_Folder");
}

TEST(VideoHighwaySettings, BuiltInConfigClampsAndIsNeverWritten) {
    Settings::RegisterInternalConfigFileName("highway_BuiltIn", "[highway]\nplayback_speed = 500\ntransparency = -1\n");
    HighwayData data;
    data.isVideoHighway = true;
    data.videoHighwaySettings = std::make_shared<VideoHighwaySettings>();
    data.videoHighwaySettings->InitHighwaySettings("highway_BuiltIn");
    Settings::Load("highway_BuiltIn");
    // Out-of-range values are pulled to the nearest limit, not rejected: 500 becomes 100, and the
    // transparency of -1 becomes 0.
    EXPECT_EQ(data.videoHighwaySettings->playbackSpeed->CurrentValue(), 100.0f);
    EXPECT_EQ(data.videoHighwaySettings->highwayTransparency->CurrentValue(), 0.0f);
    EXPECT_FALSE(fs::exists(Settings::InternalPath));
    EXPECT_EQ(HighwayData{}.videoHighwaySettings, nullptr);  // image highways have none
    Settings::DeleteFullFileCache("highway_BuiltIn");
}
