/*
 * Maps public handles to channels and plays them through a ring buffer per stream. The worker
 * thread pulls the graph and fills the rings ahead of time; the device callback mixes the rings
 * and the sample voices into the output. Two locks divide the state: the graph lock covers
 * rendering and changes to the channel map, the device lock covers what the callback reads, and
 * where both are needed the graph lock comes first. Positions are worked out backwards from time
 * stamps the callback leaves, and Update turns slides, ends and passed positions into sync calls.
 */
#include "audio/AudioSystem.h"

#include <pthread.h>
#include <sndfile.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>

#include "audio/AudioChannel.h"
#include "audio/AudioOutput.h"
#include "audio/AudioOutputSlot.h"

namespace engine {

// There is no default case, so a compiler can warn about a value that is missing from the switch;
// a number outside the enum reaches the text at the end.
const char* AudioErrorText(AudioError error) {
    switch (error) {
        case AudioError::Ok: return "no error";
        case AudioError::NotInitialized: return "the audio output is not initialised";
        case AudioError::AlreadyInitialized: return "the audio output is already initialised";
        case AudioError::BadHandle: return "no such audio handle";
        case AudioError::FileMissing: return "the audio file is missing";
        case AudioError::FileCorrupt: return "the audio file is damaged";
        case AudioError::FormatUnsupported: return "the audio format is not supported";
        case AudioError::NoFreeChannel: return "every channel of the sample is playing";
        case AudioError::NotPlayable: return "a decoding stream cannot be played";
        case AudioError::BadParameter: return "bad parameter for this channel";
        case AudioError::AlreadyInMixer: return "the stream already feeds a mixer";
    }
    return "unknown audio error";
}

namespace {

// Streams the callback can mix at once. A slot keeps its place here after Stop, until its stream
// is freed.
constexpr int kMaxSlots = 64;
constexpr int kMaxVoices = 256;
// Largest number of frames rendered in one step; the scratch buffer of a slot is sized for it.
constexpr int kFillChunk = 512;

// Kept per thread, so a failure on one thread does not replace the result another is about to
// read.
thread_local AudioError lastError = AudioError::Ok;
thread_local std::string lastErrorText;

// Returns false so that a bool function can return the call directly; functions with other results
// put their own value after a comma.
bool Fail(AudioError error, std::string text = {}) {
    lastError = error;
    lastErrorText = text.empty() ? AudioErrorText(error) : std::move(text);
    return false;
}

void Succeed() {
    lastError = AudioError::Ok;
    lastErrorText.clear();
}

// One playing instance of a sample, mixed straight into the device callback. Device lock.
struct Voice {
    // The voice's sample owns the memory behind data, so the voice has to be cleared before that
    // sample is erased.
    bool playing = false;
    const float* data = nullptr;
    std::int64_t frames = 0;
    std::int64_t position = 0;
    float volume = 1.0f;
    float pan = 0.0f;
};

// A linear change of volume or pan, timed on the output's clock. Update works the value out anew
// from start and duration, so uneven updates add up no error.
struct Slide {
    AudioAttribute attribute;
    float from;
    float to;
    double start;
    double duration;
};

// What is kept for one channel handle. The slot is made by the first Play and then kept, so a
// channel that is merely pulled by a mixer or tempo stream has none.
struct Record {
    std::unique_ptr<Channel> owned;  // empty when a tempo stream owns the channel
    Channel* channel = nullptr;
    std::unique_ptr<OutputSlot> slot;
    std::vector<Slide> slides;
    // Handle of the pitch shift on this stream, 0 for none; it has a matching entry in fxOwners.
    AudioHandle fx = 0;
};

// A callback request. A Position sync fires when the position crosses `seconds`; for the other
// kinds that value is not used.
struct Sync {
    AudioHandle channel;
    SyncKind kind;
    double seconds;
    AudioSyncProc proc;
    // Position seen at the previous check, which is needed to tell a crossing from a place already
    // passed.
    double lastPosition;
};

// A fully decoded sound. Voices point straight into frames, so the vector must not change once a
// voice has been handed out.
struct Sample {
    std::vector<float> frames;  // stereo at the output rate
    std::int64_t count = 0;
    int maxPlays = 1;
    std::vector<AudioHandle> voices;
};

// Holds a copy of the proc, so the call survives the removal of its own sync while it runs.
struct DueSync {
    AudioHandle sync;
    AudioHandle channel;
    AudioSyncProc proc;
};

// Pan -1 gives full left and a silent right, 0 leaves both sides at full gain.
float PanLeft(float gain, float pan) { return gain * std::min(1.0f, 1.0f - pan); }
float PanRight(float gain, float pan) { return gain * std::min(1.0f, 1.0f + pan); }

// All state between Init and Free. The main thread changes the channel map under the graph lock
// and may look things up without it, while the worker holds that lock for its whole walk over the
// map.
class Engine {
public:
    explicit Engine(const AudioInitOptions& options) : options(options) {}

    // --- device callback (device lock held) ---
    void Render(float* out, int frames, double time) {
        // The buffer starts silent because slots and voices add to it, and a period may have
        // neither.
        std::fill(out, out + 2 * frames, 0.0f);
        const float streamGain = streamVolume.load(std::memory_order_relaxed);
        for (OutputSlot* slot : active) {
            if (slot && slot->state.load(std::memory_order_relaxed) == ChannelActivity::Playing) {
                RenderSlot(*slot, out, frames, time, streamGain);
            }
        }
        for (auto& voice : voices) {
            if (!voice.playing) continue;
            // The last stretch of a voice is usually shorter than the period: 300 frames left of a
            // 480 frame request mix 300 and leave the rest as it is.
            const auto n = std::min<std::int64_t>(frames, voice.frames - voice.position);
            const float left = PanLeft(voice.volume, voice.pan);
            const float right = PanRight(voice.volume, voice.pan);
            const float* in = voice.data + 2 * voice.position;
            for (std::int64_t i = 0; i < n; ++i) {
                out[2 * i] += in[2 * i] * left;
                out[2 * i + 1] += in[2 * i + 1] * right;
            }
            voice.position += n;
            if (voice.position >= voice.frames) voice.playing = false;
        }
        // The sum of several streams can pass full scale, so it is cut to the range here, after
        // everything has been added.
        for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
    }

