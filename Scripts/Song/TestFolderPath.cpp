/*
 * Logs once, on creation, whether two paths named by the provider exist on disk; without a
 * provider it logs nothing.
 */
#include "Song/TestFolderPath.h"

#include <filesystem>

#include "engine/Debug.h"

namespace zanvel {

void TestFolderPath::Awake() {
    if (!provider) return;
    // With an error code the checks report an unreadable path as missing instead of throwing.
    std::error_code error;
    const std::string folder = provider->FolderPath("Test");
    engine::Debug::Log("Folder " + folder + (std::filesystem::is_directory(folder, error) ? " exists" : " does not exist"));
    const std::string file = provider->FilePath("Test File");
    engine::Debug::Log("File " + file + (std::filesystem::is_regular_file(file, error) ? " exists" : " does not exist"));
}

}  // namespace zanvel
