#pragma once
// The description of the latest published build, as the game's web service gives it in JSON, and the
// version numbers read from a version text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zanvel {

struct VersionNumbers {
    int major = 0;
    int minor = 0;
    int patch = 0;
    bool operator==(const VersionNumbers&) const = default;
};

struct BuildVersion {
    std::string version;
    std::string download;
    bool required = false;
    std::vector<std::string> changeLog;

    // "1.22" and "1.2205" are major 1, minor 22 (the two digits after the last dot), patch 0 and 5;
    // a text of three numbers, "0.1.4", reads as major, minor and patch as they stand. None for a
    // text that is not a version (no dot, a part that is not a number, nothing after the dot).
    static std::optional<VersionNumbers> Parse(std::string_view text);
    // "v1.22.5"; a patch of 0 is left out ("v1.22", "v0.2"), every other number is written as it is.
    static std::string DisplayText(const VersionNumbers& numbers);
    // Whether `latest` is a newer build than `current`.
    static bool IsNewer(const VersionNumbers& latest, const VersionNumbers& current);
    // Throws std::runtime_error naming what is wrong with the document.
    static BuildVersion FromJson(std::string_view text);

    std::optional<VersionNumbers> Numbers() const { return Parse(version); }
};

}  // namespace zanvel
