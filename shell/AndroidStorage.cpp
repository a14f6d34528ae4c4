/*
 * Probes the data folder for write access and copies the built-in files into the streaming-asset
 * folder. UnpackBundledFiles empties that folder, has ParseList read the list and passes each path
 * to UnpackFile, where TargetPath checks it against both the source and the target folder. The
 * version file is written after the last copy, and IsUnpackCurrent compares it with the build's
 * text. No state is held in memory between calls: the files on disk are the only record.
 */
#include "shell/AndroidStorage.h"

#include <yaml-cpp/yaml.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "engine/Debug.h"
#include "engine/Paths.h"
#include "engine/Platform.h"
#include "engine/Resources.h"
#include "shell/GameUtils.h"

namespace zanvel {

namespace fs = std::filesystem;

namespace {

// None means the file could not be opened. An empty file gives an empty text instead, so callers
// can tell the two apart.
std::optional<std::string> ReadWholeFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return bytes.str();
}

// A missing key yields an invalid node, on which yaml-cpp's type queries throw, so the node is
// tested before IsScalar. Missing and non-scalar values both become an empty string.
std::string Member(const YAML::Node& node, const char* key) {
    const YAML::Node value = node[key];
    return value && value.IsScalar() ? value.as<std::string>() : std::string();
}

}  // namespace

bool AndroidStorage::CanWriteDataFolder() {
    // The inner block closes the stream before the removal, because Windows refuses to delete a
    // file that is still open. A file already bearing the probe's name is truncated and deleted.
    const fs::path probe = GameUtils::GetDataFolder() / ProbeFileName;
    {
        std::ofstream out(probe, std::ios::binary | std::ios::trunc);
        if (!out) return false;
    }
    std::error_code ec;
    return fs::remove(probe, ec) && !ec;
}

// Access that already exists is accepted without a probe. After a fresh request the grant alone is
// not enough: the probe file must work too.
bool AndroidStorage::EnsureStoragePermission() {
    if (engine::Platform::HasStorageAccess()) return true;
    bool granted = false;
    engine::Platform::RequestStorageAccess([&granted](bool answer) { granted = answer; });
    return granted && CanWriteDataFolder();
}

std::string AndroidStorage::BuildVersion() { return engine::Resources::LoadText("version").value_or(""); }

fs::path AndroidStorage::PackageFolder() { return engine::Paths::AssetsFolder() / "streamingAssets"; }

bool AndroidStorage::IsUnpackCurrent() {
    const auto recorded = ReadWholeFile(GameUtils::GetStreamingAssetsFolder() / VersionFileName);
    return recorded && *recorded == BuildVersion();
}

// One entry that is not a mapping rejects the whole list, while an entry without RelativePath is
// kept with an empty one, which TargetPath refuses later. A mapping without FilePaths counts as an
// empty list.
StreamingAssetsInfo AndroidStorage::ParseList(const std::string& text) {
    const YAML::Node root = YAML::Load(text);
    if (!root.IsMap()) throw std::runtime_error("the list is not a mapping");
    StreamingAssetsInfo info;
    const YAML::Node files = root["FilePaths"];
    if (!files) return info;
    if (!files.IsSequence()) throw std::runtime_error("FilePaths is not a sequence");
    for (const YAML::Node& entry : files) {
        if (!entry.IsMap()) throw std::runtime_error("an entry of FilePaths is not a mapping");
        info.FilePaths.push_back({Member(entry, "RelativePath"), Member(entry, "FileName"), Member(entry, "Extension")});
    }
    return info;
}

std::optional<fs::path> AndroidStorage::TargetPath(const fs::path& folder, const std::string& relativePath) {
    const fs::path relative(relativePath);
    // Joining a path that has a root can discard the folder on the left, so every rooted form is
    // refused. On Windows "C:x" and "/x" are not absolute, hence the two extra tests.
    if (relativePath.empty() || relative.is_absolute() || relative.has_root_name() || relative.has_root_directory())
        return std::nullopt;
    // Whole components are compared: "a..b/c" passes, "../c" does not, and "a/../c" is refused
    // although it would stay inside.
    for (const fs::path& part : relative) {
        if (part == "..") return std::nullopt;
    }
    return folder / relative;
}

engine::Routine AndroidStorage::UnpackBundledFiles() {
    const fs::path folder = GameUtils::GetStreamingAssetsFolder();
    std::error_code ec;
    // This also deletes the old version file, so if the run is broken off after a successful
    // removal, the next check finds no version. The folder itself goes as well and has to be
    // created again.
    fs::remove_all(folder, ec);
    if (ec) engine::Debug::LogError("Cannot empty '" + folder.string() + "': " + ec.message());
    GameUtils::EnsureDirectory(folder);
    co_await engine::NextFrame{};

    const fs::path source = PackageFolder();
    std::optional<StreamingAssetsInfo> list;
    if (auto text = ReadWholeFile(source / ListFileName)) {
        try {
            list = ParseList(*text);
        } catch (const std::exception& e) {
            engine::Debug::LogError(std::string("The built-in file list cannot be read: ") + e.what());
        }
    } else {
        engine::Debug::LogError("The built-in file list " + (source / ListFileName).string() + " is missing");
    }
    // The version is recorded even when the list or a file could not be read: the game state sends
    // every start whose unpack is not current back to the boot scene, so a file that is missing from
    // the package would otherwise send the game round that loop for ever.
    if (list) {
        for (const StreamingAssetFile& file : list->FilePaths) {
            UnpackFile(source, folder, file.RelativePath);
            // One file is handled per frame, so the game keeps running during a long list.
            co_await engine::NextFrame{};
        }
    }
    WriteUnpackVersion();
}

void AndroidStorage::UnpackFile(const fs::path& source, const fs::path& folder, const std::string& relativePath) {
    const auto from = TargetPath(source, relativePath);
    const auto to = TargetPath(folder, relativePath);
    // Both TargetPath calls test the same relative path, so they fail together. A target without
    // bytes therefore means that the source could not be read.
    const auto bytes = from ? ReadWholeFile(*from) : std::nullopt;
    if (!to || !bytes) {
        engine::Debug::LogWarning("Built-in file '" + relativePath + "' skipped: " +
                                  (to ? "it cannot be read" : "its path leaves the folder"));
        return;
    }
    try {
        fs::create_directories(to->parent_path());
        engine::WriteFileAtomically(*to, *bytes);
    } catch (const std::exception& e) {
        engine::Debug::LogError("Built-in file '" + relativePath + "' not written: " + e.what());
    }
}

void AndroidStorage::WriteUnpackVersion() {
    const fs::path folder = GameUtils::GetStreamingAssetsFolder();
    GameUtils::EnsureDirectory(folder);
    const fs::path path = folder / VersionFileName;
    std::error_code ec;
    // Removing the old record first means that a failed write leaves no version behind, rather
    // than an outdated one.
    fs::remove(path, ec);
    try {
        engine::WriteFileAtomically(path, BuildVersion());
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("Cannot write the unpack version: ") + e.what());
    }
}

}  // namespace zanvel
