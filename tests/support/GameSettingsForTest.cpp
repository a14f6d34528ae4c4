/*
 * Sets the assets folder, the localizer and the settings registry, in that order, on the first
 * call only.
 */
#include "tests/support/GameSettingsForTest.h"

#include "StrikeCore/Settings.h"
#include "engine/Paths.h"
#include "shell/GameSettings.h"
#include "shell/Localizer.h"

namespace testsupport {

void RegisterGameSettingsOnce() {
    // A masterVolume that is already set marks the registry as filled.
    if (zanvel::GameSettings::masterVolume) return;
    engine::Paths::OverrideAssetsFolder(ZANVEL_SOURCE_DIR "/assets");
    zanvel::Localizer::Instance().SetEngine(nullptr);
    StrikeCore::Settings::AddInitHook(&zanvel::GameSettings::RegisterAll);
    StrikeCore::Settings::InitSettings();
}

}  // namespace testsupport