    // Takes up to `frames` frames from one ring, mixes them with gain and pan, and stamps which
    // part of the timeline they were. It neither allocates nor waits, as it runs inside the device
    // callback.
    void RenderSlot(OutputSlot& slot, float* out, int frames, double time, float streamGain) {
        const auto readAt = slot.read.load(std::memory_order_relaxed);
        // Acquire pairs with the release in Fill: once the new count is seen, the samples and
        // times written before it can be seen too.
        const auto available = slot.written.load(std::memory_order_acquire) - readAt;
        const int n = static_cast<int>(std::min<std::uint64_t>(available, static_cast<std::uint64_t>(frames)));
        const float from = slot.appliedGain;
        const float to = slot.gain * streamGain;
        const float left = std::min(1.0f, 1.0f - slot.pan);
        const float right = std::min(1.0f, 1.0f + slot.pan);
        for (int i = 0; i < n; ++i) {
            const auto index = static_cast<size_t>((readAt + static_cast<std::uint64_t>(i)) % slot.capacity);
            // The gain runs in a line from the last applied value to the new one, so a volume
            // change makes no click. From 0 to 1 over 4 frames gives 0.25, 0.5, 0.75 and 1.
            const float gain = from + (to - from) * static_cast<float>(i + 1) / static_cast<float>(n);
            out[2 * i] += slot.samples[2 * index] * gain * left;
            out[2 * i + 1] += slot.samples[2 * index + 1] * gain * right;
        }
        if (n > 0) {
            const auto& first = slot.times[static_cast<size_t>(readAt % slot.capacity)];
            const auto& last = slot.times[static_cast<size_t>((readAt + static_cast<std::uint64_t>(n) - 1) % slot.capacity)];
            slot.appliedGain = to;
            // The end is the last frame's time plus what that frame covers, so stamps of unbroken
            // playback join without a gap.
            slot.stamps[slot.stampCount % OutputSlot::kStamps] = {time, first.source, last.source + last.perFrame, n};
            ++slot.stampCount;
            // Stored after the samples were read; the producer may overwrite these places as soon
            // as it sees the new count.
            slot.read.store(readAt + static_cast<std::uint64_t>(n), std::memory_order_release);
        }
        if (n < frames) {
            // The end flag is read before written is read again. The producer publishes its last
            // frames ahead of the flag, so frames that arrived after the first look are noticed
            // and the slot does not stop too early.
            if (slot.producerEnded.load(std::memory_order_acquire) &&
                slot.read.load(std::memory_order_relaxed) == slot.written.load(std::memory_order_acquire)) {
                slot.state.store(ChannelActivity::Stopped, std::memory_order_relaxed);
                // Update collects this flag and turns it into End syncs.
                slot.endReached = true;
            } else {
                // Too few frames without an end is an underrun, which IsActive reports as Stalled.
                slot.starved = true;
            }
        } else {
            slot.starved = false;
        }
    }

    // --- producer side (graph lock held) ---
    void FillAll() {
        for (auto& [handle, record] : channels) {
            if (record.slot && record.slot->state.load() == ChannelActivity::Playing) Fill(*record.slot);
        }
    }

    // Tops one ring up to playbackFrames. Before the stream's own frames it works off a scheduled
    // start: skipFrames are rendered and thrown away, leadFrames are written as silence. Schedule
    // sets at most one of the two above zero.
    void Fill(OutputSlot& slot) {
        // An ended stream is not pulled again until Flush clears the flag.
        if (slot.producerEnded.load(std::memory_order_relaxed)) return;
        auto writeAt = slot.written.load(std::memory_order_relaxed);
        const auto buffered = writeAt - slot.read.load(std::memory_order_acquire);
        // The target lies below the ring's capacity, so writing never catches up with frames that
        // are still unread.
        auto want = static_cast<std::int64_t>(playbackFrames) - static_cast<std::int64_t>(buffered);
        slot.render.resize(2 * kFillChunk);
        while (want > 0) {
            const int chunk = static_cast<int>(std::min<std::int64_t>(want, kFillChunk));
            // Read again for each chunk, since the tempo may change in between. For 44100 Hz into
            // 48000 Hz at normal speed this is 1/48000 s.
            const double perFrame = slot.channel->SecondsPerFrame() * slot.resampler.Step();
            if (slot.skipFrames > 0) {
                const int skip = static_cast<int>(std::min<std::int64_t>(slot.skipFrames, kFillChunk));
                // Skipped frames move the timeline and the source but are not written, so they do
                // not count towards `want`.
                const int n = slot.resampler.Pull(*slot.channel, slot.render.data(), skip);
                slot.timeline += n * perFrame;
                // A short pull means the stream ended inside the part to be dropped, so nothing is
                // left to skip or to play.
                slot.skipFrames = n < skip ? 0 : slot.skipFrames - n;
                if (n < skip) {
                    slot.producerEnded.store(true, std::memory_order_release);
                    return;
                }
                continue;
            }
            int n = 0;
            if (slot.leadFrames > 0) {
                n = static_cast<int>(std::min<std::int64_t>(slot.leadFrames, chunk));
                std::fill(slot.render.begin(), slot.render.begin() + 2 * n, 0.0f);
            } else {
                n = slot.resampler.Pull(*slot.channel, slot.render.data(), chunk);
            }
            // Silence ahead of the stream counts up to its first frame; the stream's own frames carry
            // the source time of their count.
            const bool lead = slot.leadFrames > 0;
            // With 480 silent frames left, 1/48000 s each and the timeline at 2.0, the silence is
            // stamped from 1.99 and the first real frame gets 2.0.
            const double first = lead ? slot.timeline - static_cast<double>(slot.leadFrames) * perFrame : slot.timeline;
            for (int i = 0; i < n; ++i) {
                const auto index = static_cast<size_t>((writeAt + static_cast<std::uint64_t>(i)) % slot.capacity);
                slot.samples[2 * index] = slot.render[2 * i];
                slot.samples[2 * index + 1] = slot.render[2 * i + 1];
                slot.times[index] = {first + i * perFrame, perFrame};
            }
            if (lead) {
                slot.leadFrames -= n;
                writeAt += static_cast<std::uint64_t>(n);
                // Release makes the frames and their times visible together with the count.
                slot.written.store(writeAt, std::memory_order_release);
                want -= n;
                continue;
            }
            slot.timeline += n * perFrame;
            writeAt += static_cast<std::uint64_t>(n);
            slot.written.store(writeAt, std::memory_order_release);
            if (n < chunk) {
                // Set after written, in the order RenderSlot depends on to tell the end from an
                // underrun.
                slot.producerEnded.store(true, std::memory_order_release);
                return;
            }
            want -= n;
        }
    }

    // Drops what the slot buffered; the stream goes on from its channel's current place.
    void Flush(OutputSlot& slot) {
        // Both ring counters go back to 0, which the callback must not see half done. The worker
        // is kept out by the graph lock that the caller holds.
        output->Lock();
        slot.read.store(0);
        slot.written.store(0);
        slot.producerEnded.store(false);
        // Old stamps describe frames from before the move and would give a wrong position.
        slot.stampCount = 0;
        slot.endReached = false;
        slot.starved = false;
        output->Unlock();
        slot.resampler.Reset();
        // Read after the channel has been moved, so SetPosition has to seek first and flush
        // second.
        slot.timeline = slot.channel->TimelineSeconds();
        slot.leadFrames = slot.skipFrames = 0;
        slot.floor = slot.frozen = slot.timeline;
    }

