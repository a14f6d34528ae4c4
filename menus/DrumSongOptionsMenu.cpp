/*
 * Shows one of two option lists and turns the chosen key into a call on song select, its browser
 * or the player's profile menu. OnFrame keeps the list matched to the set list's state, Confirm
 * passes the selected key to Choose, and Choose closes the menu after a song select action.
 */
#include "menus/DrumSongOptionsMenu.h"

#include "Song/SongLibrary.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "gameplay/PlayerSlot.h"
#include "menus/SectionBrowser.h"
#include "menus/SetlistMenu.h"
#include "menus/SongSelect.h"
#include "menus/settings/PlayerProfileMenu.h"

namespace zanvel {

void DrumSongOptionsMenu::Open() {
    gameObject()->SetActive(true);
    SetSelection(0, true);
    BlockInputUntilRelease();
}

void DrumSongOptionsMenu::Hide() { gameObject()->SetActive(false); }

void DrumSongOptionsMenu::OnFrame() {
    const bool setlist = setlistMenu && setlistMenu->IsPanelVisible() && !SongLibrary::SetlistSongs.empty();
    const std::vector<std::string>& wanted = setlist ? setlistMenuStrings : songlistMenuStrings;
    // Rebuilding moves the selection to the first entry, so doing it on every frame would pin the
    // cursor there. It comes before the base OnFrame so that this frame already works with the new
    // list.
    if (menuStrings != wanted) {
        menuStrings = wanted;
        allowMultiLanguage = true;
        ComputeWindow();
        SetSelection(0, true);
    }
    BaseMenu::OnFrame();
}

void DrumSongOptionsMenu::Confirm() {
    BlockInputUntilRelease();
    BaseMenu::Confirm();
    if (const auto key = SelectedOption()) Choose(*key);
}

bool DrumSongOptionsMenu::Choose(const std::string& key) {
    // Handled before the songSelect check because this entry does not need it. It returns without
    // calling Hide.
    if (key == "drumplayerprofile") {
        // The player's own profile options, as Start on his panel opens them.
        if (inputSlot && inputSlot->profileMenu) {
            inputSlot->waitForRelease = true;
            inputSlot->profileMenu->OpenOptions();
        }
        return true;
    }
    if (!songSelect) return false;
    // The browser may be null; its two keys then fall through to the warning and return false, and
    // the menu stays open.
    SectionBrowser* browser = songSelect->sectionBrowser;
    if (key == "drumsorttip") songSelect->NextSort();
    else if (key == "drumsectiontip") songSelect->JumpToNextGroup();
    else if (key == "drumbluetip") songSelect->OpenSearch();
    else if (key == "drumsortholdtip" && browser) browser->OpenSortOptions(true);
    else if (key == "drumsectionholdtip") songSelect->OpenSectionJump(1);
    else if (key == "drumfiltertip" && browser) browser->OpenFilterOptions(true);
    else if (key == "drumblueholdtip") songSelect->ShowScores();
    else if (key == "drumsonglistGreenHoldTip" || key == "drumsetlistGreenHoldTip") songSelect->OnGreenLongPress();
    else if (key == "drumsongoptions") songSelect->OnStarPowerPressed();
    else {
        engine::Debug::LogWarning("The drum options have no action for \"" + key + "\"");
        return false;
    }
    Hide();
    return true;
}

void DrumSongOptionsMenu::Cancel() {
    BaseMenu::Cancel();
    Hide();
}

}  // namespace zanvel
