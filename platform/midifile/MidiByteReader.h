#pragma once
// A cursor over the bytes of a MIDI file: big-endian numbers and variable-length quantities, each
// read checked against the end of its span.
#include <cstddef>
#include <cstdint>
#include <span>

namespace engine {

class MidiByteReader {
public:
    // `base` is the offset of `bytes` within the whole file, used in error messages.
    explicit MidiByteReader(std::span<const uint8_t> bytes, size_t base = 0) : bytes_(bytes), base_(base) {}

    bool AtEnd() const { return position_ >= bytes_.size(); }
    size_t Remaining() const { return bytes_.size() - position_; }
    size_t Offset() const { return base_ + position_; }

    uint8_t PeekByte() const;
    uint8_t ReadByte();
    uint16_t ReadUInt16();
    uint32_t ReadUInt32();
    // A variable-length quantity: at most four bytes of seven bits each.
    uint32_t ReadVarLength();
    std::span<const uint8_t> ReadBytes(size_t count);

    // Raises MidiFileError naming what was being read and where.
    [[noreturn]] void Fail(const char* what) const;

private:
    std::span<const uint8_t> bytes_;
    size_t base_;
    size_t position_ = 0;
};

}  // namespace engine
