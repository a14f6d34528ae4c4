/*
 * Converts single wire values with range checks: the readers throw BinaryFormatError on a value
 * out of range instead of returning it.
 */
#include "Networking/Core/WireValues.h"

#include <cmath>
#include <limits>
#include <string>

namespace ZVNet {

void WriteGameMode(PacketWriter& writer, StrikeCore::GameMode mode) {
    writer.WriteSByte(static_cast<std::int8_t>(mode));
}

StrikeCore::GameMode ReadGameMode(PacketReader& reader) {
    // Read as signed because None lies below zero: byte 255 becomes -1 and passes, 254 becomes -2
    // and throws.
    const std::int8_t value = reader.ReadSByte();
    if (value < static_cast<std::int8_t>(StrikeCore::GameMode::None) ||
        value > static_cast<std::int8_t>(StrikeCore::GameMode::Versus))
        throw BinaryFormatError("unknown game mode " + std::to_string(value));
    return static_cast<StrikeCore::GameMode>(value);
}

NetScene ReadNetScene(PacketReader& reader) {
    const std::uint8_t value = reader.ReadByte();
    if (value > lastNetScene) throw BinaryFormatError("unknown screen " + std::to_string(value));
    return static_cast<NetScene>(value);
}

std::int32_t ReadNonNegativeInt32(PacketReader& reader) {
    const std::int32_t value = reader.ReadInt32();
    if (value < 0) throw BinaryFormatError("negative value " + std::to_string(value));
    return value;
}

std::int32_t TruncateToInt32(float value) {
    // NaN would fail both comparisons below and reach the cast, which is undefined for it.
    if (std::isnan(value)) return 0;
    if (value <= static_cast<float>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    // The int32 maximum rounds up to 2147483648 as a float, so equality must saturate too; the
    // next lower float, 2147483520, fits the cast.
    if (value >= static_cast<float>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value);
}

}  // namespace ZVNet
