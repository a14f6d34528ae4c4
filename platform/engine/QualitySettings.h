#pragma once
// Frame pacing and anti-aliasing wishes. vSyncCount applies to the main window at once (0 where the
// driver cannot sync); antiAliasing (MSAA samples 0, 2, 4 or 8) is used for windows created afterwards and
// by render targets that ask for it.
namespace engine {

class QualitySettings {
public:
    static int vSyncCount();
    static void SetVSyncCount(int count);
    static int antiAliasing();
    // Other values are rounded down to the nearest of 0, 2, 4, 8.
    static void SetAntiAliasing(int samples);
    static int SupportedSamples(int samples);
};

}  // namespace engine
