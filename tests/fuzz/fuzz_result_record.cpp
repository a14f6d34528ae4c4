// Reads a score screenshot's result record from arbitrary bytes: the reader must never crash, hang or
// allocate by a count it found in the bytes, and a record it reads whole must write out and read back
// unchanged.
#include <cstddef>
#include <cstdint>
#include <span>

#include "StrikeCore/BinaryReader.h"
#include "highway/SongResultRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zanvel::SongResultRecord record;
    StrikeCore::BinaryReader reader(std::span(data, size));
    try {
        record.Read(reader);
    } catch (const StrikeCore::BinaryFormatError&) {
        return 0;
    }
    if (record.players.size() > size) __builtin_trap();
    if (record.version == zanvel::SongResultRecord::FormatVersion && record.players.size() == static_cast<std::size_t>(record.playerCount)) {
        // What is written reads back to the same record.
        const auto written = record.Serialize();
        zanvel::SongResultRecord again;
        again.Deserialize(written);
        if (again.Serialize() != written) __builtin_trap();
    }
    return 0;
}
