#pragma once
// Reading text files whose encoding a byte-order mark may select.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace StrikeCore {

class TextFile {
public:
    // The text as UTF-8. A byte-order mark selects UTF-8, UTF-16 (LE or BE) or UTF-32 (LE or BE) and
    // is dropped; without one the text is UTF-8. Code units that do not form a character (an
    // ill-formed UTF-8 sequence, a lone surrogate, a cut last unit) become U+FFFD, so the result
    // is always well-formed UTF-8.
    static std::string DecodeToUtf8(std::span<const std::uint8_t> bytes);
    // The bytes that store a UTF-8 text so that DecodeToUtf8 gives it back: the text itself, behind a
    // byte-order mark only when it begins with U+FEFF, which would otherwise be read as the mark and
    // dropped (a file that began with two marks would lose one on every save).
    static std::string EncodeUtf8(std::string_view text);
    // The whole file through DecodeToUtf8. Throws std::runtime_error when it cannot be read.
    static std::string ReadAllText(const std::filesystem::path& path);
    static std::string ReadAllBytes(const std::filesystem::path& path);
};

}  // namespace StrikeCore
