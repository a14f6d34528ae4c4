#pragma once
// Bounded little-endian reader over bytes held in memory. Every read checks the bytes that are
// left: a length, count or offset that does not fit throws BinaryFormatError, so bad input never
// reads out of range or makes a huge allocation.
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace StrikeCore {

class BinaryFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class BinaryReader {
public:
    explicit BinaryReader(std::span<const std::uint8_t> data) : data_(data) {}

    std::size_t Position() const { return position_; }
    std::size_t Length() const { return data_.size(); }
    std::size_t Remaining() const { return data_.size() - position_; }
    bool AtEnd() const { return position_ == data_.size(); }
    // Throws when `position` lies beyond the end.
    void Seek(std::size_t position);
    void Skip(std::size_t count);

    std::uint8_t ReadByte();
    std::int8_t ReadSByte();
    // One byte; any value but 0 is true.
    bool ReadBoolean();
    std::int16_t ReadInt16();
    std::uint16_t ReadUInt16();
    std::int32_t ReadInt32();
    std::uint32_t ReadUInt32();
    std::int64_t ReadInt64();
    std::uint64_t ReadUInt64();
    float ReadSingle();
    double ReadDouble();

    // Unsigned variable-length integer: seven bits per byte, least significant group first, the
    // high bit set on every byte but the last. More than five bytes, or bits beyond 32, are an error.
    std::uint32_t Read7BitEncodedInt();
    // The 7-bit encoded count of UTF-8 bytes, then the bytes.
    std::string ReadString();
    // `count` bytes; throws when fewer are left.
    std::span<const std::uint8_t> ReadBytes(std::size_t count) {
        if (count > Remaining()) ThrowShort(count);
        const auto bytes = data_.subspan(position_, count);
        position_ += count;
        return bytes;
    }

private:
    [[noreturn]] void ThrowShort(std::size_t count) const;
    template <class T>
    T ReadLittleEndian();

    std::span<const std::uint8_t> data_;
    std::size_t position_ = 0;
};

}  // namespace StrikeCore
