#pragma once
// The bookkeeping of a player's solos: the share of a running solo's notes hit, and, when the solo
// ends, its rating and the bonus it adds to the player's solo bonus. The player tells it where
// solos begin and end and which notes are hit; the highway shows what it counts.
#include <vector>

#include "charts/SoloSection.h"

namespace zanvel {

class SoloCounter {
public:
    // Ratings in order: "Perfect Solo!", "Awesome Solo!", "Great Solo!", "Good Solo!", "Solid Solo!",
    // "Okay Solo...", "Messy Solo...", "Awesome Choke!" (one note missed).
    static constexpr int AwesomeChoke = 7;

    // The solos of the player's note list, in order; a remote player counts none.
    void LoadSolos(std::vector<SoloSection> playerSolos);
    void BeginSolo();
    void AddSoloNoteHit();
    // Ends the running solo; gives the bonus, which the player adds to its solo bonus.
    int EndSolo();
    void Reset();

    std::vector<SoloSection> solos;
    int soloIndex = 0;
    int percent = 0;
    int totalNotes = 0;
    int notesHit = 0;
    float endTime = 0.0f;
    bool soloEnded = true;
    int resultIndex = 0;  // rating of the last ended solo
    int bonus = 0;        // of the last ended solo
};

}  // namespace zanvel
