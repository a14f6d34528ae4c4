#pragma once
// What a person sees of the settings screen: the menu behind it dimmed, the list of pages on the left,
// the page under the cursor beside it, and the song scan's progress over both while a scan shows it.
#include <functional>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace zanvel {

class ConfirmationMenu;
class SettingsMenu;
class SongScan;

struct SettingsScreenLinks {
    engine::GameObject* mainMenu = nullptr;
    ConfirmationMenu* confirmMenu = nullptr;
    SongScan* songScan = nullptr;
    // The song list export; without it the page offers no export.
    std::function<void(bool isJSON)> startSongListExport = {};
    std::function<bool()> exportRunning = {};
    std::function<void()> refreshSongSelect = {};
    std::function<void()> openAnalyticsDialog = {};
    // The analytics question's object: while it is up the general page reads no input.
    engine::GameObject* analyticsMenu = nullptr;
};

// Built hidden under `canvas`; showing the returned menu's object opens the screen.
SettingsMenu* BuildSettingsScreen(engine::Transform* canvas, const SettingsScreenLinks& links);

}  // namespace zanvel
