#pragma once
// The constants of the song package format that both the game's reader and the package writer
// tool must agree on: the header version, the scramble that hides the compressed header length in
// the two header words, the entry cipher key and the entry header layout. Defined once here.
#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace zanvel {

class SongPackageFormat {
public:
    static constexpr std::int32_t version = 20210228;
    static constexpr std::uint64_t headerWordsSize = 16;  // words A and B
    static constexpr std::uint64_t entryHeaderSize = 32;  // stem slot, IV part 2, IV part 1, length
    static constexpr std::uint64_t entryLengthMask = 0x7FFF'FFFF'FFFF'FFFFull;  // bit 63 is not part of it

    // The compressed header length that words A and B carry, or nothing when they carry no valid
    // length (one that does not fit a signed 32-bit count).
    static std::optional<std::uint32_t> HeaderLength(std::uint64_t wordA, std::uint64_t wordB);
    // Word B for a header of `length` bytes when word A is `wordA`.
    static std::uint64_t HeaderWordB(std::uint32_t length, std::uint64_t wordA);

    // The AES-128 key of every package entry.
    static const std::array<std::uint8_t, 16>& PackageKey();

    // True for files of the other package layout that shares our extension; it begins "SNGPKG".
    static bool HasForeignSignature(std::span<const std::uint8_t> fileStart);
};

}  // namespace zanvel
