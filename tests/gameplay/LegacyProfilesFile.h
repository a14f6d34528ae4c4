/*
 * Builds the bytes of a legacy profile list in memory, so that a test can feed them to a reader
 * without keeping a binary file. A version and a 16-bit profile count come first, followed by one
 * record per profile in the order given.
 */
#pragma once
// The older binary profiles.bin, as its writer laid it out.
#include <cstdint>
#include <string>
#include <vector>

#include "StrikeCore/BinaryWriter.h"
#include "gameplay/ProfileStore.h"

namespace legacyprofiles {

struct LegacyProfile {
    std::string name;
    std::uint8_t noteSpeed = 7;
    std::uint8_t tilt = 1;
    std::uint8_t bot = 0;
    std::uint8_t controller = 0;
};

inline std::string LegacyFile(const std::vector<LegacyProfile>& profiles,
                              std::int32_t version = zanvel::ProfileStore::LegacyVersion) {
    StrikeCore::BinaryWriter writer;
    writer.WriteInt32(version);
    writer.WriteInt16(static_cast<std::int16_t>(profiles.size()));
    for (const LegacyProfile& p : profiles) {
        writer.WriteString(p.name);
        // A name of 3 characters is followed by 12 zero bytes. A name of 15 or more gets no
        // padding and is not cut.
        for (std::size_t i = p.name.size(); i < 15; ++i) writer.WriteByte(0);
        // The order of these bytes is the layout itself, with three zero bytes between tilt and
        // bot.
        for (std::uint8_t value : {p.noteSpeed, p.tilt, std::uint8_t{0}, std::uint8_t{0}, std::uint8_t{0}, p.bot,
                                   p.controller})
            writer.WriteByte(value);
        writer.WriteInt16(0);
    }
    const auto bytes = writer.Take();
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace legacyprofiles
