/*
 * Splits a text into keys and values in a single pass and answers lookups from the resulting map,
 * with the key itself standing in for an entry that is absent.
 */
#include "shell/KeyValueFile.h"

#include <iostream>

#include "StrikeCore/InvariantText.h"

namespace zanvel {

namespace {

// The quotes belong to the separator, so a line with a bare equals sign is skipped.
constexpr std::string_view Separator = "'='";
constexpr std::string_view LineBreakMarker = " %n ";

// The spaces around the marker go with it: "a %n b" becomes "a", a line feed and "b".
std::string ReplaceLineBreakMarkers(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    std::size_t start = 0;
    for (std::size_t at; (at = value.find(LineBreakMarker, start)) != std::string_view::npos;
         start = at + LineBreakMarker.size()) {
        out.append(value.substr(start, at - start));
        out += '\n';
    }
    out.append(value.substr(start));
    return out;
}

}  // namespace

// Parse calls the log without testing it, so it must never stay empty.
KeyValueFile::KeyValueFile(InfoLog log) : log_(std::move(log)) {
    if (!log_) log_ = [](const std::string& message) { std::cerr << message << '\n'; };
}

void KeyValueFile::Parse(std::string_view text) {
    Entries.clear();
    std::size_t lineStart = 0;
    while (lineStart < text.size()) {
        std::size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) lineEnd = text.size();
        const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;

        const std::size_t first = line.find(Separator);
        if (first == std::string_view::npos) continue;
        const std::string_view afterFirst = line.substr(first + Separator.size());
        // Without a second separator, find gives npos and the rest of the line is taken;
        // "a'='b'='c" gives "b".
        const std::string_view rawValue = afterFirst.substr(0, afterFirst.find(Separator));

        std::string key(StrikeCore::InvariantText::Trim(line.substr(0, first)));
        // Markers are replaced before trimming; the other way round, a marker at the end would
        // lose its closing space and stay in the value as text.
        std::string value(StrikeCore::InvariantText::Trim(ReplaceLineBreakMarkers(rawValue)));
        if (Entries.contains(key)) {
            log_("An item with the same key has already been added. Key: " + key);
            return;
        }
        Entries.emplace(std::move(key), std::move(value));
    }
}

std::string KeyValueFile::GetValue(const std::string& key) const {
    if (key.empty() || Entries.empty()) return {};
    const auto found = Entries.find(key);
    return found == Entries.end() ? key : found->second;
}

}  // namespace zanvel
