#pragma once
// The steps of a song scan, in the order their captions are numbered.
#include <cstdint>

namespace zanvel {

enum class ScanStage : std::int32_t {
    ReadingCache = 0,
    GettingPaths = 1,
    ScanningFolders = 2,
    UpdatingMetadata = 3,
    UpdatingCharts = 4,
    WritingCache = 5,
    WritingBadSongs = 6,
    SortingMetadata = 7,
    OnlineHash = 8,
};

}  // namespace zanvel
