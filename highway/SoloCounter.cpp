#include "highway/SoloCounter.h"

#include <algorithm>
#include <cmath>

namespace zanvel {

void SoloCounter::LoadSolos(std::vector<SoloSection> playerSolos) {
    solos = std::move(playerSolos);
    soloIndex = 0;
}

void SoloCounter::BeginSolo() {
    soloEnded = false;
    percent = 0;
    notesHit = -1;
    const bool known = soloIndex < static_cast<int>(solos.size());
    totalNotes = known ? solos[static_cast<size_t>(soloIndex)].noteCount : 0;
    endTime = known ? solos[static_cast<size_t>(soloIndex)].time + solos[static_cast<size_t>(soloIndex)].length : 0.0f;
    AddSoloNoteHit();
}

void SoloCounter::AddSoloNoteHit() {
    if (soloEnded) return;
    notesHit = std::clamp(notesHit + 1, 0, std::max(totalNotes, 0));
    // A solo the list does not know has no notes to share out: it stays at 0 %.
    percent = totalNotes > 0 ? static_cast<int>(static_cast<float>(notesHit) / static_cast<float>(totalNotes) * 100.0f) : 0;
}

int SoloCounter::EndSolo() {
    soloEnded = true;
    ++soloIndex;
    const int h = notesHit;
    const int t = totalNotes;
    bonus = 0;
    if (percent >= 60 && t > 0) {
        const float x = ((static_cast<float>(h) / static_cast<float>(t) - 0.5f) * 2.0f) * static_cast<float>(h) * 10.0f;
        if (std::isfinite(x)) bonus = static_cast<int>(x) * 10;
    }
    if (percent == 100) {
        resultIndex = 0;
    } else if (percent >= 95) {
        resultIndex = 1;
    } else if (percent >= 90) {
        resultIndex = 2;
    } else if (percent >= 80) {
        resultIndex = 3;
    } else if (percent >= 70) {
        resultIndex = 4;
    } else if (percent >= 60) {
        resultIndex = 5;
    } else {
        resultIndex = 6;
    }
    if (t == h + 1) resultIndex = AwesomeChoke;
    return bonus;
}

void SoloCounter::Reset() {
    soloIndex = 0;
    soloEnded = true;
}

}  // namespace zanvel
