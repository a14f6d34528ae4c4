#pragma once
// The game's own saves of six file kinds. Each kind writes one of two versions of its file through
// the game's code and reads the file back through the game's reader. The files live where the game
// keeps them (the process's data and persistent folders), so the start-up cleanup sees them too.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace savetest {

struct SaveKind {
    std::string name;
    std::filesystem::path target;
    // Writes version 0 or 1; false when the save reported a failure by its answer.
    std::function<bool(int version)> save;
    // The version the game's reader finds in the file; -1 for neither.
    std::function<int()> read;
};

inline const std::vector<std::string> SaveKindNames{"settings", "scores",   "setlists",
                                                    "profiles", "songcache", "controllermaps"};

// Made once per process, on first use.
SaveKind& SaveKindNamed(const std::string& name);

// The temporary files the game's writer made for the target that are still there.
std::vector<std::filesystem::path> TemporaryFilesOf(const std::filesystem::path& target);

std::string ReadBytes(const std::filesystem::path& path);

}  // namespace savetest
