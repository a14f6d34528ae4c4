#include "Song/SongGroup.h"

namespace zanvel {

int SongGroup::ToggleCollapsed() {
    Collapsed = !Collapsed;
    const int count = static_cast<int>(Songs.size());
    return Collapsed ? -count : count;
}

void SongGroup::TrimFolderTitle(bool fullPath) {
    if (fullPath) return;
    // Playlist texts join their parts with a backslash; folder-derived ones carry the platform's
    // separator. Either counts.
    const std::size_t separator = Title.find_last_of("/\\");
    if (separator != std::string::npos) Title.erase(0, separator + 1);
}

}  // namespace zanvel
