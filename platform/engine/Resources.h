#pragma once
// Read-only built-in files under the installed assets/ folder, named by their path below it with '/' and
// without extension: "Languages/en" finds assets/Languages/en.yaml (an exact file name is also accepted).
// Names that leave the folder (absolute, "..") find nothing. Names not found there are looked up in
// the build's generated assets (the sprite atlases).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources {
public:
    static std::optional<std::filesystem::path> Locate(std::string_view name);
    static bool Exists(std::string_view name) { return Locate(name).has_value(); }
    // The file's text, a leading UTF-8 byte-order mark removed.
    static std::optional<std::string> LoadText(std::string_view name);
    static std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view name);
    // The names (folder/stem) of the files directly in a folder of the installed or the generated
    // assets, sorted, each once; empty when there is none.
    static std::vector<std::string> List(std::string_view folder);
};

}  // namespace engine
