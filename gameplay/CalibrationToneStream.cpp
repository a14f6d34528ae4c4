/*
 * Renders a run's clicks into a shared sample buffer and plays that buffer through a generator
 * stream. SetNotes fills the buffer, Start opens a stream whose callback, Fill, copies from it,
 * and Position reports how much has been played. The buffer may change only while no stream runs,
 * which is why SetNotes stops playback first. One rendering serves any number of Starts.
 */
#include "gameplay/CalibrationToneStream.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "audio/AudioSystem.h"
#include "engine/Debug.h"
#include "gameplay/BassAudioManager.h"

namespace zanvel {

namespace {

constexpr int ClickFrames = 4410;  // ceil(NoteLength * SampleRate)
// The last eighth of a click fades to silence.
constexpr double FadeFrames = ClickFrames / 8.0;

// Adds one burst to both channels of frames start .. start + ClickFrames - 1. The phase advances two
// frames per frame, so the burst sounds an octave above `frequency`.
void AddBurst(std::vector<float>& samples, std::size_t start, double frequency) {
    // Lowers the amplitude a little on each of the last 551 frames, so the burst does not end in
    // an audible snap.
    constexpr float step = CalibrationToneStream::Amplitude / static_cast<float>(FadeFrames);
    const double fadeStart = ClickFrames - FadeFrames;
    float amplitude = CalibrationToneStream::Amplitude;
    for (int j = 0; j < ClickFrames; ++j) {
        if (j >= fadeStart) amplitude = std::max(0.0f, amplitude - step);
        const double phase = 2.0 * std::numbers::pi * frequency * static_cast<double>(start + 2 * static_cast<std::size_t>(j)) /
                             CalibrationToneStream::SampleRate;
        const float value = amplitude * static_cast<float>(std::sin(phase));
        const std::size_t frame = start + static_cast<std::size_t>(j);
        // Guards the end of the buffer: a burst that would run past it is cut off there.
        if ((frame + 1) * 2 > samples.size()) return;
        // Adds rather than assigns, so the three frequencies mix. Their peaks sum to at most 3 *
        // 0.15 = 0.45, well below full scale.
        samples[frame * 2] += value;
        samples[frame * 2 + 1] += value;
    }
}

}  // namespace

// Walks the notes with a running frame position instead of converting each time directly. For
// notes at 2.0 and 2.5 s the first gap is 88200 frames; the click moves on 4410, and the next gap
// of 0.4 s adds 17640, giving 110250, which is 2.5 s.
void CalibrationToneStream::SetNotes(std::span<const CalNote> notes) {
    Stop();
    readPosition = 0;
    const double end = notes.empty() ? 1.0 : notes.back().time + 1.0;
    const auto frames = static_cast<std::size_t>(std::ceil(end * SampleRate));
    samples.assign(frames * Channels, 0.0f);
    std::size_t position = 0;
    double previousEnd = 0;
    for (const CalNote& note : notes) {
        // Single precision, rounded half to even: the gap lands on the same frame on every machine.
        const float gap = static_cast<float>(note.time - previousEnd) * static_cast<float>(SampleRate);
        position += static_cast<std::size_t>(std::max(0.0f, std::nearbyint(gap)));
        for (const double frequency : Frequencies) AddBurst(samples, position, frequency);
        position += ClickFrames;
        previousEnd = note.time + NoteLength;
    }
}

int CalibrationToneStream::Fill(float* out, int frames) {
    const std::size_t wanted = static_cast<std::size_t>(frames) * Channels;
    const std::size_t from = readPosition.load(std::memory_order_relaxed);
    // The first test keeps the unsigned subtraction from wrapping once the read position has
    // passed the end. A block that is only partly covered becomes silence as a whole.
    if (from <= samples.size() && samples.size() - from >= wanted) {
        std::memcpy(out, samples.data() + from, wanted * sizeof(float));
    } else {
        std::memset(out, 0, wanted * sizeof(float));
    }
    readPosition.store(from + wanted, std::memory_order_relaxed);
    return frames;
}

// The read position is reset only after Stop, when no callback can still be moving it. If no
// stream can be created the handle stays 0 and Position keeps answering 0.
void CalibrationToneStream::Start() {
    Stop();
    readPosition = 0;
    stream = engine::AudioSystem::CreateGeneratorStream(SampleRate, Channels, &CalibrationToneStream::Fill);
    if (stream == 0) {
        engine::Debug::LogError("The calibration clicks cannot play: " + engine::AudioSystem::LastErrorText());
        return;
    }
    engine::AudioSystem::SetAttribute(stream, engine::AudioAttribute::Volume, 1.0f);
    engine::AudioSystem::Play(stream, true);
    if (auto* audio = BassAudioManager::Instance()) audio->SetMusicVolume(-1);
}

// Clearing the handle makes a second call do nothing, so callers need not know whether a stream
// runs.
void CalibrationToneStream::Stop() {
    if (stream == 0) return;
    engine::AudioSystem::Stop(stream);
    engine::AudioSystem::StreamFree(stream);
    stream = 0;
}

double CalibrationToneStream::Position() {
    if (stream == 0) return 0.0;
    const std::int64_t bytes = engine::AudioSystem::GetPosition(stream);
    return bytes < 0 ? 0.0 : engine::AudioSystem::Bytes2Seconds(stream, bytes);
}

}  // namespace zanvel
