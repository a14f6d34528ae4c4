// Player profile records come from online peers, so any bytes may arrive. A record that reads
// must write back as a record that reads to the same bytes again.
#include <cstddef>
#include <cstdint>
#include <span>

#include "StrikeCore/BasePlayerProfile.h"
#include "StrikeCore/BinaryReader.h"
#include "StrikeCore/BinaryWriter.h"

namespace {

std::vector<std::uint8_t> ReadAndWrite(std::span<const std::uint8_t> bytes) {
    StrikeCore::BasePlayerProfile profile(1, 4, 2, "fuzz_profiles");
    StrikeCore::BinaryReader reader(bytes);
    profile.ReadBinaryRemote(reader);
    StrikeCore::BinaryWriter writer;
    profile.WriteBinaryRemote(writer);
    return writer.Take();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> first;
    try {
        first = ReadAndWrite({data, size});
    } catch (const StrikeCore::BinaryFormatError&) {
        return 0;
    }
    if (ReadAndWrite(first) != first) __builtin_trap();
    return 0;
}
