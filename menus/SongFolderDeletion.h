#pragma once
// Deleting a song from disk for "Delete Song": only the song's own folder, and only when that is
// safe. A folder is refused when it is not strictly inside one of the song folders the scan
// searches, when it is one of those folders or holds one, or when it holds another song of the
// library: deleting it would take more than the one song with it.
#include <filesystem>
#include <span>
#include <string>

namespace zanvel {

class SongEntry;

class SongFolderDeletion {
public:
    // Why the song's folder may not go, or empty when it may.
    static std::string Refusal(const SongEntry& song, std::span<const std::string> songFolders);
    // Deletes the folder with its contents; false (logged) when refused or when removing failed. A
    // packaged song's path is a file, not a folder, and fails.
    static bool Delete(const SongEntry& song, std::span<const std::string> songFolders);
};

}  // namespace zanvel
