#pragma once
// The song folder editor of the settings screen: one row per folder the scan searches (the default
// one first), then "Add Folder" and "Close". Green on a configured folder removes it; "Add Folder"
// opens a one-line entry for the folder's path, which Enter (or green) adds and Escape (or red)
// drops. A path that names no folder is refused with a notice, and the typed text is kept for
// another try. While the panel is open it has the input; closing it gives it back to the page.
#include "menus/BaseMenu.h"

namespace engine {
class GameObject;
}

namespace zanvel {

class ConfirmationMenu;
class SongPathsManager;
class TextBox;

class SongPathsMenu : public BaseMenu {
public:
    // The longest path the entry takes, in characters.
    static constexpr int MaxPathLength = 1024;

    SongPathsManager* manager = nullptr;
    ConfirmationMenu* confirmMenu = nullptr;
    // The menu that had the input before the panel opened and gets it back when it closes.
    BaseMenu* parentMenu = nullptr;
    // The entry's panel, with the typed text's box on it.
    engine::GameObject* entryPanel = nullptr;
    TextBox* entry = nullptr;

    // Shows the panel over the page, which stops reading input until it closes.
    void Open(BaseMenu* from);
    bool EntryOpen() const;

    void Confirm() override;
    void Cancel() override;
    void OnFrame() override;
    void OnMenuEnabled() override;

private:
    void ShowRows();
    void OpenEntry(const std::string& typed);
    void CloseEntry();
    void CommitEntry();
    void Close();
    bool DialogShown() const;

    bool commitNextFrame_ = false;
    int entryOpenedFrame_ = -1;
    // Green and red act in the entry only once both have been let go since it opened.
    bool fretsReleased_ = false;
};

// Builds the panel hidden under `parent`, with its folder list component.
SongPathsMenu* BuildSongPathsPanel(engine::Transform* parent, ConfirmationMenu* confirmMenu);

}  // namespace zanvel
