/*
 * Reads the JSON description of a build and turns version texts into numbers that can be compared
 * and displayed. FromJson keeps the version as plain text; Numbers() parses it on each call, so a
 * description with an unreadable version still loads and merely yields no numbers. Parse accepts
 * two layouts and tells them apart by the count of dots.
 */
#include "menus/BuildVersion.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace zanvel {

namespace {

// A run of ASCII digits, at most nine of them, as a number.
std::optional<int> Digits(std::string_view text) {
    // Nine digits reach 999999999 at most, which fits a 32-bit int, so the conversion below cannot
    // overflow and its result needs no check.
    if (text.empty() || text.size() > 9) return std::nullopt;
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

std::optional<VersionNumbers> BuildVersion::Parse(std::string_view text) {
    const auto firstDot = text.find('.');
    const auto lastDot = text.rfind('.');
    // Without this, "122" would go on as major 122, minor 12 and patch 2, because npos + 1 wraps
    // to 0.
    if (firstDot == std::string_view::npos) return std::nullopt;
    const auto major = Digits(text.substr(0, firstDot));
    if (!major) return std::nullopt;
    if (firstDot != lastDot) {
        // Three numbers.
        const auto minor = Digits(text.substr(firstDot + 1, lastDot - firstDot - 1));
        const auto patch = Digits(text.substr(lastDot + 1));
        if (!minor || !patch) return std::nullopt;
        return VersionNumbers{*major, *minor, *patch};
    }
    // For "1.2205" the rest is "2205": minor 22, then "05" as patch 5. "1.2" gives minor 2 but
    // "1.20" gives minor 20.
    const std::string_view rest = text.substr(lastDot + 1);
    const auto minor = Digits(rest.substr(0, std::min<std::size_t>(2, rest.size())));
    if (!minor) return std::nullopt;
    int patch = 0;
    if (rest.size() > 2) {
        const auto digits = Digits(rest.substr(2));
        if (!digits) return std::nullopt;
        patch = *digits;
    }
    return VersionNumbers{*major, *minor, patch};
}

std::string BuildVersion::DisplayText(const VersionNumbers& numbers) {
    std::string text = "v" + std::to_string(numbers.major) + "." + std::to_string(numbers.minor);
    if (numbers.patch != 0) text += "." + std::to_string(numbers.patch);
    return text;
}

bool BuildVersion::IsNewer(const VersionNumbers& latest, const VersionNumbers& current) {
    if (latest.major > current.major) return true;
    if (latest.major >= current.major && latest.minor > current.minor) return true;
    // A greater major or minor has already returned, so >= can only mean equal here. 1.21.9
    // against 1.22.5 fails on the minor, and equal versions are not newer.
    return latest.major >= current.major && latest.minor >= current.minor && latest.patch > current.patch;
}

BuildVersion BuildVersion::FromJson(std::string_view text) {
    // With exceptions switched off, malformed text comes back as a discarded value, which the next
    // line reports like any other non-object.
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) throw std::runtime_error("the build description is not a JSON object");
    BuildVersion parsed;
    auto readText = [&](const char* key, std::string& into) {
        const auto found = document.find(key);
        // A missing or null text keeps its empty default; only a value of another type is an
        // error.
        if (found == document.end() || found->is_null()) return;
        if (!found->is_string()) throw std::runtime_error(std::string("\"") + key + "\" is not a text");
        into = found->get<std::string>();
    };
    readText("version", parsed.version);
    readText("download", parsed.download);
    if (const auto required = document.find("required"); required != document.end() && required->is_boolean()) {
        parsed.required = required->get<bool>();
    }
    if (const auto log = document.find("changeLog"); log != document.end() && log->is_array()) {
        for (const auto& line : *log) {
            if (line.is_string()) parsed.changeLog.push_back(line.get<std::string>());
        }
    }
    return parsed;
}

}  // namespace zanvel
