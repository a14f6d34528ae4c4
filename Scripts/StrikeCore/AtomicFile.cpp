/*
 * Both writers pass their data as one character view to the engine's atomic file replacement.
 */
#include "StrikeCore/AtomicFile.h"

#include "engine/Paths.h"

namespace StrikeCore {

void AtomicFile::WriteAllBytes(const std::filesystem::path& path, std::span<const std::uint8_t> data) {
    // The view carries its size, so zero bytes inside the data do not end it.
    engine::WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
}

void AtomicFile::WriteAllText(const std::filesystem::path& path, std::string_view text) {
    engine::WriteFileAtomically(path, text);
}

}  // namespace StrikeCore
