#pragma once
// The MD5 digest that identifies a song everywhere: library, song cache, scores, set lists and
// online song lists. Printed as 32 upper-case hex digits.
#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <istream>
#include <span>
#include <string>
#include <string_view>

namespace StrikeCore {

struct SongHash {
    static constexpr int length = 16;
    std::array<std::uint8_t, length> checksum{};  // byte 0 first, as the digest gives it

    // MD5 of the stream's contents from its current position to its end.
    void ComputeHash(std::istream& stream);
    // MD5 of the whole array.
    void ComputeHash(std::span<const std::uint8_t> data);

    // Copies the first 16 bytes; throws std::out_of_range for fewer.
    void SetData(std::span<const std::uint8_t> data);
    // Reads 32 hex digits pair by pair (either case; no character is rejected, see
    // StringUtils::HexPairToByte). Bytes are stored as the loop goes: a text shorter than 32 throws
    // std::out_of_range at the first incomplete pair with the earlier bytes already stored.
    // Characters beyond the 32nd are ignored.
    void SetData(std::string_view text);

    std::array<std::uint8_t, length> ToArray() const { return checksum; }
    // Throws std::out_of_range("dataOut does not have enough space for data") when `dataOut` has
    // fewer than startIndex + 16 bytes.
    void CopyTo(std::span<std::uint8_t> dataOut, std::size_t startIndex) const;

    std::string ToString() const;

    // The difference of the first differing bytes (unsigned), 0 when equal: the order of the text forms.
    std::int32_t CompareTo(const SongHash& other) const;
    // The sum over four groups of four bytes of b0 | b1 << 1 | b2 << 2 | b3 << 3 (0..8188).
    std::int32_t GetHashCode() const;

    bool Equals(const SongHash& other) const { return checksum == other.checksum; }
    friend bool operator==(const SongHash& a, const SongHash& b) { return a.checksum == b.checksum; }
    friend std::strong_ordering operator<=>(const SongHash& a, const SongHash& b) { return a.CompareTo(b) <=> 0; }
};

}  // namespace StrikeCore

template <>
struct std::hash<StrikeCore::SongHash> {
    std::size_t operator()(const StrikeCore::SongHash& hash) const noexcept {
        return static_cast<std::size_t>(hash.GetHashCode());
    }
};
