#include "gameplay/SongClock.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "gameplay/BassAudioManager.h"

namespace zanvel {

ISongClockAudio* SongClock::Audio() const { return audio_ ? audio_ : BassAudioManager::Instance(); }

// The engine's scaled frame time is capped, so that a stall does not throw the game ahead; the
// audio plays on through the whole stall all the same, so the clock takes the whole frame too.
void SongClock::Advance() { Advance(engine::Time::unscaledDeltaTime() * engine::Time::timeScale()); }

void SongClock::Advance(float dt) {
    ISongClockAudio* audio = Audio();
    const double length = audio ? audio->SongLength() : 0.0;
    const double lastSecond = length / speedFactor - 1.0;
    audioTime = audio ? audio->Position() / speedFactor : 0.0;
    time += dt * rate;
    if (nearEnd) return;
    if (time > lastSecond) {
        nearEnd = true;
        return;
    }
    if (std::fabs(correctionApplied) >= std::fabs(correction)) {
        correction -= correctionApplied;
        correctionApplied = 0.0f;
        correctionReady = true;
    }
    const bool playing = audio && audio->IsPlaying();
    if (audioTime > 0.0 && correctionReady && std::fabs(audioTime - time) > driftThreshold && playing &&
        audioTime < lastSecond) {
        correction = static_cast<float>(audioTime - time);
        correctionReady = false;
    }
    if (std::fabs(correction) > driftThreshold) {
        // The last step takes only what is left, so a finished correction leaves no error behind.
        const float left = correction - correctionApplied;
        const float step = std::fabs(correction * dt) < std::fabs(left) ? correction * dt : left;
        correctionApplied += step;
        time += step;
    } else {
        correctionReady = true;
        if (playing && audioTime > 0.0 && audioTime < lastSecond) Trim(audioTime - time, dt);
    }
}

// The frame clock and the audio device's clock run a few parts per million apart, so a difference
// below the threshold keeps growing. Taking a small share of it every frame keeps the clock within
// a fraction of a millisecond of the audio (at 100 ppm apart it settles 0.2 ms behind) and moves it
// at most a few thousandths slower or faster, which no one sees; the threshold's correction stays
// for real jumps.
void SongClock::Trim(double difference, float dt) {
    if (std::fabs(difference) > driftThreshold) return;
    time += difference * std::min(1.0, static_cast<double>(dt) / TrimSeconds);
}

}  // namespace zanvel
