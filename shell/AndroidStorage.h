#pragma once
// Storage checks of the boot and the unpacking of the built-in files. Storage access is the platform's
// (always granted on the desktop); the built-in files are the installed assets' "streamingAssets" folder,
// listed in "streamingAssets.yml", copied into the per-user streaming-asset folder and recorded there with
// "saVersion", the build's version text.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/Routine.h"

namespace zanvel {

struct StreamingAssetFile {
    std::string RelativePath;
    std::string FileName;
    std::string Extension;
};

struct StreamingAssetsInfo {
    std::vector<StreamingAssetFile> FilePaths;
};

class AndroidStorage {
public:
    static constexpr const char* VersionFileName = "saVersion";
    static constexpr const char* ListFileName = "streamingAssets.yml";
    static constexpr const char* ProbeFileName = "test.ini";

    static int GetSdkLevel() { return 0; }
    // The probe file can be created and deleted in the data folder (which it does not create).
    static bool CanWriteDataFolder();
    static bool EnsureStoragePermission();
    // "saVersion" exists and holds exactly the build's version text.
    static bool IsUnpackCurrent();
    // Runs over frames: empties the streaming-asset folder, copies every listed file into it, and writes
    // "saVersion". A list or file that cannot be read is logged and skipped; the version is still written,
    // so the unpack is not repeated until the next version.
    static engine::Routine UnpackBundledFiles();
    static void WriteUnpackVersion();

    // Copies one listed file from the package into the folder, or logs why it cannot.
    static void UnpackFile(const std::filesystem::path& source, const std::filesystem::path& folder,
                           const std::string& relativePath);

    // The build's version text: the built-in resource "version".
    static std::string BuildVersion();
    // Where the files to unpack come from: the installed assets' "streamingAssets" folder.
    static std::filesystem::path PackageFolder();
    // Parses the list; throws YAML::Exception (or std::runtime_error) when it is not one.
    static StreamingAssetsInfo ParseList(const std::string& text);
    // The target below `folder`, or none for a path that is absolute or climbs out with "..".
    static std::optional<std::filesystem::path> TargetPath(const std::filesystem::path& folder,
                                                           const std::string& relativePath);
};

}  // namespace zanvel
