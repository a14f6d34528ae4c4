#pragma once
// Joins the input and audio folders of the platform layer to the frame loop: SDL events and injected or
// scripted actions reach the input layer, the input update runs once per frame before any Update, and
// the audio output (the null output in headless runs) advances and delivers its syncs on the main thread.
namespace engine {

class PlatformLayer {
public:
    // Idempotent. Opens the input layer (controller maps in the data folder's "Controller Maps") when it
    // is not open yet; the audio device is opened by whoever plays sound.
    static void Install();
};

}  // namespace engine