    // Makes the slot's place on its channel heard `heardIn` seconds from now: the output hands out
    // silence until then, or drops what would have been heard already when it cannot start that
    // soon. Gives the position now on that schedule. Graph lock, slot just flushed.
    double Schedule(OutputSlot& slot, double heardIn) {
        const int rate = output->SampleRate();
        // Timeline seconds per second of output: 1 for a plain stream at any rate, 1.5 for a tempo
        // stream at 50 percent.
        const double perSecond = slot.channel->SecondsPerFrame() * slot.resampler.Step() * rate;
        const double firstHeard = output->NextCallbackTime() + output->LatencySeconds();
        // With the clock at 10.0, the next callback at 10.01 and 0.02 s latency, a frame is first
        // heard at 10.03. Asking for 0.5 s leaves 0.47 s, or 22560 silent frames at 48000 Hz;
        // asking for 0 gives -1440, so 1440 frames are dropped.
        const auto gap = std::llround((output->Now() + heardIn - firstHeard) * rate);
        slot.leadFrames = std::max<std::int64_t>(0, gap);
        slot.skipFrames = std::max<std::int64_t>(0, -gap);
        slot.scheduledAt = output->Now();
        slot.scheduledPace = perSecond;
        // Usually lies before the start: from timeline 0 with 0.5 s to wait the position begins at
        // -0.5 and reaches 0 when the first frame is heard.
        return slot.timeline - heardIn * perSecond;
    }

    // --- main thread ---
    double PositionSeconds(Record& record) {
        if (record.channel->kind == ChannelKind::SampleVoice) {
            const auto& voice = voices[static_cast<size_t>(static_cast<SampleVoiceChannel*>(record.channel)->voiceIndex)];
            output->Lock();
            const auto position = voice.position;
            output->Unlock();
            return static_cast<double>(position) / output->SampleRate();
        }
        // Without a slot nothing is buffered for the device, so the channel's own timeline is the
        // answer. The worker may be rendering it, hence the lock.
        if (!record.slot) {
            std::lock_guard lock(graph);
            return record.channel->TimelineSeconds();
        }
        auto& slot = *record.slot;
        // The frames audible now were handed to the device one output latency ago: find the
        // callback that handed them and interpolate inside what it handed.
        const double audible = output->Now() - output->LatencySeconds();
        output->Lock();
        const auto state = slot.state.load();
        const bool ended = slot.endReached || state == ChannelActivity::Stopped;
        const int count = slot.stampCount;
        HandStamp stamp;
        int index = count - 1;
        // Walks from the newest stamp back to the first one that is old enough to be audible, at
        // most as far as the ring of stamps reaches.
        for (; index >= std::max(0, count - OutputSlot::kStamps); --index) {
            stamp = slot.stamps[index % OutputSlot::kStamps];
            if (stamp.time <= audible) break;
        }
        output->Unlock();
        // The clock goes on during a pause, so the place stored by Pause is given instead of one
        // worked out from stamps.
        if (state == ChannelActivity::Paused) return slot.frozen;
        if (count == 0) {
            // Nothing handed out yet: a scheduled start already runs on its schedule.
            if (ended) return slot.frozen;
            if (state != ChannelActivity::Playing || slot.scheduledAt < 0.0) return slot.floor;
            const double scheduled = slot.frozen + (output->Now() - slot.scheduledAt) * slot.scheduledPace;
            // The floor keeps the reported position from running backwards during playback when
            // clock and stamps disagree a little.
            return slot.floor = std::max(slot.floor, scheduled);
        }
        double position = stamp.sourceEnd;
        if (!ended) {
            // Before the first frames since the start are heard, the position runs up to them at
            // their own pace (a scheduled start is counted from the moment it was asked for).
            const double progress = (audible - stamp.time) * output->SampleRate() / stamp.frames;
            // No stamp being old enough leaves index at -1 with the oldest stamp loaded. Progress
            // may then be negative, which extends the line backwards from the first frames.
            const double lowest = index < 0 ? -std::numeric_limits<double>::infinity() : 0.0;
            // A stamp at 10.01 for 480 frames covering 2.00 to 2.01, looked at when 10.015 is
            // audible, gives progress 0.5 and position 2.005. The upper limit holds the position
            // at the end of the stamp when no newer frames follow.
            position = stamp.source + std::clamp(progress, lowest, 1.0) * (stamp.sourceEnd - stamp.source);
        }
        if (ended) return slot.floor = slot.frozen = position;
        slot.floor = std::max(slot.floor, position);
        return slot.floor;
    }

    // Pushes a channel's volume and pan to where the callback reads them.
    void PublishGain(Record& record) {
        auto* channel = record.channel;
        // The atomics belong to the channel; slot and voice hold plain copies, so these are
        // written under the device lock.
        output->Lock();
        if (record.slot) {
            record.slot->gain = channel->volume.load();
            record.slot->pan = channel->pan.load();
        }
        if (channel->kind == ChannelKind::SampleVoice) {
            auto& voice = voices[static_cast<size_t>(static_cast<SampleVoiceChannel*>(channel)->voiceIndex)];
            voice.volume = channel->volume.load();
            voice.pan = channel->pan.load();
        }
        output->Unlock();
    }

    // Cuts the ties to a channel that is about to be erased: its place in the callback's list, its
    // syncs and its pitch handle. It must run before the record goes, since the callback holds a
    // raw pointer to the slot.
    void Detach(AudioHandle handle, Record& record) {
        if (record.slot) {
            output->Lock();
            // Leaves a null entry rather than closing the gap; Render passes over it and
            // PlayStream can use it again.
            std::replace(active.begin(), active.end(), record.slot.get(), static_cast<OutputSlot*>(nullptr));
            output->Unlock();
        }
        std::erase_if(syncs, [&](const auto& entry) { return entry.second.channel == handle; });
        if (record.fx) fxOwners.erase(record.fx);
    }

    void Wake() { wake.notify_one(); }

    // Starts the loop that keeps the rings full. Output and playbackFrames have to be set by then,
    // as the first fill may follow at once.
    void StartWorker() {
        worker = std::jthread([this](std::stop_token stop) {
            pthread_setname_np(pthread_self(), "Audio Mix");
            const auto period = std::chrono::milliseconds(std::max(1, options.updatePeriodMs));
            while (!stop.stop_requested()) {
                {
                    // The lock covers the filling but not the wait, so the main thread can change
                    // the graph in between.
                    std::lock_guard lock(graph);
                    FillAll();
                }
                std::unique_lock lock(wakeMutex);
                // A stop request ends the wait early, so shutting down does not take a whole
                // period.
                wake.wait_for(lock, stop, period, [] { return false; });
            }
        });
    }

