// Loads arbitrary bytes as the score file (or, by the first byte, as the older score file), saves
// again and checks that the saved file holds exactly the entries its count gives.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Song/ScoreStore.h"
#include "Song/SongEntry.h"
#include "StrikeCore/BinaryReader.h"
#include "StrikeCore/TextFile.h"
#include "charts/ChartLog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    static const fs::path root = fs::temp_directory_path() / ("zanvel-fuzz-scores-" + std::to_string(::getpid()));
    static bool initialised = [] {
        zanvel::ChartLog::SetHandler([](zanvel::ChartLogLevel, const std::string&) {});
        return true;
    }();
    (void)initialised;
    fs::remove_all(root);
    fs::create_directories(root);
    zanvel::ScoreStore::InitPaths(root, root / "data");
    if (size == 0) return 0;
    {
        const fs::path target = data[0] & 1 ? zanvel::ScoreStore::LegacyFilePath() : zanvel::ScoreStore::ScoreFilePath();
        std::ofstream out(target, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    }

    zanvel::SongEntry song((root / "no-song").string());
    zanvel::SongEntry* library[] = {&song};
    zanvel::ScoreStore::LoadScores(library);
    zanvel::ScoreStore::SaveScores(library);

    const std::string saved = StrikeCore::TextFile::ReadAllBytes(zanvel::ScoreStore::ScoreFilePath());
    StrikeCore::BinaryReader reader({reinterpret_cast<const std::uint8_t*>(saved.data()), saved.size()});
    if (reader.ReadInt32() != zanvel::ScoreStore::Version) std::abort();
    const std::int32_t count = reader.ReadInt32();
    for (std::int32_t i = 0; i < count; ++i) {
        zanvel::SongScores scores;
        if (scores.Read(reader) == 0) std::abort();  // only entries with records are written
    }
    if (!reader.AtEnd()) std::abort();
    return 0;
}
