// Reads arbitrary bytes as a song cache file. Errors are fine; crashes, hangs and huge allocations
// are not. Records that name a package open whatever path they give, which must fail cleanly.
#include <cstdint>
#include <exception>
#include <span>

#include "Song/SongCache.h"
#include "Song/SongEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    StrikeCore::SongHash checksum;
    int records = 0;
    try {
        zanvel::SongCache::Read(std::span<const std::uint8_t>(data, size), size % 2 == 0, checksum,
                                [&records](zanvel::SongCacheRecord record) {
                                    ++records;
                                    return record.song != nullptr;
                                });
    } catch (const std::exception&) {
    }
    return 0;
}
