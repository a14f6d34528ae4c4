#pragma once
// The text of a song.ini as other tools write it. Files with a byte-order mark and plain UTF-8 are
// read as such; any other bytes are taken as Windows-1252, the encoding older editors wrote, so
// accented names show as meant. Only text that will be written back the same may be rewritten.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "StrikeCore/INIParser.h"

namespace zanvel {

class SongIniText {
public:
    static std::string Decode(std::span<const std::uint8_t> bytes);
    static std::string Decode(const std::string& bytes);
    // True when rewriting the decoded text as UTF-8 keeps every character of the file: it has a
    // byte-order mark and decodes without a replaced character, or it is well-formed UTF-8.
    static bool IsRewritable(const std::string& bytes);
    // Parses the file when it exists (a missing or unreadable file leaves the parser empty) without
    // creating it. Gives whether the file was read.
    static bool OpenIfExists(StrikeCore::INIParser& ini, const std::filesystem::path& path);
};

}  // namespace zanvel
