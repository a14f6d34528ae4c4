#pragma once
// Checked conversions of single wire values that several messages share.
#include <cstdint>

#include "Networking/Core/MessageKind.h"
#include "Networking/Core/PacketReader.h"
#include "Networking/Core/PacketWriter.h"
#include "StrikeCore/GameMode.h"

namespace ZVNet {

// One byte, the mode's value as a signed byte (None is 255).
void WriteGameMode(PacketWriter& writer, StrikeCore::GameMode mode);
StrikeCore::GameMode ReadGameMode(PacketReader& reader);
NetScene ReadNetScene(PacketReader& reader);
// An int32 that must not be negative (a count, an index).
std::int32_t ReadNonNegativeInt32(PacketReader& reader);
// A float's value with the fraction dropped, saturating at the ends of the 32-bit range (NaN: 0).
std::int32_t TruncateToInt32(float value);

}  // namespace ZVNet
