#include "Song/SongPackageFormat.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "StrikeCore/Digest.h"

namespace zanvel {

namespace {

// Word B is the length times an odd constant (a bijection modulo 2^64), masked with a mix of
// word A, so the length cannot be read from either word alone.
constexpr std::uint64_t kLengthFactor = 0x9E37'79B9'7F4A'7C15ull | 1u;

constexpr std::uint64_t InverseModulo2To64(std::uint64_t odd) {
    std::uint64_t inverse = odd;  // correct to 3 bits; each Newton step doubles the correct bits
    for (int i = 0; i < 5; ++i) inverse *= 2 - odd * inverse;
    return inverse;
}

constexpr std::uint64_t kLengthFactorInverse = InverseModulo2To64(kLengthFactor);
static_assert(kLengthFactor * kLengthFactorInverse == 1);

constexpr std::uint64_t MixWordA(std::uint64_t a) {
    a ^= a >> 30;
    a *= 0xBF58'476D'1CE4'E5B9ull;
    a ^= a >> 27;
    a *= 0x94D0'49BB'1331'11EBull;
    return a ^ (a >> 31);
}

constexpr std::string_view kKeySeed = "Zanvel song package entries 20210228";
constexpr std::string_view kForeignSignature = "SNGPKG";

}  // namespace

std::optional<std::uint32_t> SongPackageFormat::HeaderLength(std::uint64_t wordA, std::uint64_t wordB) {
    const std::uint64_t length = (wordB ^ MixWordA(wordA)) * kLengthFactorInverse;
    if (length > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return std::nullopt;
    return static_cast<std::uint32_t>(length);
}

std::uint64_t SongPackageFormat::HeaderWordB(std::uint32_t length, std::uint64_t wordA) {
    return (static_cast<std::uint64_t>(length) * kLengthFactor) ^ MixWordA(wordA);
}

const std::array<std::uint8_t, 16>& SongPackageFormat::PackageKey() {
    // Built on first use from the format's own seed text.
    static const std::array<std::uint8_t, 16> key = StrikeCore::Digest::Md5Of(
        {reinterpret_cast<const std::uint8_t*>(kKeySeed.data()), kKeySeed.size()});
    return key;
}

bool SongPackageFormat::HasForeignSignature(std::span<const std::uint8_t> fileStart) {
    return fileStart.size() >= kForeignSignature.size() &&
           std::equal(kForeignSignature.begin(), kForeignSignature.end(), fileStart.begin(),
                      [](char c, std::uint8_t b) { return static_cast<std::uint8_t>(c) == b; });
}

}  // namespace zanvel
