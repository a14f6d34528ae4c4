/*
 * Tests a setting that keeps a vector as three ini keys ending in _x, _y and _z, first through
 * reading and then through its comparisons. Reading fills in absent keys from the preset; writing
 * makes the current value the saved one that IsChanged compares against.
 */
#include <gtest/gtest.h>

#include "StrikeCore/INIParser.h"
#include "StrikeCore/Settings.h"
#include "highway/Vector3Setting.h"

using StrikeCore::INIParser;
using zanvel::Vector3Setting;

namespace {
const glm::vec3 HudDefault(0.08f, -1.38f, 0.0f);
}

TEST(Vector3Setting, ReadingAddsTheMissingComponentKeys) {
    struct Case {
        const char* text;
        glm::vec3 expected;
        const char* x;
    };
    for (const Case& c : {Case{"[streamer]\n", HudDefault, "0.08"}, Case{"[streamer]\nhud_position_x = 0.5\n", {0.5f, -1.38f, 0.0f}, "0.5"}}) {
        SCOPED_TRACE(c.text);
        Vector3Setting hud(StrikeCore::Settings::NoSection, "hud_position", HudDefault);
        INIParser ini;
        ini.OpenFromString(c.text);
        EXPECT_TRUE(hud.ReadIni(ini, "streamer"));
        EXPECT_EQ(hud.CurrentValue(), c.expected);
        EXPECT_FALSE(hud.IsChanged());
        EXPECT_EQ(ini.ReadValue("streamer", "hud_position_x", ""), c.x);
        EXPECT_EQ(ini.ReadValue("streamer", "hud_position_y", ""), "-1.38");
        EXPECT_EQ(ini.ReadValue("streamer", "hud_position_z", ""), "0");
    }
}

TEST(Vector3Setting, PresetWithinToleranceChangedOnAnyDifference) {
    Vector3Setting hud(StrikeCore::Settings::NoSection, "hud_position", HudDefault);
    EXPECT_TRUE(hud.IsChanged());  // nothing saved yet: (0, 0, 0)
    INIParser ini;
    ini.OpenFromString("");
    hud.WriteIni(ini, "streamer");
    EXPECT_FALSE(hud.IsChanged());

    // Off by 0.000001: within the tolerance for the preset, yet a different float from the saved
    // one, so it still counts as changed.
    hud.SetCurrentValue({0.08f, -1.380001f, 0.0f});
    EXPECT_TRUE(hud.IsPresetValue());
    EXPECT_TRUE(hud.IsChanged());
    hud.SetCurrentValue({0.09f, -1.38f, 0.0f});
    EXPECT_FALSE(hud.IsPresetValue());
    // Reset returns to the preset, which is also what was saved.
    hud.Reset();
    EXPECT_FALSE(hud.IsChanged());
}
