/*
 * Reads go through PeekByte and ReadBytes, which check the bounds before position_ moves, so an
 * error offset marks the start of the byte or block that was refused.
 */
#include "midifile/MidiByteReader.h"

#include <string>

#include "midifile/MidiFile.h"

namespace engine {

void MidiByteReader::Fail(const char* what) const {
    throw MidiFileError(std::string(what) + " at byte " + std::to_string(Offset()));
}

uint8_t MidiByteReader::PeekByte() const {
    if (AtEnd()) Fail("Unexpected end of data");
    return bytes_[position_];
}

uint8_t MidiByteReader::ReadByte() {
    uint8_t value = PeekByte();
    ++position_;
    return value;
}

uint16_t MidiByteReader::ReadUInt16() {
    auto b = ReadBytes(2);
    return static_cast<uint16_t>((b[0] << 8) | b[1]);
}

uint32_t MidiByteReader::ReadUInt32() {
    auto b = ReadBytes(4);
    return (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | b[3];
}

// Each byte adds its seven low bits, and a clear top bit ends the number: 0x81 0x48 gives 1 * 128
// + 72 = 200.
uint32_t MidiByteReader::ReadVarLength() {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        uint8_t b = ReadByte();
        value = (value << 7) | (b & 0x7F);
        if ((b & 0x80) == 0) return value;
    }
    Fail("Variable-length quantity longer than four bytes");
}

std::span<const uint8_t> MidiByteReader::ReadBytes(size_t count) {
    // Comparing with Remaining avoids the overflow that position_ + count could have with a huge
    // count.
    if (count > Remaining()) Fail("Length runs past the end of the data");
    auto result = bytes_.subspan(position_, count);
    position_ += count;
    return result;
}

}  // namespace engine
