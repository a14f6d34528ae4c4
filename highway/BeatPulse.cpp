/*
 * Follows the beat grid with a cursor that Advance moves one line at a time. Start disables the
 * component below two lines, because Advance reads a line and its successor.
 */
#include "highway/BeatPulse.h"

#include "gameplay/GameManager.h"

namespace zanvel {

void BeatPulse::Start() {
    if (GameManager* manager = GameManager::Find()) {
        if (!beatGrid) beatGrid = manager->GetSyncTrack();
        if (!drawTime) drawTime = [manager] { return manager->DrawTime(); };
    }
    if (!beatGrid || beatGrid->GetLineCount() <= 1 || !drawTime) {
        SetEnabled(false);
        return;
    }
    Advance();
}

void BeatPulse::Advance() {
    ++index;
    const auto i = static_cast<std::size_t>(index);
    currentBeat = beatGrid->lineTimes[i];
    nextBeat = beatGrid->lineTimes[i + 1];
    interval = nextBeat - currentBeat;
}

void BeatPulse::Update() {
    const auto t = static_cast<float>(drawTime());
    if (t < 0 || t < lastTime) return;
    while (index + 2 < beatGrid->GetLineCount()) {
        if (t >= nextBeat) {
            Advance();
        } else {
            // Makes the line being counted down to the next trigger. With many lines one apart
            // from 0, t = 0.1 gives currentBeat 1 and pulse 0.9.
            nextBeat = currentBeat;
            break;
        }
    }
    if (interval > 0) pulse = (currentBeat - t) / interval;
    lastTime = t;
}

}  // namespace zanvel
