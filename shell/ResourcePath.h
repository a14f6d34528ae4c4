#pragma once
// Paths to a node inside a language file: a list of mapping keys and sequence positions.
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace zanvel {

enum class ResourcePathSegmentKind { MAPPING_KEY = 0, SEQUENCE_INDEX = 1 };

class ResourcePathSegment {
public:
    explicit ResourcePathSegment(std::string key) : value_(std::move(key)) {}
    explicit ResourcePathSegment(std::int32_t index) : value_(index) {}
    static ResourcePathSegment FromKey(std::string key) { return ResourcePathSegment(std::move(key)); }
    static ResourcePathSegment FromIndex(std::int32_t index) { return ResourcePathSegment(index); }

    ResourcePathSegmentKind Kind() const {
        return value_.index() == 0 ? ResourcePathSegmentKind::MAPPING_KEY : ResourcePathSegmentKind::SEQUENCE_INDEX;
    }
    const std::variant<std::string, std::int32_t>& Value() const { return value_; }
    // Each throws std::bad_variant_access on a segment of the other kind.
    const std::string& GetKey() const { return std::get<std::string>(value_); }
    std::int32_t GetIndex() const { return std::get<std::int32_t>(value_); }

    // The key, or "[n]" for a position.
    std::string ToString() const;
    static std::string FormatIndex(std::int32_t index) { return "[" + std::to_string(index) + "]"; }

    // Exact, case-sensitive keys; a key never equals a position.
    bool operator==(const ResourcePathSegment&) const = default;

private:
    std::variant<std::string, std::int32_t> value_;
};

struct ResourcePathSegmentHash {
    std::size_t operator()(const ResourcePathSegment& segment) const {
        return std::hash<std::variant<std::string, std::int32_t>>{}(segment.Value());
    }
};

class ResourcePath {
public:
    ResourcePath() = default;
    explicit ResourcePath(std::vector<ResourcePathSegment> segments) : segments_(std::move(segments)) {}
    static ResourcePath FromSegments(std::vector<ResourcePathSegment> segments) {
        return ResourcePath(std::move(segments));
    }
    static ResourcePath Of(ResourcePathSegment segment) { return ResourcePath({std::move(segment)}); }
    static const ResourcePath Empty;

    ResourcePath Append(ResourcePathSegment segment) const;
    const std::vector<ResourcePathSegment>& Segments() const { return segments_; }

    // "<empty>", or the segments joined by "->" before keys and nothing before positions:
    // "CREDITS->names[2]".
    std::string ToString() const;

    bool operator==(const ResourcePath& other) const { return segments_ == other.segments_; }
    // Segments compared pairwise by their texts; a prefix orders first.
    int CompareTo(const ResourcePath& other) const;
    bool operator<(const ResourcePath& other) const { return CompareTo(other) < 0; }
    // -1 for the empty path, else the hash of the segments' texts joined without separator.
    std::size_t GetHashCode() const;

private:
    std::vector<ResourcePathSegment> segments_;
};

}  // namespace zanvel
