// Reads arbitrary bytes as a set-list file: either entries come back, or none for another
// version, or a format error; never a crash, a hang or a huge allocation.
#include <cstdint>
#include <span>

#include "Song/SetlistStore.h"
#include "StrikeCore/BinaryReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const auto entries = zanvel::SetlistStore::Parse(std::span<const std::uint8_t>(data, size));
        if (entries && entries->size() > size) __builtin_trap();
    } catch (const StrikeCore::BinaryFormatError&) {
    }
    return 0;
}
