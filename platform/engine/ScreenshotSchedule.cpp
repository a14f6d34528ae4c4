/*
 * Captures the finished frame and writes it to PNG files. The constructor sorts the shots and adds
 * CaptureDue as a render hook, which holds this object's address until the destructor removes it.
 * Timed shots are walked with next_, requests for the current frame gather in now_, and CaptureDue
 * merges both so that one read of the pixels serves every file due.
 */
#include "engine/ScreenshotSchedule.h"

#include <algorithm>
#include <exception>

#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/Window.h"
#include "render/PngWriter.h"

namespace engine {

namespace {
// After every other render hook.
constexpr int AfterEverything = 1 << 30;
}  // namespace

ScreenshotSchedule::ScreenshotSchedule(std::vector<ScheduledScreenshot> shots) : shots_(std::move(shots)) {
    // The order by time lets next_ alone separate written shots from waiting ones; shots with
    // equal times keep their given order.
    std::stable_sort(shots_.begin(), shots_.end(),
                     [](const ScheduledScreenshot& a, const ScheduledScreenshot& b) { return a.seconds < b.seconds; });
    hook_ = FrameHooks::Add(FrameHooks::Phase::Render, [this] { CaptureDue(); }, AfterEverything);
}

ScreenshotSchedule::~ScreenshotSchedule() {
    FrameHooks::Remove(hook_);
}

double ScreenshotSchedule::Elapsed() {
    if (!started_) {
        started_ = true;
        firstFrameTime_ = Time::unscaledTimeAsDouble();
    }
    return Time::unscaledTimeAsDouble() - firstFrameTime_;
}

bool ScreenshotSchedule::DueThisFrame() {
    const double elapsed = Elapsed();
    // The small margin absorbs rounding in summed frame times: a shot at 0.5 s is due at
    // 0.4999999999.
    return !now_.empty() || (next_ < shots_.size() && shots_[next_].seconds <= elapsed + 1e-9);
}

void ScreenshotSchedule::WriteThisFrame(std::filesystem::path file) { now_.push_back(std::move(file)); }

void ScreenshotSchedule::CaptureDue() {
    const double elapsed = Elapsed();
    Window* window = Window::main();
    // Without a window nothing is used up, and the requests wait for a later frame.
    if (window == nullptr || !DueThisFrame()) return;
    Image frame;
    frame.width = window->drawableWidth();
    frame.height = window->drawableHeight();
    frame.pixels = window->ReadPixels();
    // Blending leaves partial alpha in the back buffer; the screen shows every pixel opaque.
    for (std::size_t i = 3; i < frame.pixels.size(); i += 4) frame.pixels[i] = 255;
    // A long frame can pass several shots: at 2.0 s, those for 1.0 and 1.5 both get this image.
    for (; next_ < shots_.size() && shots_[next_].seconds <= elapsed + 1e-9; ++next_) now_.push_back(shots_[next_].file);
    for (const std::filesystem::path& file : now_) {
        try {
            WritePng(file, frame);
            Debug::Log("Screenshot " + file.string() + " written at " + std::to_string(elapsed) + " s");
        } catch (const std::exception& e) {
            // A failed file is not tried again, and the remaining ones are still written.
            Debug::LogError("Screenshot " + file.string() + " could not be written: " + e.what());
        }
    }
    now_.clear();
}

}  // namespace engine
