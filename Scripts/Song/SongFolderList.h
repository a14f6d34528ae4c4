#pragma once
// The folders the song scan searches: the default songs folder, then each usable entry of the
// "path" list setting, normalised (either slash turned into the platform's separator, made
// absolute, one trailing separator removed, lower-cased on a file system that ignores case),
// with empty, invalid and repeated entries left out. Each folder keeps the index of the setting
// entry it came from, so removing a shown folder removes exactly that entry.
#include <string>
#include <vector>

namespace zanvel {

struct SongFolder {
    std::string path;
    int settingIndex = -1;  // -1: the default songs folder
};

class SongFolderList {
public:
    static std::vector<SongFolder> Build(const std::string& defaultFolder, const std::vector<std::string>& pathEntries,
                                         bool caseSensitive);
    // The entry of that index taken out of the list; the list unchanged for an index outside it.
    static std::vector<std::string> WithoutEntry(std::vector<std::string> pathEntries, int settingIndex);
};

}  // namespace zanvel
