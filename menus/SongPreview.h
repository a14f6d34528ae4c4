#pragma once
// The looping audio preview of song select. Each change of selection fades the playing preview and
// starts again after the selection has rested for half a second; the preview then plays up to 28 s
// from its start (or until 2 s before the end of a short song), fades for a second, waits 2 s and
// starts over, waiting while the window is in the background when the settings ask for it.
#include <memory>

namespace zanvel {

class SongEntry;

class SongPreview {
public:
    enum class Phase { Idle, Settling, Playing, Gap, Unfocused };

    static constexpr float SettleTime = 0.5f;  // real time
    static constexpr float GapTime = 2.0f;     // scaled time, from the start of the fade
    static constexpr float FocusRetryTime = 1.0f;
    static constexpr double LongestPlay = 28.0;

    // The selection moved to this song (none: nothing plays after the fade).
    void Restart(std::shared_ptr<SongEntry> song);
    void Stop();
    void Update(float realDelta, float scaledDelta);

    Phase phase() const { return phase_; }
    double endTime() const { return endTime_; }

    // Where a preview loaded at `position` of audio `length` seconds long stops.
    static double EndTime(double position, double length);

private:
    void Start();

    std::shared_ptr<SongEntry> song_;
    Phase phase_ = Phase::Idle;
    float timer_ = 0;
    double endTime_ = 0;
};

}  // namespace zanvel
