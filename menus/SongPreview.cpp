/*
 * Plays a song's preview in a loop as a small state machine that Update advances each frame.
 * Restart arms a timer, Start loads the audio and sets the stop time, and a gap leads back to
 * Start. Restart and Stop may come in any phase.
 */
#include "menus/SongPreview.h"

#include "menus/SongSelectHost.h"

namespace zanvel {

// From position 60, audio of 200 s stops at 88 and audio of 85 s at 83. Audio of 2 s or less plays
// to its end.
double SongPreview::EndTime(double position, double length) {
    if (length > position + 30.0) return position + LongestPlay;
    if (length > 2.0) return length - 2.0;
    return length;
}

void SongPreview::Restart(std::shared_ptr<SongEntry> song) {
    SongSelectHost::Current().PreviewFadeOut();
    song_ = std::move(song);
    phase_ = song_ ? Phase::Settling : Phase::Idle;
    timer_ = SettleTime;
}

void SongPreview::Stop() {
    if (phase_ != Phase::Idle) SongSelectHost::Current().PreviewFadeOutAndStop();
    phase_ = Phase::Idle;
    song_.reset();
}

void SongPreview::Start() {
    SongSelectHost& host = SongSelectHost::Current();
    host.LoadPreview(song_);
    endTime_ = EndTime(host.PreviewPosition(), host.PreviewLength());
    phase_ = Phase::Playing;
}

void SongPreview::Update(float realDelta, float scaledDelta) {
    SongSelectHost& host = SongSelectHost::Current();
    switch (phase_) {
    case Phase::Idle:
        return;
    case Phase::Settling:
        timer_ -= realDelta;
        if (timer_ > 0) return;
        if (host.PreviewVolume() > 0) {
            Start();
        } else {
            // Muted previews are not loaded, and raising the volume later starts nothing until the
            // next Restart.
            phase_ = Phase::Idle;
        }
        return;
    case Phase::Playing:
        if (host.PreviewPosition() < endTime_) return;
        host.PreviewFadeOut();
        phase_ = Phase::Gap;
        timer_ = GapTime;
        return;
    case Phase::Gap:
        timer_ -= scaledDelta;
        if (timer_ > 0) return;
        break;
    case Phase::Unfocused:
        timer_ -= realDelta;
        if (timer_ > 0) return;
        break;
    }
    // Reached when a gap or focus wait has run out; without focus it waits again.
    if (host.PauseOnFocusLost() && !host.HasFocus()) {
        phase_ = Phase::Unfocused;
        timer_ = FocusRetryTime;
        return;
    }
    Start();
}

}  // namespace zanvel
