#pragma once
// The Song Settings page of the pause menu: the current song's own offset, video start time and end
// events switch, edited in a working value and written into the song's song.ini when the page is left
// after a change (every other key of the file is kept). A song in a package has no song.ini: its page
// shows the options but does not edit them.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "menus/BaseMenu.h"
#include "menus/settings/PauseMenuLink.h"

namespace zanvel {

class ConfirmationMenu;
class SongEntry;
class SongIniOptions;

class SongSettingsMenu : public BaseMenu {
public:
    static inline const std::vector<std::string> Options{"Song Offset", "Video Start Time", "End Events"};

    PauseMenuLink pauseMenu;
    ConfirmationMenu* confirmMenu = nullptr;
    // One per row: the value of the row being edited.
    std::vector<engine::ui::Text*> valueLabels;
    // The song being played; the game state's by default. Its options are the ones the song library
    // writes into song.ini.
    std::function<std::shared_ptr<SongEntry>()> currentSong;

    std::int32_t workingValue = 0;
    bool changed = false;

    void OnMenuEnabled() override;
    void OnFrame() override;
    void Confirm() override;
    void Cancel() override;
    void MoveUp() override;
    void MoveDown() override;
    void NavigateRight() override;
    void NavigateLeft() override;

    bool IsEditing() const { return !editedOption.empty(); }
    // The label text of a value of that option: "true"/"false" for the end events, else milliseconds.
    static std::string ValueText(const std::string& option, std::int32_t value);

private:
    std::shared_ptr<SongEntry> CurrentSong() const;
    static SongIniOptions* CurrentOptions();
    std::int32_t ReadValue(const std::string& option) const;
    void WriteValue(const std::string& option, std::int32_t value) const;
    void Step(std::int32_t amount, bool withEndEvents);
    void ShowValue();
    void ClearValue();
    void Close();
};

}  // namespace zanvel
