/*
 * Keeps the list of colour profiles in step with the ini files on disk. A scan yields files, each
 * new name is registered and appended to two parallel lists, and then all listed profiles are read
 * from their files. Lookups go from name to index to profile and fall back to the default one.
 * LoadProfiles has to come first, since it sets the folder that the scans use.
 */
#include "shell/ColorManager.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <system_error>

#include "StrikeCore/Settings.h"
#include "engine/Debug.h"
#include "shell/GameUtils.h"

namespace zanvel {

namespace fs = std::filesystem;
using StrikeCore::ColorSettings;
using StrikeCore::Settings;

void ColorManager::LoadProfiles(const fs::path& customFolder) {
    colorsFolder = customFolder / "Colors";
    GameUtils::EnsureDirectory(colorsFolder);
    // An engaged Profiles marks that the first load is done; from then on the default file is no
    // longer deleted.
    if (Profiles) {
        RefreshProfileNames();
        return;
    }
    std::error_code ec;
    // The old default file goes before the scan, so its edited colours are not read back. A failed
    // removal is ignored.
    fs::remove(colorsFolder / (defaultProfileName + ".ini"), ec);
    Profiles.emplace();
    ProfileNames.clear();
    for (const fs::path& file : ProfileFiles()) AddProfile(file.stem().string(), file);
    // The lookups rely on this entry as their fallback, so it is added even without a file.
    if (IndexOfProfile(defaultProfileName) < 0) AddProfile(defaultProfileName, colorsFolder / (defaultProfileName + ".ini"));
    LoadListedProfiles();
}

// Only adds: a profile whose file has disappeared stays listed. Names are compared without their
// folder, so a new file that shares a listed name is passed over.
void ColorManager::RefreshProfileNames() {
    if (!Profiles) Profiles.emplace();
    for (const fs::path& file : ProfileFiles()) {
        const std::string name = file.stem().string();
        if (IndexOfProfile(name) < 0) AddProfile(name, file);
    }
    LoadListedProfiles();
}

std::vector<fs::path> ColorManager::ProfileFiles() const {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(colorsFolder, fs::directory_options::skip_permission_denied)) {
        std::error_code ec;
        const bool isFile = entry.is_regular_file(ec);
        // On an error isFile is false, so the entry is logged and left out while the scan goes on.
        if (ec) engine::Debug::LogWarning("Skipped " + entry.path().string() + ": " + ec.message());
        if (isFile && entry.path().extension() == ".ini") files.push_back(entry.path());
    }
    return files;
}

void ColorManager::AddProfile(const std::string& name, const fs::path& file) {
    const std::string configName = ConfigPrefix + name;
    Settings::RegisterConfigFileName(configName, file);
    auto profile = std::make_shared<ColorSettings>();
    profile->SetupSettings(configName);
    // Both lists grow together and only after the setup has succeeded, so an exception from it
    // leaves no half-listed profile.
    ProfileNames.push_back(name);
    Profiles->push_back(std::move(profile));
}

// Erases the same index from both lists to keep them aligned. The file on disk is not touched, so
// a later refresh lists the profile again; holders of the shared pointer keep their object.
bool ColorManager::RemoveProfile(const std::string& name) {
    const std::int32_t index = IndexOfProfile(name);
    if (index < 0 || !Profiles) return false;
    ProfileNames.erase(ProfileNames.begin() + index);
    Profiles->erase(Profiles->begin() + index);
    return true;
}

void ColorManager::LoadListedProfiles() {
    for (const std::string& name : ProfileNames) {
        // The try sits inside the loop so that one unreadable file does not stop the profiles
        // after it.
        try {
            Settings::Load(ConfigPrefix + name);
        } catch (const std::exception& e) {
            engine::Debug::LogError("Colour profile '" + name + "' could not be read: " + e.what());
        }
    }
}

std::int32_t ColorManager::IndexOfProfile(const std::string& name) const {
    const auto found = std::find(ProfileNames.begin(), ProfileNames.end(), name);
    return found == ProfileNames.end() ? -1 : static_cast<std::int32_t>(found - ProfileNames.begin());
}

// Throws when neither the name nor the default is listed, so a returned pointer comes from the
// list.
std::shared_ptr<ColorSettings> ColorManager::ProfileOrDefault(const std::string& name) const {
    std::int32_t index = IndexOfProfile(name);
    if (index < 0) index = IndexOfProfile(defaultProfileName);
    if (index < 0 || !Profiles || static_cast<std::size_t>(index) >= Profiles->size())
        throw std::out_of_range("no colour profile '" + name + "' and no default profile");
    return (*Profiles)[static_cast<std::size_t>(index)];
}

std::shared_ptr<ColorSettings> ColorManager::GetProfile(const std::string& name) const {
    if (name == "Random") return nullptr;
    return ProfileOrDefault(name);
}

std::shared_ptr<ColorSettings> ColorManager::GetProfileForEditor(const std::string& name) const {
    if (name.empty()) return nullptr;
    return ProfileOrDefault(name);
}

}  // namespace zanvel
