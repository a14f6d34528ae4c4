/*
 * Fills the 16-byte checksum from an MD5 run, raw bytes or hex text, and derives text, an ordering
 * and a hash code from it. Streams pass through Digest into the byte form of SetData, while a
 * span's digest is assigned directly.
 */
#include "StrikeCore/SongHash.h"

#include <algorithm>
#include <stdexcept>

#include "StrikeCore/Digest.h"
#include "StrikeCore/StringUtils.h"

namespace StrikeCore {

void SongHash::ComputeHash(std::istream& stream) {
    auto digest = Digest::Md5();
    digest.Update(stream);
    SetData(digest.Final());
}

void SongHash::ComputeHash(std::span<const std::uint8_t> data) { checksum = Digest::Md5Of(data); }

void SongHash::SetData(std::span<const std::uint8_t> data) {
    // Checked before copying, so input that is too short leaves the old checksum intact.
    if (data.size() < checksum.size()) throw std::out_of_range("SongHash needs 16 bytes of data");
    std::copy_n(data.begin(), checksum.size(), checksum.begin());
}

void SongHash::SetData(std::string_view text) {
    for (std::size_t i = 0; i < checksum.size(); ++i) {
        if (text.size() < 2 * i + 2) throw std::out_of_range("SongHash text needs 32 hex digits");
        checksum[i] = StringUtils::HexPairToByte(text.substr(2 * i, 2));
    }
}

void SongHash::CopyTo(std::span<std::uint8_t> dataOut, std::size_t startIndex) const {
    // Testing startIndex first keeps the unsigned subtraction from wrapping. With 20 bytes, index
    // 4 leaves 16 and fits; index 5 leaves 15 and throws.
    if (dataOut.size() < startIndex || dataOut.size() - startIndex < checksum.size())
        throw std::out_of_range("dataOut does not have enough space for data");
    std::copy(checksum.begin(), checksum.end(), dataOut.begin() + static_cast<std::ptrdiff_t>(startIndex));
}

std::string SongHash::ToString() const {
    std::string text;
    text.reserve(2 * checksum.size());
    for (auto b : checksum) {
        auto [high, low] = StringUtils::ByteToHexChars(b);
        text += high;
        text += low;
    }
    return text;
}

std::int32_t SongHash::CompareTo(const SongHash& other) const {
    // The subtraction is done in int, so 0x01 against 0xFF gives -254 instead of wrapping.
    for (std::size_t i = 0; i < checksum.size(); ++i)
        if (checksum[i] != other.checksum[i]) return static_cast<std::int32_t>(checksum[i]) - other.checksum[i];
    return 0;
}

std::int32_t SongHash::GetHashCode() const {
    std::int32_t sum = 0;
    // Sixteen bytes of 1 give 1 | 2 | 4 | 8 = 15 per group, 60 in all.
    for (std::size_t g = 0; g < checksum.size(); g += 4)
        sum += checksum[g] | checksum[g + 1] << 1 | checksum[g + 2] << 2 | checksum[g + 3] << 3;
    return sum;
}

}  // namespace StrikeCore
