/*
 * Adds and removes colour profiles, keeping the folder, ColorManager's register and its list of
 * names in step. Both functions make their checks first and change nothing when they refuse; after
 * a change they refresh the names.
 */
#include "menus/settings/ColorProfileFiles.h"

#include <filesystem>
#include <system_error>

#include "StrikeCore/Settings.h"
#include "menus/InputValidators.h"
#include "shell/ColorManager.h"
#include "text/Utf8.h"

namespace zanvel::ColorProfileFiles {

namespace fs = std::filesystem;
using StrikeCore::Settings;

CreateResult Create(ColorManager& colors, const std::string& name) {
    // "Random" is the profile panel's choice of any profile, never a profile of its own.
    if (!FilenameValidator::IsValidName(engine::DecodeUtf8(name)) || name == "Random") return CreateResult::InvalidName;
    const fs::path file = colors.colorsFolder / (name + ".ini");
    // With an error code a failed check counts as "not there" instead of throwing.
    std::error_code ec;
    // Either a file on disk or a listed profile is enough to refuse the name.
    if (fs::exists(file, ec) || colors.IndexOfProfile(name) >= 0) return CreateResult::Exists;
    colors.AddProfile(name, file);
    colors.RefreshProfileNames();
    return CreateResult::Created;
}

bool Delete(ColorManager& colors, const std::string& name) {
    if (name == colors.defaultProfileName || colors.IndexOfProfile(name) < 0) return false;
    // Built once, because the file and its cache are dropped under the same key.
    const std::string configName = ColorManager::ConfigPrefix + name;
    Settings::DeleteFile(configName);
    colors.RemoveProfile(name);
    colors.RefreshProfileNames();
    Settings::DeleteFullFileCache(configName);
    return true;
}

}  // namespace zanvel::ColorProfileFiles
