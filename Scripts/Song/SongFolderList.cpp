/*
 * Turns the folder setting into a scan list without repeats, default folder first, and takes
 * single entries out of that setting. Build compares normalised texts, so spellings that normalise
 * alike count once, and the index it keeps is the one WithoutEntry expects.
 */
#include "Song/SongFolderList.h"

#include <algorithm>
#include <filesystem>

#include "StrikeCore/InvariantText.h"
#include "engine/Debug.h"

namespace zanvel {

namespace fs = std::filesystem;

namespace {

// The only character a path on this platform cannot hold.
bool HasInvalidPathChar(const std::string& text) { return text.find('\0') != std::string::npos; }

std::string Normalised(std::string path, bool caseSensitive) {
    std::error_code error;
    const fs::path absolute = fs::absolute(fs::path(path), error);
    if (!error) path = absolute.string();
    // The size test keeps a lone root separator, which would otherwise become an empty path.
    if (path.size() > 1 && path.back() == fs::path::preferred_separator) path.pop_back();
    return caseSensitive ? path : StrikeCore::InvariantText::ToLower(path);
}

}  // namespace

std::vector<SongFolder> SongFolderList::Build(const std::string& defaultFolder, const std::vector<std::string>& pathEntries,
                                              bool caseSensitive) {
    std::vector<SongFolder> folders;
    // Only the case of the default folder is changed here, so it must come in absolute and without
    // a trailing separator for repeats of it to be recognised.
    folders.push_back({caseSensitive ? defaultFolder : StrikeCore::InvariantText::ToLower(defaultFolder), -1});
    for (std::size_t i = 0; i < pathEntries.size(); ++i) {
        std::string text = pathEntries[i];
        std::replace(text.begin(), text.end(), '\\', static_cast<char>(fs::path::preferred_separator));
        std::replace(text.begin(), text.end(), '/', static_cast<char>(fs::path::preferred_separator));
        if (HasInvalidPathChar(text)) {
            engine::Debug::Log("Bad char detected, Skipped " + text);
            continue;
        }
        if (text.empty()) continue;
        const std::string path = Normalised(text, caseSensitive);
        const bool listed =
            std::any_of(folders.begin(), folders.end(), [&](const SongFolder& folder) { return folder.path == path; });
        // The index counts setting entries, not rows of this list: "/a/", "", "/b" give indexes 0
        // and 2.
        if (!listed) folders.push_back({path, static_cast<int>(i)});
    }
    return folders;
}

std::vector<std::string> SongFolderList::WithoutEntry(std::vector<std::string> pathEntries, int settingIndex) {
    // The default folder's -1 fails this test, so asking to remove it changes nothing.
    if (settingIndex >= 0 && static_cast<std::size_t>(settingIndex) < pathEntries.size())
        pathEntries.erase(pathEntries.begin() + settingIndex);
    return pathEntries;
}

}  // namespace zanvel
