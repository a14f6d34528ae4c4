#pragma once
// The click track of the audio calibration run: every note of the run rendered once, before playback,
// as a short chord of three sine bursts into one buffer of 44.1 kHz stereo floats, and played through
// the audio layer as a stream that reads that buffer. The stream's callback runs on the audio thread
// and only copies rendered samples (or writes silence once they run out) and moves its read position;
// it never allocates, so it cannot stall the output.
#include <atomic>
#include <cstddef>
#include <span>
#include <vector>

#include "audio/AudioTypes.h"
#include "gameplay/CalibrationStats.h"

namespace zanvel {

class CalibrationToneStream {
public:
    static constexpr double NoteLength = 0.1;
    static constexpr int SampleRate = 44100;
    static constexpr int Channels = 2;
    static constexpr float Amplitude = 0.15f;
    static constexpr double Frequencies[3] = {110.0, 698.46, 880.0};

    // Renders the clicks of the notes (in time order); the buffer covers the last note and one second more.
    static void SetNotes(std::span<const CalNote> notes);
    // Stops a running stream, then plays the clicks from their start.
    static void Start();
    // Stops and frees the stream; no callback runs once this returns.
    static void Stop();
    // Seconds of the clicks heard so far; 0 without a stream.
    static double Position();
    static bool IsRunning() { return stream != 0; }

    // The rendered samples, interleaved stereo.
    static const std::vector<float>& Samples() { return samples; }
    // The stream callback: `frames` stereo frames from the read position, or silence where the
    // rendered samples do not cover them all. Always answers every frame asked for.
    static int Fill(float* out, int frames);

private:
    static inline engine::AudioHandle stream = 0;
    static inline std::vector<float> samples;
    static inline std::atomic<std::size_t> readPosition{0};  // in floats
};

}  // namespace zanvel
