#pragma once
// Names one section of one registered configuration: the config name (not a path) and the
// section's name inside the file.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace StrikeCore {

struct SectionKey {
    std::string FileName;
    std::string SectionName;

    bool operator==(const SectionKey&) const = default;  // ordinal, case-sensitive
    // 8993 + 23 × hash(FileName) + hash(SectionName), wrapping.
    std::int32_t GetHashCode() const;
    // FileName, " ", SectionName.
    std::string ToString() const;
};

}  // namespace StrikeCore

template <>
struct std::hash<StrikeCore::SectionKey> {
    std::size_t operator()(const StrikeCore::SectionKey& key) const noexcept {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(key.GetHashCode()));
    }
};
