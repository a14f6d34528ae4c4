#pragma once
// Value types shared by the audio layer's public interface.
#include <cstdint>
#include <functional>

namespace engine {

// Identifies a stream, mixer, sample, sample channel, effect or sync. 0 is never a valid handle.
using AudioHandle = std::uint32_t;

enum class AudioError {
    Ok = 0,
    NotInitialized,      // no output device (Init not called, or Free called)
    AlreadyInitialized,
    BadHandle,
    FileMissing,         // the file or source does not exist
    FileCorrupt,         // recognised as audio but unreadable
    FormatUnsupported,   // not a format the decoder knows
    NoFreeChannel,       // every play slot of a sample is busy
    NotPlayable,         // a decoding-only stream cannot be played on the output
    BadParameter,
    AlreadyInMixer,
};

const char* AudioErrorText(AudioError error);

enum class AudioAttribute {
    Volume,  // 0..1
    Pan,     // -1 (left) .. 1 (right)
    Tempo,   // tempo streams: change in percent (-50 plays at half speed, 50 at one and a half)
};

enum class ChannelActivity { Stopped = 0, Playing = 1, Stalled = 2, Paused = 3 };

enum class SyncKind {
    End,        // playback reached the end of the stream
    Position,   // the audible position passed a time (seconds)
    SlideDone,  // an attribute slide completed
};

// Called on the main thread, from AudioSystem::Update, with the sync's handle and its channel.
using AudioSyncProc = std::function<void(AudioHandle sync, AudioHandle channel)>;

// Fills `frames` interleaved float frames; returns the number written (fewer ends the stream).
// Runs on the audio worker thread: it must not block.
using AudioGeneratorProc = std::function<int(float* out, int frames)>;

struct ChannelInfo {
    int sampleRate = 0;
    int channels = 0;
};

struct AudioInitOptions {
    int device = -1;            // index into the device list; -1 is the system default
    int sampleRate = 48000;
    int deviceBufferMs = 20;    // the device's own buffer: output latency
    int devicePeriodMs = 20;    // how much the device asks for at a time
    int playbackBufferMs = 150; // how far streams are decoded and mixed ahead of the device
    int updatePeriodMs = 20;    // how often the worker tops the playback buffers up
};

}  // namespace engine
