#pragma once
// Replaces a file's content through a temporary file in the same folder and a rename, so a crash, a
// full disk or a failed write never leaves half a file (the engine's WriteFileAtomically does the work).
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

namespace StrikeCore {

class AtomicFile {
public:
    // Throws std::runtime_error when any step fails; the old file is then unchanged and the
    // temporary file is removed.
    static void WriteAllBytes(const std::filesystem::path& path, std::span<const std::uint8_t> data);
    static void WriteAllText(const std::filesystem::path& path, std::string_view text);
};

}  // namespace StrikeCore
