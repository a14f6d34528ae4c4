/*
 * Folds both names into one 32-bit hash, using unsigned arithmetic so that overflow wraps, and
 * joins them for use in messages.
 */
#include "StrikeCore/SectionKey.h"

namespace StrikeCore {

std::int32_t SectionKey::GetHashCode() const {
    const auto file = static_cast<std::uint32_t>(std::hash<std::string>{}(FileName));
    const auto section = static_cast<std::uint32_t>(std::hash<std::string>{}(SectionName));
    return static_cast<std::int32_t>(8993u + 23u * file + section);
}

std::string SectionKey::ToString() const { return FileName + " " + SectionName; }

}  // namespace StrikeCore
