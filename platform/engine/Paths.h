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
#include <cstddef>
#include <filesystem>
#include <functional>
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
// never leaves half a file. The temporary file is named ".<target name>.zanvel-save-XXXXXX"; stale ones
// of the same target (left by a save that was killed) are removed first. Throws
// std::filesystem::filesystem_error with the reason when it cannot; the old file is then unchanged.
void WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes);

// Removes the temporary files that killed saves left in the folder (never one a live save is writing,
// nor a file this game did not make) and gives how many; for the start, when no save has run yet.
// Recursive also sweeps every folder below it (symbolic links to folders are not followed).
std::size_t RemoveStaleTemporaryFiles(const std::filesystem::path& folder, bool recursive = false);

// Whether a file name is one the atomic writer gives its temporary files.
bool IsTemporaryFileName(std::string_view name);

// The steps of an atomic write, in their order.
enum class AtomicWriteStep { CreateTemporary, Write, Flush, Rename, FlushFolder };

// Fault injection for tests: the hook is called before each step of every atomic write with the
// step and the target. Returning false fails that step as a full disk does (ENOSPC); a hook may
// also end the process there, as a crash would. An empty hook removes it.
using AtomicWriteHook = std::function<bool(AtomicWriteStep step, const std::filesystem::path& target)>;
void SetAtomicWriteHook(AtomicWriteHook hook);

// A file-size limit then makes a write fail with EFBIG instead of killing the process with SIGXFSZ.
// Idempotent; the engine calls it at start and every atomic write makes sure of it.
void IgnoreFileSizeSignal();

}  // namespace engine
