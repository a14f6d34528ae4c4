#pragma once
// The panel that lists the song folders the game scans and lets the user remove the configured
// ones. The first row is the default songs folder, which cannot be removed; every other row
// removes its entry of the "path" list setting, saves the settings and rebuilds the folder list
// (the songs are not scanned again here, and no folder on disk is touched). The drawn panel
// shows `Rows`; a folder is added by typing its path, which must name an existing folder.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Song/SongFolderList.h"
#include "engine/Component.h"

namespace zanvel {

class SongPathsManager : public engine::Component {
public:
    struct Row {
        std::string text;
        bool removable = false;
        SongFolder folder;
    };

    // What the panel reads and changes of the game; each left empty uses the settings registry,
    // the game folders, the platform's case rule and the game state's folder list.
    struct Hooks {
        std::function<std::string()> defaultFolder;
        std::function<std::vector<std::string>()> readPaths;
        std::function<void(std::vector<std::string>)> writePaths;
        std::function<void()> saveSettings;  // all values, forced
        std::function<void(const std::vector<std::string>&)> folderListChanged;
        std::function<std::string(std::string_view)> translate;
        std::function<bool()> caseSensitive;
    };

    static inline SongPathsManager* Instance = nullptr;

    Hooks hooks;
    std::vector<Row> Rows;
    bool initialised = false;
    bool panelShown = false;
    // The drawn panel, shown and hidden with it; none where nothing is drawn.
    engine::GameObject* panel = nullptr;

    static void OpenEditor();
    static bool IsEditorOpen();

    void Open();
    void RebuildList();
    void DeleteFolder(const Row& row);
    // Appends a typed folder to the "path" list, saves the settings and rebuilds the folder list and
    // the rows, as removing one does. The text is only ever taken as a path: it must be absolute (or
    // start with "~/" for the home folder) and name an existing folder not yet listed. Returns why
    // not (a key of the language file), none once added.
    std::optional<std::string> AddFolder(const std::string& typed);
    void Close() { SetShown(false); }
    void Show() { SetShown(true); }
    // The folder list as the scan takes it.
    std::vector<std::string> FolderPaths() const;

    void OnEnable() override { Instance = this; }
    void OnDisable() override {
        if (Instance == this) Instance = nullptr;
    }

private:
    void SetShown(bool shown);
    void CommitPaths(const std::vector<std::string>& paths);
    std::vector<SongFolder> BuildFolders(const std::vector<std::string>& paths) const;
    std::vector<std::string> ReadPaths() const;
    std::string Translate(std::string_view key) const;
};

}  // namespace zanvel
