#pragma once
// The game's audio layer: one output device (SDL, or the null output when headless or when no device
// opens), decoding streams from files, memory and byte sources, mixers that keep many stems in step,
// tempo streams, a pitch-shift effect, short samples mixed straight into the device callback, volume
// slides and syncs. Everything here is called on the main thread; syncs are delivered on the main
// thread from Update. A call that fails returns 0 or false and leaves the reason in LastError().
//
// Positions are bytes of the channel's own format (ChannelInfo: 32-bit float frames) and convert to
// seconds with Bytes2Seconds. On a played stream (mixer, tempo stream, plain stream) the position is
// the source time that is audible now: it is interpolated between device callbacks, accounts for the
// output latency and never goes backwards while playing. A tempo stream's frames stand for the source
// time of their count, where its stretcher puts every onset of the source.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "audio/AudioByteSource.h"
#include "audio/AudioTypes.h"

namespace engine {

class AudioSystem {
public:
    // Device. The null output is chosen when ZANVEL_HEADLESS=1 or when the device does not open; it
    // advances only through Update, so tests and headless runs are exact and not tied to real time.
    static bool Init(const AudioInitOptions& options = {});
    static void Free();
    static bool IsInitialized();
    static bool IsNullOutput();
    static int SampleRate();
    static double OutputLatencyMs();
    static int DeviceCount();
    static std::string DeviceName(int index);  // empty when there is no such device
    static std::string Versions();             // the decoding library's version

    // Called once per frame on the main thread: advances the null output by the frame's delta,
    // steps volume slides and delivers the syncs that came due.
    static void Update(double deltaSeconds);

    // Volume of every played stream (not of samples), 0..1.
    static void SetStreamVolume(float volume);
    static float StreamVolume();

    static AudioError LastError();
    static std::string LastErrorText();  // names the file and what went wrong

    // Streams. `decodeOnly` streams feed a mixer or a tempo stream and cannot be played themselves.
    static AudioHandle CreateFileStream(const std::filesystem::path& path, bool decodeOnly);
    // The bytes must stay valid until the stream is freed.
    static AudioHandle CreateMemoryStream(std::span<const std::byte> bytes, bool decodeOnly);
    // The source must stay valid until the stream is freed; it is read on the audio worker thread.
    static AudioHandle CreateSourceStream(AudioByteSource& source, bool decodeOnly);
    // Frames come from `generator` at the given format.
    static AudioHandle CreateGeneratorStream(int sampleRate, int channels, AudioGeneratorProc generator);
    // A stereo mixer at `sampleRate`. Sources are resampled to it and mono is spread to both sides.
    static AudioHandle CreateMixer(int sampleRate, bool decodeOnly);
    // A tempo stream over a decoding source (a decoding mixer or stream); it owns the source and frees it.
    // The pitch stays the same at any tempo. Sources of more than 16 channels or above 384 kHz fail
    // with FormatUnsupported (as does a pitch shift on them).
    static AudioHandle CreateTempoStream(AudioHandle source);
    static bool MixerAddChannel(AudioHandle mixer, AudioHandle source);
    static bool StreamFree(AudioHandle stream);

    // Channels (streams, mixers, tempo streams and sample channels).
    static bool Play(AudioHandle channel, bool restart);  // restart drops what was buffered ahead
    // Starts a played stream afresh so that its current place is heard `heardIn` seconds from now on
    // the output's clock: silence fills the wait. When the output cannot start that soon (see
    // StartDelaySeconds), what would have been heard meanwhile is skipped, so the position stays true.
    static bool PlayScheduled(AudioHandle channel, double heardIn);
    // The longest time from a Play until its first frame is heard.
    static double StartDelaySeconds();
    static bool Pause(AudioHandle channel);
    static bool Stop(AudioHandle channel);
    static ChannelActivity IsActive(AudioHandle channel);
    static std::int64_t GetLength(AudioHandle channel);    // bytes, -1 when unknown or on error
    static std::int64_t GetPosition(AudioHandle channel);  // bytes, -1 on error
    // A decoding source (a stem) is set to that place of its audio, or to its end (silent) when the
    // place lies beyond it. A played stream restarts its position count there and drops its buffer.
    static bool SetPosition(AudioHandle channel, std::int64_t bytes);
    static bool GetInfo(AudioHandle channel, ChannelInfo& info);
    static double Bytes2Seconds(AudioHandle channel, std::int64_t bytes);
    static std::int64_t Seconds2Bytes(AudioHandle channel, double seconds);
    static bool SetAttribute(AudioHandle channel, AudioAttribute attribute, float value);
    static bool GetAttribute(AudioHandle channel, AudioAttribute attribute, float& value);
    // Moves a Volume or Pan attribute to `value` over `milliseconds` (main-thread time).
    static bool SlideAttribute(AudioHandle channel, AudioAttribute attribute, float value, int milliseconds);
    static bool IsSliding(AudioHandle channel, AudioAttribute attribute);

    // Syncs: End and SlideDone ignore `seconds`; Position fires when the audible position passes it.
    static AudioHandle SetSync(AudioHandle channel, SyncKind kind, double seconds, AudioSyncProc proc);
    static bool RemoveSync(AudioHandle channel, AudioHandle sync);

    // Pitch-shift effect on a decoding stream (a stem). The effect keeps the stem's content aligned
    // with the other stems, so no position compensation is needed when it is added or removed.
    static AudioHandle SetPitchShift(AudioHandle stream);
    // factor 1 = unchanged, 0.5 = an octave down.
    static bool SetPitchShiftFactor(AudioHandle fx, float factor);
    static bool RemoveFx(AudioHandle stream, AudioHandle fx);

    // Samples: a whole short file decoded to memory, played on the low-latency path inside the
    // device callback (not behind the streams' playback buffer). At most `maxPlays` channels of one
    // sample play at once; SampleGetChannel fails with NoFreeChannel when all are busy.
    static AudioHandle SampleLoad(const std::filesystem::path& path, int maxPlays);
    static AudioHandle SampleGetChannel(AudioHandle sample);
    static bool SampleFree(AudioHandle sample);

    // Null output only: a copy of everything it has output since the last call (interleaved stereo).
    static std::vector<float> TakeCapturedOutput();
    static void SetCaptureOutput(bool capture);
    // Null output only: how many seconds its clock moves for each second of frame time given to
    // Update (1 unless set), as a real device's clock runs some parts per million off the frame clock.
    static void SetNullClockRate(double rate);

private:
    static bool PlayStream(AudioHandle channel, bool restart, const double* heardIn);
};

}  // namespace engine