    AudioInitOptions options;
    std::unique_ptr<AudioOutput> output;
    NullAudioOutput* nullOutput = nullptr;
    int playbackFrames = 0;
    std::mutex graph;
    std::unordered_map<AudioHandle, Record> channels;
    std::unordered_map<AudioHandle, Sample> samples;
    std::unordered_map<AudioHandle, Sync> syncs;
    // Leads from a pitch shift handle to its stream; Detach and RemoveFx keep it in step with
    // Record::fx.
    std::unordered_map<AudioHandle, AudioHandle> fxOwners;
    // Raw pointers to slots owned by the records, null where free. Device lock.
    std::array<OutputSlot*, kMaxSlots> active{};
    std::array<Voice, kMaxVoices> voices{};
    // Marks which entries of voices belong to a sample's channel, whether they play or not. The
    // callback does not read it.
    std::array<bool, kMaxVoices> voiceUsed{};
    std::atomic<float> streamVolume{1.0f};
    std::mutex wakeMutex;
    std::condition_variable_any wake;
    std::jthread worker;
};

Engine* engine = nullptr;

// Handles keep counting across re-initialisations, so a handle kept from before fails cleanly
// instead of naming a new stream.
AudioHandle nextHandle = 1;

AudioHandle NewHandle() { return nextHandle++; }

// Looks a handle up and records the reason when it fails, so callers can simply return. The
// pointer stays good until that record is erased, as the map does not move its elements.
Record* Find(AudioHandle handle) {
    if (!engine) return Fail(AudioError::NotInitialized), nullptr;
    const auto it = engine->channels.find(handle);
    if (it == engine->channels.end()) return Fail(AudioError::BadHandle), nullptr;
    return &it->second;
}

// Registers a channel under a new handle. The raw pointer is taken before ownership moves into the
// record, and it stays valid there.
AudioHandle AddChannel(std::unique_ptr<Channel> channel) {
    const AudioHandle handle = NewHandle();
    channel->handle = handle;
    Record record;
    record.channel = channel.get();
    record.owned = std::move(channel);
    std::lock_guard lock(engine->graph);
    engine->channels.emplace(handle, std::move(record));
    Succeed();
    return handle;
}

// Passes the decoder's own error and message on, which say more than the general text for the
// code.
AudioHandle AddDecoder(AudioDecoder::OpenResult opened, bool decodeOnly) {
    if (!engine) return Fail(AudioError::NotInitialized), 0;
    if (!opened.decoder) return Fail(opened.error, opened.message), 0;
    return AddChannel(std::make_unique<DecodeStream>(std::move(opened.decoder), decodeOnly));
}

Voice& VoiceOf(Channel& channel) {
    return engine->voices[static_cast<size_t>(static_cast<SampleVoiceChannel&>(channel).voiceIndex)];
}

int BytesPerFrame(const Channel& channel) { return channel.channels * static_cast<int>(sizeof(float)); }

// Limits the value, stores it in the channel and publishes it. A mixer reads the channel's value
// directly, a played slot or voice gets the published copy.
void SetValue(Record& record, AudioAttribute attribute, float value) {
    if (attribute == AudioAttribute::Volume) record.channel->volume.store(std::max(0.0f, value));
    if (attribute == AudioAttribute::Pan) record.channel->pan.store(std::clamp(value, -1.0f, 1.0f));
    engine->PublishGain(record);
}

}  // namespace

bool AudioSystem::Init(const AudioInitOptions& options) {
    if (engine) return Fail(AudioError::AlreadyInitialized);
    if (options.sampleRate <= 0) return Fail(AudioError::BadParameter);
    engine = new Engine(options);
    // Captures the pointer by value, so the callback does not depend on the global while Init or
    // Free is changing it.
    auto callback = [e = engine](float* out, int frames, double time) { e->Render(out, frames, time); };
    const char* headless = std::getenv("ZANVEL_HEADLESS");
    if (!(headless && std::strcmp(headless, "1") == 0)) {
        std::string failure;
        engine->output = OpenSdlOutput(options, callback, failure);
        // A device that does not open is no error for the caller: the null output takes over and
        // handles behave the same.
        if (!engine->output) std::fprintf(stderr, "Audio device did not open (%s); using the null output\n", failure.c_str());
    }
    if (!engine->output) {
        auto null = std::make_unique<NullAudioOutput>(options, callback);
        // ZANVEL_AUDIO_CAPTURE=FILE.wav: what the null output mixes goes to that file as well.
        if (const char* file = std::getenv("ZANVEL_AUDIO_CAPTURE"); file && *file) {
            try {
                null->recorder = std::make_unique<OutputRecorder>(file, null->SampleRate());
            } catch (const std::runtime_error& error) {
                std::fprintf(stderr, "%s\n", error.what());
            }
        }
        // The second pointer gives access to functions the common interface lacks; it stays null
        // with a real device.
        engine->nullOutput = null.get();
        engine->output = std::move(null);
    }
    const int rate = engine->output->SampleRate();
    const int period = std::max(1, rate * options.devicePeriodMs / 1000);
    // At least two device periods are kept ready. At 48000 Hz with a 10 ms period and 100 ms of
    // buffer that is the larger of 960 and 4800 frames.
    engine->playbackFrames = std::max(2 * period, rate * options.playbackBufferMs / 1000);
    engine->StartWorker();
    Succeed();
    return true;
}

// Tears down in a fixed order: first the worker, which uses the output and the channels, then the
// output, whose callback uses the engine, then the engine itself.
void AudioSystem::Free() {
    if (!engine) return;
    engine->worker.request_stop();
    engine->Wake();
    // Assigning an empty jthread joins the old one, so no fill is running after this.
    engine->worker = {};
    engine->output.reset();
    delete engine;
    engine = nullptr;
}

bool AudioSystem::IsInitialized() { return engine != nullptr; }
bool AudioSystem::IsNullOutput() { return engine && engine->nullOutput; }
int AudioSystem::SampleRate() { return engine ? engine->output->SampleRate() : 0; }
double AudioSystem::OutputLatencyMs() { return engine ? engine->output->LatencySeconds() * 1000.0 : 0.0; }
int AudioSystem::DeviceCount() { return SdlDeviceCount(); }
std::string AudioSystem::DeviceName(int index) { return SdlDeviceName(index); }

std::string AudioSystem::Versions() {
    return sf_version_string();
}

AudioError AudioSystem::LastError() { return lastError; }
std::string AudioSystem::LastErrorText() { return lastErrorText; }

void AudioSystem::SetStreamVolume(float volume) {
    if (engine) engine->streamVolume.store(std::clamp(volume, 0.0f, 1.0f));
}
float AudioSystem::StreamVolume() { return engine ? engine->streamVolume.load() : 0.0f; }

// The main thread's regular step. It moves the null output on, applies slides, collects ends and
// crossed positions, and calls the procs last, once no loop over the maps is running that they
// could upset.
void AudioSystem::Update(double deltaSeconds) {
    if (!engine) return;
    if (engine->nullOutput) {
        // The graph lock is taken for each fill, so Update must be called without holding it.
        engine->nullOutput->Advance(deltaSeconds, [] {
            std::lock_guard lock(engine->graph);
            engine->FillAll();
        });
    }
    std::vector<DueSync> due;
    auto queue = [&](AudioHandle channel, SyncKind kind) {
        for (auto& [handle, sync] : engine->syncs) {
            if (sync.channel == channel && sync.kind == kind) due.push_back({handle, channel, sync.proc});
        }
    };
    const double now = engine->output->Now();
    for (auto& [handle, record] : engine->channels) {
        if (!record.slides.empty()) {
            bool finished = false;
            for (auto& slide : record.slides) {
                // A fade from 1 to 0 over 2 s, looked at after 0.5 s, has t = 0.25 and sets 0.75.
                // A duration of 0 counts as finished at once and avoids the division.
                const double t = slide.duration > 0 ? std::min(1.0, (now - slide.start) / slide.duration) : 1.0;
                SetValue(record, slide.attribute, slide.from + (slide.to - slide.from) * static_cast<float>(t));
                if (t >= 1.0) finished = true;
            }
            if (finished) {
                std::erase_if(record.slides, [&](const Slide& s) { return s.duration <= 0 || now - s.start >= s.duration; });
                // Queued once per channel and update, even when volume and pan slides finish
                // together.
                queue(handle, SyncKind::SlideDone);
            }
        }
        if (record.slot) {
            engine->output->Lock();
            // Reading and clearing in one go under the lock reports each end once.
            const bool ended = std::exchange(record.slot->endReached, false);
            engine->output->Unlock();
            if (ended) queue(handle, SyncKind::End);
        }
    }
    for (auto& [handle, sync] : engine->syncs) {
        if (sync.kind != SyncKind::Position) continue;
        const auto it = engine->channels.find(sync.channel);
        if (it == engine->channels.end()) continue;
        const double position = engine->PositionSeconds(it->second);
        // Fires on the step across the mark: 1.98 before and 2.01 now trigger a sync at 2.0. It
        // can fire again after the position has gone back below the mark.
        if (sync.lastPosition < sync.seconds && position >= sync.seconds) due.push_back({handle, sync.channel, sync.proc});
        sync.lastPosition = position;
    }
    for (auto& entry : due) {
        // An earlier proc may have removed this sync, freed its channel or freed the whole system.
        if (!engine || !engine->syncs.contains(entry.sync)) continue;
        entry.proc(entry.sync, entry.channel);
    }
}

AudioHandle AudioSystem::CreateFileStream(const std::filesystem::path& path, bool decodeOnly) {
    // Tested before the file is opened, so nothing is read when there is no engine to take the
    // stream.
    if (!engine) return Fail(AudioError::NotInitialized), 0;
    return AddDecoder(AudioDecoder::OpenFile(path), decodeOnly);
}

AudioHandle AudioSystem::CreateMemoryStream(std::span<const std::byte> bytes, bool decodeOnly) {
    if (!engine) return Fail(AudioError::NotInitialized), 0;
    return AddDecoder(AudioDecoder::OpenMemory(bytes), decodeOnly);
}

AudioHandle AudioSystem::CreateSourceStream(AudioByteSource& source, bool decodeOnly) {
    if (!engine) return Fail(AudioError::NotInitialized), 0;
    return AddDecoder(AudioDecoder::OpenSource(source, "audio source"), decodeOnly);
}

AudioHandle AudioSystem::CreateGeneratorStream(int sampleRate, int channels, AudioGeneratorProc generator) {
    if (!engine) return Fail(AudioError::NotInitialized), 0;
    if (sampleRate <= 0 || channels <= 0 || !generator) return Fail(AudioError::BadParameter), 0;
    return AddChannel(std::make_unique<GeneratorStream>(sampleRate, channels, std::move(generator)));
}

AudioHandle AudioSystem::CreateMixer(int sampleRate, bool decodeOnly) {
    if (!engine) return Fail(AudioError::NotInitialized), 0;
    if (sampleRate <= 0) return Fail(AudioError::BadParameter), 0;
    return AddChannel(std::make_unique<MixerStream>(sampleRate, decodeOnly));
}

// Wraps a decoding channel that nothing pulls yet. The source keeps its record and handle, so it
// can still be seeked or given a pitch shift, but the tempo stream owns it from here on and
// StreamFree refuses it.
AudioHandle AudioSystem::CreateTempoStream(AudioHandle source) {
    auto* record = Find(source);
    if (!record) return 0;
    if (!record->channel->decodeOnly || record->channel->owner) return Fail(AudioError::BadParameter), 0;
    if (!TimeStretcher::Supports(record->channel->sampleRate, record->channel->channels)) {
        return Fail(AudioError::FormatUnsupported), 0;
    }
    std::unique_ptr<Channel> tempo;
    {
        // Moving the ownership does not move the channel object, so record->channel stays right.
        std::lock_guard lock(engine->graph);
        tempo = std::make_unique<TempoStream>(std::move(record->owned));
    }
    return AddChannel(std::move(tempo));
}

bool AudioSystem::MixerAddChannel(AudioHandle mixer, AudioHandle source) {
    auto* mixerRecord = Find(mixer);
    auto* sourceRecord = mixerRecord ? Find(source) : nullptr;
    if (!sourceRecord) return false;
    // The kind is tested before the cast below, which has no check of its own.
    if (mixerRecord->channel->kind != ChannelKind::Mixer || mixer == source) return Fail(AudioError::BadParameter);
    if (!sourceRecord->channel->decodeOnly) return Fail(AudioError::NotPlayable);
    // A channel has one place in the graph: two owners would each take frames that the other then
    // misses.
    if (sourceRecord->channel->owner) return Fail(AudioError::AlreadyInMixer);
    std::lock_guard lock(engine->graph);
    static_cast<MixerStream*>(mixerRecord->channel)->Add(*sourceRecord->channel);
    Succeed();
    return true;
}

// Frees a stream and loosens its ties in both directions. A tempo stream takes its source along;
// the sources of a mixer live on and can be added elsewhere.
bool AudioSystem::StreamFree(AudioHandle stream) {
    auto* record = Find(stream);
    if (!record) return false;
    Channel* channel = record->channel;
    // Voices go with their sample, and a source goes with the tempo stream that owns it.
    if (channel->kind == ChannelKind::SampleVoice || (channel->owner && channel->owner->kind == ChannelKind::Tempo)) {
        return Fail(AudioError::BadParameter);
    }
    std::lock_guard lock(engine->graph);
    // The test above has ruled out a tempo owner, which leaves a mixer as the only kind that sets
    // one.
    if (channel->owner) static_cast<MixerStream*>(channel->owner)->Remove(*channel);
    // Clears the back pointers to a mixer that is about to go, or its sources would count as taken
    // and point at freed memory.
    auto releaseSources = [](Channel& node) {
        if (node.kind == ChannelKind::Mixer) {
            for (auto* source : static_cast<MixerStream&>(node).Sources()) source->owner = nullptr;
        }
    };
    if (channel->kind == ChannelKind::Tempo) {
        auto& source = static_cast<TempoStream*>(channel)->Source();
        // The wrapped source may itself be a mixer, whose sources have to be let go as well.
        releaseSources(source);
        const auto sourceHandle = source.handle;
        // The source's record owns nothing, so erasing it leaves the channel alive until the tempo
        // stream's record goes below.
        engine->Detach(sourceHandle, engine->channels.at(sourceHandle));
        engine->channels.erase(sourceHandle);
        record = &engine->channels.at(stream);
    }
    releaseSources(*channel);
    engine->Detach(stream, *record);
    engine->channels.erase(stream);
    Succeed();
    return true;
}

bool AudioSystem::Play(AudioHandle handle, bool restart) { return PlayStream(handle, restart, nullptr); }

bool AudioSystem::PlayScheduled(AudioHandle handle, double heardIn) {
    // A start in the past is treated as one that is due now.
    heardIn = std::max(0.0, heardIn);
    return PlayStream(handle, true, &heardIn);
}

double AudioSystem::StartDelaySeconds() {
    if (!engine) return 0.0;
    const double period = static_cast<double>(std::max(1, engine->options.devicePeriodMs)) / 1000.0;
    // One device period until a callback takes the frames, then the output latency: 10 ms and 0.02
    // s make 0.03 s.
    return period + engine->output->LatencySeconds();
}

// Shared start for plain and scheduled playback, where a null heardIn means plain. The slot is
// flushed if needed, scheduled, filled and only then set to Playing, so the callback finds frames
// waiting at its first look.
bool AudioSystem::PlayStream(AudioHandle handle, bool restart, const double* heardIn) {
    auto* record = Find(handle);
    if (!record) return false;
    Channel& channel = *record->channel;
    if (channel.kind == ChannelKind::SampleVoice) {
        engine->output->Lock();
        auto& voice = VoiceOf(channel);
        if (restart || !voice.playing) {
            // Without a restart a voice goes on from where it was paused, unless it had already
            // played to its end.
            if (restart || voice.position >= voice.frames) voice.position = 0;
        }
        voice.playing = true;
        engine->output->Unlock();
        Succeed();
        return true;
    }
    if (channel.decodeOnly) return Fail(AudioError::NotPlayable);
    {
        std::lock_guard lock(engine->graph);
        if (!record->slot) {
            const int rate = engine->output->SampleRate();
            // The ring holds a tenth of a second more than Fill aims for: 4800 + 4800 frames at
            // 48000 Hz with 100 ms of buffer.
            auto slot = std::make_unique<OutputSlot>(channel, rate, engine->playbackFrames + rate / 10);
            engine->output->Lock();
            const auto free = std::find(engine->active.begin(), engine->active.end(), nullptr);
            // The new slot may enter the list before it is set up, because its state is Stopped
            // and Render passes over it.
            if (free != engine->active.end()) *free = slot.get();
            engine->output->Unlock();
            if (free == engine->active.end()) return Fail(AudioError::NoFreeChannel, "too many streams playing");
            record->slot = std::move(slot);
            engine->Flush(*record->slot);
            engine->PublishGain(*record);
        }
        auto& slot = *record->slot;
        const auto state = slot.state.load();
        // A paused stream is not flushed, so the frames it had buffered are played next.
        if (restart || state == ChannelActivity::Stopped) engine->Flush(slot);
        slot.scheduledAt = -1.0;
        if (heardIn) slot.frozen = engine->Schedule(slot, *heardIn);
        engine->Fill(slot);
        engine->output->Lock();
        // After a pause the old stamps carry times from before it and would make the position
        // jump; it holds at `frozen` until new ones arrive.
        slot.stampCount = 0;
        slot.floor = slot.frozen;
        slot.state.store(ChannelActivity::Playing);
        engine->output->Unlock();
    }
    engine->Wake();
    Succeed();
    return true;
}

bool AudioSystem::Pause(AudioHandle handle) {
    auto* record = Find(handle);
    if (!record) return false;
    if (record->channel->kind == ChannelKind::SampleVoice) {
        engine->output->Lock();
        VoiceOf(*record->channel).playing = false;
        engine->output->Unlock();
    } else if (record->slot) {
        // Worked out before the lock, as PositionSeconds takes the same lock itself.
        const double position = engine->PositionSeconds(*record);
        engine->output->Lock();
        // The stream may have ended since the position was read; a stopped slot is not turned into
        // a paused one.
        if (record->slot->state.load() == ChannelActivity::Playing) {
            record->slot->state.store(ChannelActivity::Paused);
            record->slot->frozen = position;
        }
        engine->output->Unlock();
    } else {
        return Fail(AudioError::NotPlayable);
    }
    Succeed();
    return true;
}

bool AudioSystem::Stop(AudioHandle handle) {
    auto* record = Find(handle);
    if (!record) return false;
    if (record->channel->kind == ChannelKind::SampleVoice) {
        engine->output->Lock();
        auto& voice = VoiceOf(*record->channel);
        voice.playing = false;
        voice.position = 0;
        engine->output->Unlock();
    } else if (record->slot) {
        std::lock_guard lock(engine->graph);
        // Stopping comes before the flush, so the callback does not meet an emptied ring in a
        // playing slot and call it starved.
        record->slot->state.store(ChannelActivity::Stopped);
        engine->Flush(*record->slot);
    }
    Succeed();
    return true;
}

ChannelActivity AudioSystem::IsActive(AudioHandle handle) {
    auto* record = Find(handle);
    if (!record) return ChannelActivity::Stopped;
    Succeed();
    Channel& channel = *record->channel;
    if (channel.kind == ChannelKind::SampleVoice) {
        engine->output->Lock();
        const bool playing = VoiceOf(channel).playing;
        engine->output->Unlock();
        return playing ? ChannelActivity::Playing : ChannelActivity::Stopped;
    }
    if (record->slot) {
        engine->output->Lock();
        auto state = record->slot->state.load();
        // Stalled is worked out here and not stored. Once the producer has ended, a short last
        // period is the normal end and not a stall.
        if (state == ChannelActivity::Playing && record->slot->starved && !record->slot->producerEnded.load()) {
            state = ChannelActivity::Stalled;
        }
        engine->output->Unlock();
        return state;
    }
    // What remains are channels without a slot: a playable one was never started, a decoding one
    // counts as playing while it still has frames to give.
    if (!channel.decodeOnly) return ChannelActivity::Stopped;
    std::lock_guard lock(engine->graph);
    return channel.HasData() ? ChannelActivity::Playing : ChannelActivity::Stopped;
}

// Length in bytes of float frames in the channel's own format: 48000 stereo frames are 384000.
// Mixers and generators have no known length and fail with BadParameter.
std::int64_t AudioSystem::GetLength(AudioHandle handle) {
    auto* record = Find(handle);
    if (!record) return -1;
    const auto frames = record->channel->kind == ChannelKind::SampleVoice
                            ? VoiceOf(*record->channel).frames
                            : record->channel->LengthFrames();
    if (frames < 0) return Fail(AudioError::BadParameter), -1;
    Succeed();
    return frames * BytesPerFrame(*record->channel);
}

std::int64_t AudioSystem::GetPosition(AudioHandle handle) {
    auto* record = Find(handle);
    if (!record) return -1;
    const double seconds = engine->PositionSeconds(*record);
    Succeed();
    // Rounded to a whole frame before the bytes are counted: 1.5 s of stereo at 48000 Hz is
    // 576000. Ahead of a scheduled start the result can be negative, but as a multiple of the
    // frame size it is never the -1 of a bad handle.
    return std::llround(seconds * record->channel->sampleRate) * BytesPerFrame(*record->channel);
}

bool AudioSystem::SetPosition(AudioHandle handle, std::int64_t bytes) {
    auto* record = Find(handle);
    if (!record) return false;
    if (bytes < 0) return Fail(AudioError::BadParameter);
    Channel& channel = *record->channel;
    // Bytes inside a frame round down to its start: byte 13 of a stereo stream is frame 1.
    const std::int64_t frame = bytes / BytesPerFrame(channel);
    if (channel.kind == ChannelKind::SampleVoice) {
        engine->output->Lock();
        auto& voice = VoiceOf(channel);
        voice.position = std::min(frame, voice.frames);
        engine->output->Unlock();
        Succeed();
        return true;
    }
    std::lock_guard lock(engine->graph);
    if (channel.kind == ChannelKind::Decode) {
        static_cast<DecodeStream&>(channel).SeekFrame(frame);
    } else {
        channel.SetTimeline(static_cast<double>(frame) / channel.sampleRate);
    }
    if (channel.owner && channel.owner->kind == ChannelKind::Mixer) {
        // The mixer's resampler still holds frames from the old place and may have marked the
        // source as ended.
        static_cast<MixerStream*>(channel.owner)->ResetSource(channel);
    }
    if (record->slot) engine->Flush(*record->slot);
    Succeed();
    return true;
}

bool AudioSystem::GetInfo(AudioHandle handle, ChannelInfo& info) {
    auto* record = Find(handle);
    if (!record) return false;
    info = {record->channel->sampleRate, record->channel->channels};
    Succeed();
    return true;
}

double AudioSystem::Bytes2Seconds(AudioHandle handle, std::int64_t bytes) {
    auto* record = Find(handle);
    if (!record) return -1.0;
    Succeed();
    return static_cast<double>(bytes) / BytesPerFrame(*record->channel) / record->channel->sampleRate;
}

std::int64_t AudioSystem::Seconds2Bytes(AudioHandle handle, double seconds) {
    auto* record = Find(handle);
    if (!record) return -1;
    Succeed();
    // Cut to whole frames first, so the result never points into the middle of one.
    return static_cast<std::int64_t>(seconds * record->channel->sampleRate) * BytesPerFrame(*record->channel);
}

bool AudioSystem::SetAttribute(AudioHandle handle, AudioAttribute attribute, float value) {
    auto* record = Find(handle);
    if (!record) return false;
    if (attribute == AudioAttribute::Tempo) {
        if (record->channel->kind != ChannelKind::Tempo) return Fail(AudioError::BadParameter);
        // The lower limit keeps the ratio above zero: -95 gives 0.05 and 5000 gives 51.
        static_cast<TempoStream*>(record->channel)->tempoPercent.store(std::clamp(value, -95.0f, 5000.0f));
        Succeed();
        return true;
    }
    // A slide still running on this attribute would overwrite the new value at the next Update. It
    // is dropped without a SlideDone.
    std::erase_if(record->slides, [&](const Slide& s) { return s.attribute == attribute; });
    SetValue(*record, attribute, value);
    Succeed();
    return true;
}

bool AudioSystem::GetAttribute(AudioHandle handle, AudioAttribute attribute, float& value) {
    auto* record = Find(handle);
    if (!record) return false;
    switch (attribute) {
        case AudioAttribute::Volume: value = record->channel->volume.load(); break;
        case AudioAttribute::Pan: value = record->channel->pan.load(); break;
        case AudioAttribute::Tempo:
            if (record->channel->kind != ChannelKind::Tempo) return Fail(AudioError::BadParameter);
            value = static_cast<TempoStream*>(record->channel)->tempoPercent.load();
            break;
    }
    Succeed();
    return true;
}

bool AudioSystem::SlideAttribute(AudioHandle handle, AudioAttribute attribute, float value, int milliseconds) {
    auto* record = Find(handle);
    if (!record) return false;
    if (attribute == AudioAttribute::Tempo) return Fail(AudioError::BadParameter);
    std::erase_if(record->slides, [&](const Slide& s) { return s.attribute == attribute; });
    const float from = attribute == AudioAttribute::Volume ? record->channel->volume.load() : record->channel->pan.load();
    // Starts from the present value, so replacing a running slide makes no jump. A length of zero
    // or less sets the target at the next Update.
    record->slides.push_back({attribute, from, value, engine->output->Now(), std::max(0, milliseconds) / 1000.0});
    Succeed();
    return true;
}

bool AudioSystem::IsSliding(AudioHandle handle, AudioAttribute attribute) {
    auto* record = Find(handle);
    if (!record) return false;
    Succeed();
    return std::any_of(record->slides.begin(), record->slides.end(), [&](const Slide& s) { return s.attribute == attribute; });
}

AudioHandle AudioSystem::SetSync(AudioHandle channel, SyncKind kind, double seconds, AudioSyncProc proc) {
    auto* record = Find(channel);
    if (!record) return 0;
    if (!proc) return Fail(AudioError::BadParameter), 0;
    const AudioHandle handle = NewHandle();
    // Starting from the present position means that a mark already behind it does not fire at
    // once.
    engine->syncs.emplace(handle, Sync{channel, kind, seconds, std::move(proc), engine->PositionSeconds(*record)});
    Succeed();
    return handle;
}

bool AudioSystem::RemoveSync(AudioHandle channel, AudioHandle sync) {
    if (!engine) return Fail(AudioError::NotInitialized);
    const auto it = engine->syncs.find(sync);
    // The channel has to match as well, so a sync cannot be removed through another channel's
    // handle.
    if (it == engine->syncs.end() || it->second.channel != channel) return Fail(AudioError::BadHandle);
    engine->syncs.erase(it);
    Succeed();
    return true;
}

AudioHandle AudioSystem::SetPitchShift(AudioHandle stream) {
    auto* record = Find(stream);
    if (!record) return 0;
    if (record->channel->kind != ChannelKind::Decode) return Fail(AudioError::BadParameter), 0;
    if (!TimeStretcher::Supports(record->channel->sampleRate, record->channel->channels)) {
        return Fail(AudioError::FormatUnsupported), 0;
    }
    // A stream has one pitch shift at most; asking again gives the same handle and keeps its
    // factor.
    if (record->fx) return Succeed(), record->fx;
    auto& decode = static_cast<DecodeStream&>(*record->channel);
    {
        std::lock_guard lock(engine->graph);
        decode.SetPitch(true);
    }
    record->fx = NewHandle();
    engine->fxOwners[record->fx] = stream;
    Succeed();
    return record->fx;
}

bool AudioSystem::SetPitchShiftFactor(AudioHandle fx, float factor) {
    if (!engine) return Fail(AudioError::NotInitialized);
    const auto it = engine->fxOwners.find(fx);
    if (it == engine->fxOwners.end()) return Fail(AudioError::BadHandle);
    // Written as a negation so that NaN is turned down along with zero and negative values.
    if (!(factor > 0.0f)) return Fail(AudioError::BadParameter);
    auto& decode = static_cast<DecodeStream&>(*engine->channels.at(it->second).channel);
    // Pitch() is set as long as the handle is in fxOwners, because RemoveFx drops both. The factor
    // is atomic, so the worker may be rendering meanwhile.
    decode.Pitch()->factor.store(std::clamp(factor, 0.25f, 4.0f));
    Succeed();
    return true;
}

bool AudioSystem::RemoveFx(AudioHandle stream, AudioHandle fx) {
    auto* record = Find(stream);
    if (!record) return false;
    // The test for 0 keeps a zero handle from matching a stream that has no pitch shift.
    if (record->fx == 0 || record->fx != fx) return Fail(AudioError::BadHandle);
    {
        std::lock_guard lock(engine->graph);
        static_cast<DecodeStream&>(*record->channel).SetPitch(false);
    }
    engine->fxOwners.erase(fx);
    record->fx = 0;
    Succeed();
    return true;
}

// Decodes the whole file to stereo at the output rate on the calling thread, which leaves the
// callback nothing to do but add frames.
AudioHandle AudioSystem::SampleLoad(const std::filesystem::path& path, int maxPlays) {
    if (!engine) return Fail(AudioError::NotInitialized), 0;
    if (maxPlays < 1) return Fail(AudioError::BadParameter), 0;
    auto opened = AudioDecoder::OpenFile(path);
    if (!opened.decoder) return Fail(opened.error, opened.message), 0;
    const int rate = engine->output->SampleRate();
    // A local stream that gets no handle; it exists just to feed the resampler.
    DecodeStream stream(std::move(opened.decoder), true);
    StereoResampler resampler;
    resampler.Configure(stream.sampleRate, stream.channels, rate);
    Sample sample;
    sample.maxPlays = maxPlays;
    std::vector<float> chunk(2 * 4096);
    for (int n; (n = resampler.Pull(stream, chunk.data(), 4096)) > 0;) {
        sample.frames.insert(sample.frames.end(), chunk.begin(), chunk.begin() + 2 * n);
        if (n < 4096) break;
    }
    sample.count = static_cast<std::int64_t>(sample.frames.size() / 2);
    const AudioHandle handle = NewHandle();
    engine->samples.emplace(handle, std::move(sample));
    Succeed();
    return handle;
}

// Gives a channel to play the sample on: an idle voice of the sample if there is one, otherwise a
// new voice within maxPlays and the shared pool. A reused voice keeps its volume and pan and
// starts from the beginning.
AudioHandle AudioSystem::SampleGetChannel(AudioHandle sampleHandle) {
    if (!engine) return Fail(AudioError::NotInitialized), 0;
    const auto it = engine->samples.find(sampleHandle);
    if (it == engine->samples.end()) return Fail(AudioError::BadHandle), 0;
    auto& sample = it->second;
    for (const auto voiceHandle : sample.voices) {
        // A paused voice counts as idle too, since IsActive knows just playing or stopped for
        // voices.
        if (IsActive(voiceHandle) == ChannelActivity::Stopped) {
            engine->output->Lock();
            VoiceOf(*engine->channels.at(voiceHandle).channel).position = 0;
            engine->output->Unlock();
            Succeed();
            return voiceHandle;
        }
    }
    if (static_cast<int>(sample.voices.size()) >= sample.maxPlays) return Fail(AudioError::NoFreeChannel), 0;
    const auto freeVoice = std::find(engine->voiceUsed.begin(), engine->voiceUsed.end(), false);
    if (freeVoice == engine->voiceUsed.end()) return Fail(AudioError::NoFreeChannel), 0;
    *freeVoice = true;
    const int index = static_cast<int>(freeVoice - engine->voiceUsed.begin());
    engine->output->Lock();
    // The pointer into frames stays valid because the sample map does not move its elements when
    // it grows.
    engine->voices[static_cast<size_t>(index)] = Voice{false, sample.frames.data(), sample.count, 0, 1.0f, 0.0f};
    engine->output->Unlock();
    const auto handle = AddChannel(std::make_unique<SampleVoiceChannel>(engine->output->SampleRate(), sampleHandle, index));
    sample.voices.push_back(handle);
    return handle;
}

bool AudioSystem::SampleFree(AudioHandle sampleHandle) {
    if (!engine) return Fail(AudioError::NotInitialized);
    const auto it = engine->samples.find(sampleHandle);
    if (it == engine->samples.end()) return Fail(AudioError::BadHandle);
    std::lock_guard lock(engine->graph);
    for (const auto voiceHandle : it->second.voices) {
        auto& record = engine->channels.at(voiceHandle);
        const auto index = static_cast<size_t>(static_cast<SampleVoiceChannel*>(record.channel)->voiceIndex);
        engine->output->Lock();
        // Cleared under the device lock before the sample is erased, so the callback no longer
        // holds a pointer into its frames.
        engine->voices[index] = Voice{};
        engine->output->Unlock();
        engine->voiceUsed[index] = false;
        engine->Detach(voiceHandle, record);
        engine->channels.erase(voiceHandle);
    }
    engine->samples.erase(it);
    Succeed();
    return true;
}

std::vector<float> AudioSystem::TakeCapturedOutput() {
    if (!engine || !engine->nullOutput) return {};
    // Hands the frames over and leaves an empty buffer, so each call returns what was mixed since
    // the one before.
    return std::exchange(engine->nullOutput->captured, {});
}

void AudioSystem::SetCaptureOutput(bool capture) {
    if (engine && engine->nullOutput) engine->nullOutput->capture = capture;
}

void AudioSystem::SetNullClockRate(double rate) {
    // Zero and negative rates are ignored, which keeps the clock from standing still or running
    // backwards.
    if (engine && engine->nullOutput && rate > 0.0) engine->nullOutput->clockRate = rate;
}

}  // namespace engine
