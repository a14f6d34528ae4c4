#pragma once
// One header of the grouped song list with the songs under it. Rows: the header takes row
// FirstRow and, while open, each song one row right after it.
#include <memory>
#include <string>
#include <vector>

namespace zanvel {

class SongEntry;

class SongGroup {
public:
    std::string Title;
    std::vector<std::shared_ptr<SongEntry>> Songs;
    bool Collapsed = false;
    int FirstRow = 0;

    explicit SongGroup(std::string title) : Title(std::move(title)) {}

    const std::string& GetTitle() const { return Title; }
    // The row of the group's last row: FirstRow plus the song count, or FirstRow while collapsed.
    int RowCount() const { return Collapsed ? FirstRow : FirstRow + static_cast<int>(Songs.size()); }
    // Flips Collapsed; gives the change of the row count (plus the songs when opened, minus when closed).
    int ToggleCollapsed();
    // Keeps only the part after the last folder separator unless whole paths are wanted.
    void TrimFolderTitle(bool fullPath);
};

using SongGrouping = std::vector<SongGroup>;

}  // namespace zanvel
