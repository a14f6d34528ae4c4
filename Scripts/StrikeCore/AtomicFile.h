#pragma once
// Replacing a file's content so that a crash, a full disk or a failed write never leaves half a
// file: the data goes to a temporary file in the same folder, is flushed to disk and then renamed
// over the old file.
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
