#pragma once
// The colour profiles the players choose from: every "*.ini" file below Custom/Colors (any depth) is one
// profile, named after its file without ".ini" and registered with the settings registry as
// "GameColors_" + name. "DefaultColors" always exists and is rewritten with the default colours at the
// first load of every run.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "StrikeCore/ColorSettings.h"
#include "engine/Component.h"

namespace zanvel {

class ColorManager : public engine::Component {
public:
    static constexpr const char* ConfigPrefix = "GameColors_";

    std::filesystem::path colorsFolder;
    std::string defaultProfileName = "DefaultColors";
    // Absent until the first LoadProfiles; entry i of ProfileNames names entry i of Profiles.
    std::optional<std::vector<std::shared_ptr<StrikeCore::ColorSettings>>> Profiles;
    std::vector<std::string> ProfileNames;

    // The custom-content folder's "Colors" (made when missing); the first call builds the lists, later
    // calls refresh them.
    void LoadProfiles(const std::filesystem::path& customFolder);
    // Adds the files not listed yet and reads every listed profile again from its file.
    void RefreshProfileNames();
    std::int32_t IndexOfProfile(const std::string& name) const;
    // None for "Random"; the named profile, or "DefaultColors" for a name not listed.
    std::shared_ptr<StrikeCore::ColorSettings> GetProfile(const std::string& name) const;
    // None for the empty name; otherwise as GetProfile, "Random" included.
    std::shared_ptr<StrikeCore::ColorSettings> GetProfileForEditor(const std::string& name) const;

    // Registers the profile's file, sets up its colours at their defaults and lists it.
    void AddProfile(const std::string& name, const std::filesystem::path& file);
    // Takes the named profile off the lists; false when it is not listed.
    bool RemoveProfile(const std::string& name);

private:
    // The ".ini" files below colorsFolder in the order the file system lists them.
    std::vector<std::filesystem::path> ProfileFiles() const;
    // A profile whose file cannot be read is logged and keeps the colours it had.
    void LoadListedProfiles();
    std::shared_ptr<StrikeCore::ColorSettings> ProfileOrDefault(const std::string& name) const;
};

}  // namespace zanvel
