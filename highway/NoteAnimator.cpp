/*
 * Steps two shared frame counters, each on its own clock. Start reads both rates from the
 * settings; every tick then adds the same time to both clocks and wraps each counter at
 * frameCount.
 */
#include "highway/NoteAnimator.h"

#include <algorithm>

#include "engine/Time.h"
#include "highway/HighwayTuning.h"
#include "shell/GameSettings.h"

namespace zanvel {

namespace {
// Runs at 20 frames a second without a setting; the floor of 1 keeps the division from meeting
// zero.
float FrameTimeOf(const StrikeCore::GameSetting* framesPerSecond) {
    return 1.0f / static_cast<float>(std::max(framesPerSecond ? framesPerSecond->CurrentValue() : 20, 1));
}

// The remainder stays in elapsed: at 0.05 s a frame, 0.12 s steps two frames and keeps 0.02 s.
void Advance(float& elapsed, float frameTime, int& frame, int frameCount, float by) {
    elapsed += by;
    while (elapsed >= frameTime) {
        frame = (frame + 1) % frameCount;
        elapsed -= frameTime;
    }
}
}  // namespace

void NoteAnimator::Start() {
    frameCount = HighwayTuning::noteFrameCount;
    noteFrameTime = FrameTimeOf(GameSettings::noteAnimation);
    starFrameTime = FrameTimeOf(GameSettings::starAnimation);
}

void NoteAnimator::Tick() { Tick(engine::Time::deltaTime()); }

void NoteAnimator::Tick(float frameTime) {
    Advance(noteElapsed, noteFrameTime, noteFrame, frameCount, frameTime);
    Advance(starElapsed, starFrameTime, starFrame, frameCount, frameTime);
}

}  // namespace zanvel
