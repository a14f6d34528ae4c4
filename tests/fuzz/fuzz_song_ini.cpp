// Reads arbitrary bytes as a song folder's song.ini and writes it back: a file that cannot be
// written back unchanged must stay byte for byte, and a written one must read back to the same entry.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Song/SongEntry.h"
#include "Song/SongIniText.h"
#include "StrikeCore/TextFile.h"
#include "charts/ChartLog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    static const fs::path folder = fs::temp_directory_path() / ("zanvel-fuzz-song-ini-" + std::to_string(::getpid()));
    static bool initialised = [] {
        zanvel::ChartLog::SetHandler([](zanvel::ChartLogLevel, const std::string&) {});
        return true;
    }();
    (void)initialised;
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out(folder / "song.ini", std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    zanvel::SongEntry entry(folder.string());
    if (!entry.metadataLoaded) return 0;
    entry.BuildMetadata();
    const bool written = entry.WriteMetadata(false);
    if (!zanvel::SongIniText::IsRewritable(bytes)) {
        if (written || StrikeCore::TextFile::ReadAllBytes(folder / "song.ini") != bytes) std::abort();
        return 0;
    }
    if (!written) return 0;
    zanvel::SongEntry reread(folder.string());
    for (int i = 0; i < zanvel::SongEntry::INTENSITY_COUNT; ++i)
        if (reread.GetIntensity(StrikeCore::Instrument(i)) != entry.GetIntensity(StrikeCore::Instrument(i))) std::abort();
    if (reread.songLength != entry.songLength || reread.metadataCache[0] != entry.metadataCache[0]) std::abort();
    return 0;
}
