#pragma once
// The list that gives drum players, who navigate with their pads, what guitar players reach with
// the other frets and long presses in song select: sorting, jumping, searching, filters, scores,
// starting a set list, the song options and their profile.
#include <string>
#include <vector>

#include "menus/BaseMenu.h"

namespace zanvel {

class SetlistMenu;
class SongSelect;

class DrumSongOptionsMenu : public BaseMenu {
public:
    SongSelect* songSelect = nullptr;
    SetlistMenu* setlistMenu = nullptr;
    std::vector<std::string> songlistMenuStrings{"drumsorttip",      "drumsortholdtip", "drumsectiontip",
                                                 "drumsectionholdtip", "drumfiltertip",  "drumbluetip",
                                                 "drumblueholdtip",  "drumsonglistGreenHoldTip", "drumsongoptions",
                                                 "drumplayerprofile"};
    std::vector<std::string> setlistMenuStrings{"drumsetlistGreenHoldTip", "drumsorttip", "drumsectiontip",
                                                "drumbluetip", "drumsongoptions", "drumplayerprofile"};

    void Open();
    // Runs the action of an option key; false for a key without one.
    bool Choose(const std::string& key);

    void OnFrame() override;
    void Confirm() override;
    void Cancel() override;

private:
    void Hide();
};

}  // namespace zanvel
