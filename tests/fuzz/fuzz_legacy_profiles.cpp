// Records of the older binary profile file come from whatever an old install left behind. Any bytes
// either read or throw BinaryFormatError, and no name that reads can break the INI line it is
// later written to.
#include <cstddef>
#include <cstdint>
#include <span>

#include "StrikeCore/BinaryReader.h"
#include "gameplay/PlayerProfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    StrikeCore::BinaryReader reader(std::span<const std::uint8_t>(data, size));
    try {
        while (!reader.AtEnd()) {
            zanvel::PlayerProfile profile(-1, "");
            profile.ReadLegacyBinary(reader);
            const std::string name = profile.playerName.CurrentValue();
            if (name.find_first_of("\r\n") != std::string::npos) __builtin_trap();
            if (profile.noteSpeed.CurrentValue() < 1 || profile.controllerType.CurrentValue() > 3) __builtin_trap();
        }
    } catch (const StrikeCore::BinaryFormatError&) {
    }
    return 0;
}
