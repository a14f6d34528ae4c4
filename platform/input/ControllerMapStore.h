#pragma once
// Controller maps saved as files, one per device, in a folder the caller names (the data folder's
// "Controller Maps"). A device's file holds its maps for every layout the player changed; the others
// stay at their defaults.
#include <filesystem>
#include <optional>
#include <string>

#include "input/Controller.h"
#include "input/ControllerMap.h"

namespace engine {

class ControllerMapStore {
public:
    // The game keeps its maps in this folder of the data folder.
    static constexpr const char* FolderName = "Controller Maps";

    // An empty folder keeps maps in memory only.
    explicit ControllerMapStore(std::filesystem::path folder = {}) : folder_(std::move(folder)) {}

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path FileFor(const std::string& deviceId) const;

    // The saved map of this device and layout; none when nothing was saved. A damaged file is
    // reported and left as it is, and reads as none.
    std::optional<ControllerMap> Load(const std::string& deviceId, MapLayout layout) const;
    // The saved map, else the default of the controller's kind (custom controllers: their own default).
    ControllerMap LoadOrDefault(const Controller& controller, MapLayout layout) const;
    // Writes the map into the device's file, keeping its other layouts. Returns false (and reports
    // why) when the file cannot be written.
    bool Save(const Controller& controller, MapLayout layout, const ControllerMap& map) const;

private:
    std::filesystem::path folder_;
};

}  // namespace engine
