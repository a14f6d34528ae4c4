/*
 * Remembers the wanted settings in two variables; once a main window exists, it is the one asked
 * for the vsync count.
 */
#include "engine/QualitySettings.h"

#include "engine/Window.h"

namespace engine {

namespace {
int wantedVSync = 1;
int wantedSamples = 0;
}  // namespace

int QualitySettings::vSyncCount() { return Window::main() ? Window::main()->vSyncCount() : wantedVSync; }

void QualitySettings::SetVSyncCount(int count) {
    // Any positive count becomes 1.
    wantedVSync = count > 0 ? 1 : 0;
    if (Window* window = Window::main()) window->SetVSyncCount(wantedVSync);
}

int QualitySettings::antiAliasing() { return wantedSamples; }

// Rounds down: 6 gives 4, while 1 and negative values give 0.
int QualitySettings::SupportedSamples(int samples) { return samples >= 8 ? 8 : samples >= 4 ? 4 : samples >= 2 ? 2 : 0; }

void QualitySettings::SetAntiAliasing(int samples) { wantedSamples = SupportedSamples(samples); }

}  // namespace engine
