/*
 * Builds, prints, orders and hashes paths. Ordering and hashing both work on the segments' texts,
 * so equal paths always get equal hashes.
 */
#include "shell/ResourcePath.h"

#include <algorithm>
#include <functional>

namespace zanvel {

const ResourcePath ResourcePath::Empty{};

std::string ResourcePathSegment::ToString() const {
    return Kind() == ResourcePathSegmentKind::MAPPING_KEY ? GetKey() : FormatIndex(GetIndex());
}

ResourcePath ResourcePath::Append(ResourcePathSegment segment) const {
    // Works on a copy, so this path stays unchanged.
    std::vector<ResourcePathSegment> segments = segments_;
    segments.push_back(std::move(segment));
    return ResourcePath(std::move(segments));
}

std::string ResourcePath::ToString() const {
    if (segments_.empty()) return "<empty>";
    std::string text = segments_.front().ToString();
    for (std::size_t i = 1; i < segments_.size(); ++i) {
        if (segments_[i].Kind() == ResourcePathSegmentKind::MAPPING_KEY) text += "->";
        text += segments_[i].ToString();
    }
    return text;
}

int ResourcePath::CompareTo(const ResourcePath& other) const {
    const std::size_t common = std::min(segments_.size(), other.segments_.size());
    for (std::size_t i = 0; i < common; ++i) {
        // Positions compare as text, not as numbers: "[10]" orders before "[9]" because '1' is
        // less than '9'.
        const int order = segments_[i].ToString().compare(other.segments_[i].ToString());
        if (order != 0) return order < 0 ? -1 : 1;
    }
    if (segments_.size() == other.segments_.size()) return 0;
    return segments_.size() < other.segments_.size() ? -1 : 1;
}

std::size_t ResourcePath::GetHashCode() const {
    if (segments_.empty()) return static_cast<std::size_t>(-1);
    std::string joined;
    // Different splits of the same text share a hash, as with "ab", "c" and "a", "bc"; operator==
    // still tells them apart.
    for (const ResourcePathSegment& segment : segments_) joined += segment.ToString();
    return std::hash<std::string>{}(joined);
}

}  // namespace zanvel
