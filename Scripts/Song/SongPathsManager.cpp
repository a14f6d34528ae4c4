#include "Song/SongPathsManager.h"

#include "StrikeCore/Settings.h"
#include "engine/Debug.h"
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

std::vector<SongFolder> SongPathsManager::BuildFolders() const {
    const std::string defaultFolder =
        hooks.defaultFolder ? hooks.defaultFolder() : (GameUtils::GetDataFolder() / "Songs").string();
    const bool caseSensitive = hooks.caseSensitive ? hooks.caseSensitive() : GameUtils::IsFileSystemCaseSensitive();
    return SongFolderList::Build(defaultFolder, ReadPaths(), caseSensitive);
}

std::vector<std::string> SongPathsManager::FolderPaths() const {
    std::vector<std::string> paths;
    for (const SongFolder& folder : BuildFolders()) paths.push_back(folder.path);
    return paths;
}

void SongPathsManager::RebuildList() {
    Rows.clear();
    for (const SongFolder& folder : BuildFolders()) {
        if (folder.settingIndex < 0) Rows.push_back({Translate("Default") + " (" + folder.path + ")", false, folder});
        else Rows.push_back({folder.path, true, folder});
    }
}

void SongPathsManager::DeleteFolder(const Row& row) {
    if (!row.removable) return;
    // The row keeps the index of its setting entry: the shown path is normalised and can differ
    // from the text stored in the setting.
    engine::Debug::Log(std::to_string(row.folder.settingIndex));
    std::vector<std::string> paths = SongFolderList::WithoutEntry(ReadPaths(), row.folder.settingIndex);
    if (hooks.writePaths) hooks.writePaths(paths);
    else if (GameSettings::songPaths) GameSettings::songPaths->SetCurrentValue(paths);
    if (hooks.saveSettings) hooks.saveSettings();
    else StrikeCore::Settings::Commit(true);
    if (hooks.folderListChanged) hooks.folderListChanged(FolderPaths());
    else if (GlobalVariables::instance) GlobalVariables::instance->BuildSongFolderList();
    RebuildList();
}

}  // namespace zanvel
