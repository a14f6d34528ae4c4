// Parses arbitrary text as an INI file, edits it and checks that the flushed file reads back with
// every edit in place and every other readable value unchanged.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "StrikeCore/INIParser.h"

namespace {

using Snapshot = std::map<std::pair<std::string, std::string>, std::string>;

// Flattens the file to (section, key) pairs, so the order of sections and keys plays no part in
// the comparison.
Snapshot Read(const StrikeCore::INIParser& ini) {
    Snapshot values;
    for (const auto& section : ini.GetSections())
        for (const auto& key : ini.GetKeys(section)) values[{section, key}] = ini.ReadValue(section, key, "");
    return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built once per process and reused for each input; the process id keeps parallel runs off
    // each other's file.
    static const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("zanvel-fuzz-ini-" + std::to_string(::getpid()) + ".ini");
    {
        // The enclosing block closes the stream, so the bytes are written out before the parser
        // opens the path.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

    StrikeCore::INIParser ini;
    ini.Open(path);
    Snapshot expected = Read(ini);
    const auto sections = ini.GetSections();
    if (!sections.empty()) {
        const auto keys = ini.GetKeys(sections.front());
        if (!keys.empty()) {
            ini.WriteValue(sections.front(), keys.front(), "edited");
            expected[{sections.front(), keys.front()}] = "edited";
        }
        // With a single key, front and back are the same, and the delete would undo the edit just
        // made.
        if (keys.size() > 1) {
            ini.KeyDelete(sections.front(), keys.back());
            expected.erase({sections.front(), keys.back()});
        }
    }
    ini.WriteValue("fuzz section", "added", 1);
    // Assignment also covers input that already holds this key.
    expected[{"fuzz section", "added"}] = "1";
    ini.Close();

    StrikeCore::INIParser check;
    check.Open(path);
    if (Read(check) != expected) std::abort();
    check.Close();
    return 0;
}
