#pragma once
// Writes the frames that ZANVEL_SCREENSHOT asks for: each file once, from the first complete frame (every
// render hook done, before Present) whose game time since the first frame has reached its seconds. The
// whole window is written at its drawable size, opaque, as the screen shows it. Frames asked for by the
// input script's screenshot lines are written the same way, from the frame they are asked in.
#include <filesystem>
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
    bool done() const { return next_ >= shots_.size() && now_.empty(); }
    // Whether this frame is one to write; called each frame once its time has advanced and the
    // script's actions of the frame are delivered (the first call fixes the first frame's time).
    bool DueThisFrame();
    // Writes this frame to `file` too, once it is complete.
    void WriteThisFrame(std::filesystem::path file);

private:
    void CaptureDue();
    double Elapsed();

    std::vector<ScheduledScreenshot> shots_;  // by time
    std::vector<std::filesystem::path> now_;  // asked for this frame
    std::size_t next_ = 0;
    bool started_ = false;
    double firstFrameTime_ = 0;
    FrameHooks::Id hook_ = 0;
};

}  // namespace engine
