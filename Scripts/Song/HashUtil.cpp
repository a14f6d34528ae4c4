#include "Song/HashUtil.h"

#include "StrikeCore/StringUtils.h"

namespace zanvel {

std::string HashUtil::ToHexString(std::span<const std::uint8_t> bytes) {
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const auto b : bytes) {
        const auto [high, low] = StrikeCore::StringUtils::ByteToHexChars(b);
        text += high;
        text += low;
    }
    return text;
}

}  // namespace zanvel
