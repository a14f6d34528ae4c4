/*
 * Finds and reads files by relative name in two roots, the installed assets and then the generated
 * ones. Both loaders go through Locate, which checks the name with Relative before LocateIn
 * searches a root. List walks both roots itself and returns names that Locate accepts. Missing
 * files and folders give an empty result, not an exception.
 */
#include "engine/Resources.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/Paths.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The relative path of a name, or none when it would leave the assets folder.
std::optional<fs::path> Relative(std::string_view name) {
    if (name.empty()) return std::nullopt;
    const fs::path relative(name);
    if (relative.is_absolute()) return std::nullopt;
    // Compares whole path parts: "a..b" passes, while "x/../y" is refused even though it would
    // stay inside.
    for (const auto& part : relative) {
        if (part == "..") return std::nullopt;
    }
    return relative;
}

std::optional<std::string> ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

namespace {
// Tries the exact path first, then looks in the same folder for a file whose name without its last
// extension equals the last part: "Languages/en" matches en.yaml.
std::optional<fs::path> LocateIn(const fs::path& root, const fs::path& relative) {
    const fs::path exact = root / relative;
    std::error_code error;
    if (fs::is_regular_file(exact, error)) return exact;
    const fs::path folder = exact.parent_path();
    // The full last part, not its stem, so "a.b" can match "a.b.yaml".
    const std::string stem = exact.filename().string();
    std::vector<fs::path> matches;
    // With the error code, a folder that does not exist gives an empty loop instead of an
    // exception.
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.is_regular_file(error) && entry.path().stem() == stem) matches.push_back(entry.path());
    }
    if (matches.empty()) return std::nullopt;
    std::sort(matches.begin(), matches.end());  // the same file every run
    return matches.front();
}
}  // namespace

std::optional<fs::path> Resources::Locate(std::string_view name) {
    const auto relative = Relative(name);
    if (!relative) return std::nullopt;
    // A match by stem here wins even over an exact file name in the generated folder.
    if (auto found = LocateIn(Paths::AssetsFolder(), *relative)) return found;
    return LocateIn(Paths::GeneratedAssetsFolder(), *relative);
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
    const auto file = Locate(name);
    if (!file) return std::nullopt;
    auto text = ReadFile(*file);
    if (text && text->starts_with("\xEF\xBB\xBF")) text->erase(0, 3);
    return text;
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view name) {
    const auto file = Locate(name);
    if (!file) return std::nullopt;
    auto bytes = ReadFile(*file);
    if (!bytes) return std::nullopt;
    return std::vector<std::uint8_t>(bytes->begin(), bytes->end());
}

std::vector<std::string> Resources::List(std::string_view folder) {
    std::vector<std::string> names;
    // Relative refuses an empty name, so the empty folder, meaning the root itself, is handled
    // here.
    const auto relative = folder.empty() ? std::optional<fs::path>(fs::path()) : Relative(folder);
    if (!relative) return names;
    // The installed files, then those the build generated (drawn art), each name once.
    for (const fs::path& root : {Paths::AssetsFolder(), Paths::GeneratedAssetsFolder()}) {
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(root / *relative, error)) {
            if (!entry.is_regular_file(error)) continue;
            // generic_string gives '/' on every platform, the form Locate takes.
            names.push_back((*relative / entry.path().stem()).generic_string());
        }
    }
    std::sort(names.begin(), names.end());
    // unique drops only neighbouring duplicates, so the sort must come first. Files en.json and
    // en.yaml also become one name.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

}  // namespace engine
