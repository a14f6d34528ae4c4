#pragma once
// The folders of the game on Linux:
//   data        user files: $ZANVEL_DATA_DIR, else $XDG_DATA_HOME/Zanvel, else ~/.local/share/Zanvel
//   persistent  caches, unpacked built-in files: $ZANVEL_PERSISTENT_DIR, else $XDG_CACHE_HOME/Zanvel,
//               else ~/.cache/Zanvel (created on first use)
//   temporary   std::filesystem::temp_directory_path()/Zanvel (created on first use)
//   assets      the read-only built-in files installed beside the executable (assets/)
//   generated   built-in files the build draws (the sprite atlases), beside the executable
//               (generated-assets/)
// The environment is read at each call, so a test that points a variable elsewhere is followed at once.
// XDG variables that are not absolute paths are ignored, as the XDG rules say.
#include <filesystem>
#include <string_view>

namespace engine {

class Paths {
public:
    static std::filesystem::path DataFolder();
    static std::filesystem::path PersistentFolder();
    static std::filesystem::path TemporaryFolder();
    static std::filesystem::path ExecutableFolder();
    static std::filesystem::path AssetsFolder();
    static std::filesystem::path GeneratedAssetsFolder();
    // Points AssetsFolder somewhere else (tests); an empty path restores the default.
    static void OverrideAssetsFolder(std::filesystem::path folder);
};

// Writes bytes to a temporary file in the target's folder and renames it over the target, so a crash
// never leaves half a file. Throws std::filesystem::filesystem_error when it cannot.
void WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes);

}  // namespace engine
