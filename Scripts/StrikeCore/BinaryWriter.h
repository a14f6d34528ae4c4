#pragma once
// Little-endian writer into a growing byte buffer; the counterpart of BinaryReader.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace StrikeCore {

class BinaryWriter {
public:
    void WriteByte(std::uint8_t value) { data_.push_back(value); }
    void WriteSByte(std::int8_t value) { WriteByte(static_cast<std::uint8_t>(value)); }
    void WriteBoolean(bool value) { WriteByte(value ? 1 : 0); }
    void WriteInt16(std::int16_t value) { WriteLittleEndian(static_cast<std::uint16_t>(value), 2); }
    void WriteUInt16(std::uint16_t value) { WriteLittleEndian(value, 2); }
    void WriteInt32(std::int32_t value) { WriteLittleEndian(static_cast<std::uint32_t>(value), 4); }
    void WriteUInt32(std::uint32_t value) { WriteLittleEndian(value, 4); }
    void WriteInt64(std::int64_t value) { WriteLittleEndian(static_cast<std::uint64_t>(value), 8); }
    void WriteUInt64(std::uint64_t value) { WriteLittleEndian(value, 8); }
    void WriteSingle(float value);
    void WriteDouble(double value);
    void Write7BitEncodedInt(std::uint32_t value);
    // The 7-bit encoded count of UTF-8 bytes, then the bytes.
    void WriteString(std::string_view value);
    void WriteBytes(std::span<const std::uint8_t> bytes) { data_.insert(data_.end(), bytes.begin(), bytes.end()); }

    const std::vector<std::uint8_t>& Data() const { return data_; }
    std::vector<std::uint8_t> Take() { return std::move(data_); }
    std::size_t Size() const { return data_.size(); }
    // Back to length 0, keeping the buffer, so one writer serves many messages without allocating.
    void Clear() { data_.clear(); }

private:
    void WriteLittleEndian(std::uint64_t value, int byteCount);
    std::vector<std::uint8_t> data_;
};

}  // namespace StrikeCore
