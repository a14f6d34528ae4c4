// The audio layer's generated-audio helpers (tones, clicks, libsndfile writing, signal
// measurements), built into this suite as well so that both suites share one copy.
#include "tests/platform/audio/AudioTestSupport.cpp"
