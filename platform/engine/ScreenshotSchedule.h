#pragma once
// Writes the frames that ZANVEL_SCREENSHOT asks for: each file once, from the first complete frame (every
// render hook done, before Present) whose game time since the first frame has reached its seconds. The
// whole window is written at its drawable size, opaque, as the screen shows it.
#include <vector>

#include "engine/FrameHooks.h"
#include "engine/RunOptions.h"

namespace engine {

class ScreenshotSchedule {
public:
    explicit ScreenshotSchedule(std::vector<ScheduledScreenshot> shots);
    ~ScreenshotSchedule();
    ScreenshotSchedule(const ScreenshotSchedule&) = delete;
    ScreenshotSchedule& operator=(const ScreenshotSchedule&) = delete;

    // True once every file has been written (or has failed and been logged).
    bool done() const { return next_ >= shots_.size(); }
    // Whether this frame is one to write; called each frame once its time has advanced (the first
    // call fixes the first frame's time).
    bool DueThisFrame();

private:
    void CaptureDue();
    double Elapsed();

    std::vector<ScheduledScreenshot> shots_;  // by time
    std::size_t next_ = 0;
    bool started_ = false;
    double firstFrameTime_ = 0;
    FrameHooks::Id hook_ = 0;
};

}  // namespace engine
