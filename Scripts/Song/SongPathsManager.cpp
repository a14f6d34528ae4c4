/*
 * Keeps the configured song folders and the rows of the panel in step. Reading runs from the
 * setting through BuildFolders, which also passes in the default folder, to Rows or FolderPaths.
 * Adding and deleting both end in CommitPaths, which writes, saves, announces and rebuilds in that
 * order. A hook that is set replaces the game's own service at that step.
 */
#include "Song/SongPathsManager.h"

#include <cstdlib>
#include <filesystem>

#include "StrikeCore/Settings.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "shell/GameSettings.h"
#include "shell/GameUtils.h"
#include "shell/GlobalVariables.h"
#include "shell/Localizer.h"

namespace zanvel {

void SongPathsManager::OpenEditor() {
    if (!Instance) return;
    Instance->Open();
    engine::Cursor::SetVisible(true);
}

bool SongPathsManager::IsEditorOpen() { return Instance && Instance->isActiveAndEnabled() && Instance->panelShown; }

void SongPathsManager::SetShown(bool shown) {
    // The flag is kept apart from the drawn panel, so IsEditorOpen also works where no panel
    // exists.
    panelShown = shown;
    if (panel) panel->SetActive(shown);
}

void SongPathsManager::Open() {
    initialised = true;
    Show();
    RebuildList();
}

std::vector<std::string> SongPathsManager::ReadPaths() const {
    if (hooks.readPaths) return hooks.readPaths();
    return GameSettings::songPaths ? GameSettings::songPaths->CurrentValue() : std::vector<std::string>{};
}

std::string SongPathsManager::Translate(std::string_view key) const {
    return hooks.translate ? hooks.translate(key) : Localizer::Instance().Translate(key);
}

std::vector<SongFolder> SongPathsManager::BuildFolders(const std::vector<std::string>& paths) const {
    const std::string defaultFolder =
        hooks.defaultFolder ? hooks.defaultFolder() : (GameUtils::GetDataFolder() / "Songs").string();
    const bool caseSensitive = hooks.caseSensitive ? hooks.caseSensitive() : GameUtils::IsFileSystemCaseSensitive();
    return SongFolderList::Build(defaultFolder, paths, caseSensitive);
}

std::vector<std::string> SongPathsManager::FolderPaths() const {
    std::vector<std::string> paths;
    for (const SongFolder& folder : BuildFolders(ReadPaths())) paths.push_back(folder.path);
    return paths;
}

void SongPathsManager::RebuildList() {
    Rows.clear();
    for (const SongFolder& folder : BuildFolders(ReadPaths())) {
        // A negative settingIndex marks the folder that has no entry in the setting, so its row
        // offers nothing to remove.
        if (folder.settingIndex < 0) Rows.push_back({Translate("Default") + " (" + folder.path + ")", false, folder});
        else Rows.push_back({folder.path, true, folder});
    }
}

void SongPathsManager::DeleteFolder(const Row& row) {
    if (!row.removable) return;
    // The row keeps the index of its setting entry: the shown path is normalised and can differ
    // from the text stored in the setting.
    engine::Debug::Log(std::to_string(row.folder.settingIndex));
    // CommitPaths clears Rows, so a row that lives there is a dangling reference once this call
    // returns and must not be used after it.
    CommitPaths(SongFolderList::WithoutEntry(ReadPaths(), row.folder.settingIndex));
}

std::optional<std::string> SongPathsManager::AddFolder(const std::string& typed) {
    namespace fs = std::filesystem;
    const auto first = typed.find_first_not_of(" \t");
    if (first == std::string::npos) return "songPathEmpty";
    // Only the ends are trimmed: two spaces, "/a b" and one space give first = 2 and last = 5, so
    // four characters are kept. The last search cannot fail, since a non-blank was found above.
    std::string text = typed.substr(first, typed.find_last_not_of(" \t") - first + 1);
    // The system's path calls stop at a NUL, so the folder tested would not be the text stored.
    if (text.find('\0') != std::string::npos) return "songPathMissing";
    // With HOME set to /home/u, "~/Songs" becomes /home/u/Songs and "~" becomes /home/u. A form
    // such as "~bob" is not expanded and fails the absolute test below.
    if (text == "~" || text.starts_with("~/")) {
        const char* home = std::getenv("HOME");
        if (!home || !*home) return "songPathNotAbsolute";
        text = home + text.substr(1);
    }
    fs::path path(text);
    if (!path.is_absolute()) return "songPathNotAbsolute";
    std::error_code error;
    if (!fs::is_directory(path, error)) return "songPathMissing";
    path = path.lexically_normal();
    std::string normal = path.string();
    // "/a/./b/" normalises to "/a/b/" and loses its last separator here; the size test keeps a
    // lone "/" whole.
    if (normal.size() > 1 && normal.back() == fs::path::preferred_separator) normal.pop_back();
    std::vector<std::string> paths = ReadPaths();
    const std::size_t before = BuildFolders(paths).size();
    paths.push_back(normal);
    // A folder listed already (the default one included) adds no row.
    if (BuildFolders(paths).size() == before) return "songPathListed";
    engine::Debug::Log("Song folder added: " + normal);
    CommitPaths(paths);
    return std::nullopt;
}

void SongPathsManager::CommitPaths(const std::vector<std::string>& paths) {
    if (hooks.writePaths) hooks.writePaths(paths);
    else if (GameSettings::songPaths) GameSettings::songPaths->SetCurrentValue(paths);
    if (hooks.saveSettings) hooks.saveSettings();
    else StrikeCore::Settings::Commit(true);
    // FolderPaths and RebuildList read the setting again, so both must follow the write or they
    // would give the old list.
    if (hooks.folderListChanged) hooks.folderListChanged(FolderPaths());
    else if (GlobalVariables::instance) GlobalVariables::instance->BuildSongFolderList();
    RebuildList();
}

}  // namespace zanvel
