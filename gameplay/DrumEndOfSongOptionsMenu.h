#pragma once
// The results screen's actions as menu rows, for drum kits whose pads cannot press the guitar
// buttons: replay, practice, random song and the screenshot, as far as the running mode allows them.
#include <string>
#include <vector>

#include "menus/BaseMenu.h"

namespace zanvel {

class EndOfSong;

class DrumEndOfSongOptionsMenu : public BaseMenu {
public:
    static inline const std::vector<std::string> quickplayStrings{"Replay", "Random Song", "Save Screenshot"};
    static inline const std::vector<std::string> practiceStrings{"Replay", "Practice", "Random Song", "Save Screenshot"};
    static inline const std::vector<std::string> setlistStrings{"Save Screenshot"};

    EndOfSong* endOfSong = nullptr;

    // Shows the rows that the mode allows.
    void Open(bool canPractice, bool setlistRunning);
    void Confirm() override;
    void Cancel() override;
};

}  // namespace zanvel
