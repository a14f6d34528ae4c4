#pragma once
// The nodes of the audio graph: things that render float frames when pulled. They are rendered on the
// audio worker thread (and by the null output on the main thread) under the engine's graph lock; the
// device callback never touches them.
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "audio/AudioDecoder.h"
#include "audio/AudioTypes.h"
#include "audio/TimeStretcher.h"

namespace engine {

enum class ChannelKind { Decode, Mixer, Tempo, Generator, SampleVoice };

class Channel {
public:
    Channel(ChannelKind kind, int sampleRate, int channels, bool decodeOnly)
        : kind(kind), sampleRate(sampleRate), channels(channels), decodeOnly(decodeOnly) {}
    virtual ~Channel() = default;

    // Renders up to `frames` interleaved frames at the channel's own format; fewer means it ended.
    virtual int Render(float* out, int frames) { (void)out, (void)frames; return 0; }
    // Seconds of the channel's timeline covered by one of its frames (tempo streams cover more or less).
    virtual double SecondsPerFrame() const { return 1.0 / sampleRate; }
    virtual std::int64_t LengthFrames() const { return -1; }
    // Where the next rendered frame lies on the channel's timeline.
    virtual double TimelineSeconds() const { return timeline; }
    virtual void SetTimeline(double seconds) { timeline = seconds; }
    // Whether rendering would still produce frames.
    virtual bool HasData() const { return true; }

    const ChannelKind kind;
    const int sampleRate;
    const int channels;
    const bool decodeOnly;
    AudioHandle handle = 0;
    Channel* owner = nullptr;  // the mixer or tempo stream that pulls this channel
    std::atomic<float> volume{1.0f};
    std::atomic<float> pan{0.0f};

protected:
    double timeline = 0.0;
};

// Pulls a channel and hands out stereo frames at another rate (linear interpolation, exact frame
// positions, no delay), spreading mono to both sides and keeping the first two of more channels.
class StereoResampler {
public:
    void Configure(int sourceRate, int sourceChannels, int targetRate);
    void Reset();
    int Pull(Channel& source, float* out, int frames);
    // Source frames per output frame.
    double Step() const { return step_; }

private:
    bool FetchFrame(Channel& source, float frame[2]);

    int sourceChannels_ = 2;
    double step_ = 1.0;
    bool direct_ = true;
    double phase_ = 0.0;
    bool primed_ = false;
    bool ended_ = false;
    float current_[2]{};
    float next_[2]{};
    std::vector<float> scratch_;
    int scratchFrames_ = 0;
    int scratchIndex_ = 0;
};

// Moves the pitch of a decoding stream and keeps its timing: the audio is stretched by the factor and
// read back faster by the same factor (linear interpolation), so output frame n still stands for
// source frame n and the stem stays in step with the others.
class PitchShifter final : private TimeStretcher::Source {
public:
    PitchShifter(AudioDecoder& decoder, int sampleRate, int channels);
    std::atomic<float> factor{1.0f};
    // Renders up to `frames` frames from the decoder's place; fewer means it ended.
    int Render(float* out, int frames);
    // The decoder was moved: start over from its new place.
    void Reset();
    bool HasData() const { return !ended_; }

private:
    int Read(float* out, int frames) override { return static_cast<int>(decoder_.Read(out, frames)); }
    bool Advance();

    AudioDecoder& decoder_;
    const int channels_;
    TimeStretcher stretcher_;
    std::vector<float> stretched_;  // the stretcher's output not yet read back
    int stretchedCount_ = 0;
    int stretchedIndex_ = 0;
    std::vector<float> current_, next_;  // the two stretched frames read back between
    double phase_ = 0.0;
    bool primed_ = false;
    bool ended_ = false;
};

class DecodeStream final : public Channel {
public:
    DecodeStream(std::unique_ptr<AudioDecoder> decoder, bool decodeOnly);
    int Render(float* out, int frames) override;
    std::int64_t LengthFrames() const override { return decoder_->Frames(); }
    double TimelineSeconds() const override { return static_cast<double>(decoder_->Position()) / sampleRate; }
    bool HasData() const override;
    void SeekFrame(std::int64_t frame);

    // Adds or removes the pitch shift, which starts from the decoder's place.
    void SetPitch(bool on);
    PitchShifter* Pitch() const { return pitch_.get(); }

private:
    std::unique_ptr<AudioDecoder> decoder_;
    std::unique_ptr<PitchShifter> pitch_;
};

class MixerStream final : public Channel {
public:
    MixerStream(int sampleRate, bool decodeOnly) : Channel(ChannelKind::Mixer, sampleRate, 2, decodeOnly) {}
    int Render(float* out, int frames) override;
    bool HasData() const override;
    void Add(Channel& source);
    void Remove(Channel& source);
    // A source was repositioned: its resampler starts over from the new place.
    void ResetSource(Channel& source);
    const std::vector<Channel*>& Sources() const { return order_; }

private:
    struct Source {
        Channel* channel;
        StereoResampler resampler;
        bool ended = false;
    };
    std::vector<Source> sources_;
    std::vector<Channel*> order_;
    std::vector<float> scratch_;
};

// A tempo stream's frames each stand for the source time of its count (frames x tempo from where it
// was set): the stretcher plays every onset it finds in the source exactly there.
class TempoStream final : public Channel, private TimeStretcher::Source {
public:
    explicit TempoStream(std::unique_ptr<Channel> source);
    int Render(float* out, int frames) override;
    // Uses the tempo that the next Render will apply, so the frames it renders are timed with it.
    double SecondsPerFrame() const override { return Ratio(tempoPercent.load(std::memory_order_relaxed)) / sampleRate; }
    std::int64_t LengthFrames() const override { return source_->LengthFrames(); }
    void SetTimeline(double seconds) override;
    bool HasData() const override { return !stretcher_.Finished(); }
    Channel& Source() { return *source_; }

    std::atomic<float> tempoPercent{0.0f};

private:
    static double Ratio(float percent) { return 1.0 + percent / 100.0; }
    int Read(float* out, int frames) override { return source_->Render(out, frames); }

    std::unique_ptr<Channel> source_;
    TimeStretcher stretcher_;
};

class GeneratorStream final : public Channel {
public:
    GeneratorStream(int sampleRate, int channels, AudioGeneratorProc generator)
        : Channel(ChannelKind::Generator, sampleRate, channels, false), generator_(std::move(generator)) {}
    int Render(float* out, int frames) override;
    bool HasData() const override { return !ended_; }
    void SetTimeline(double seconds) override { timeline = seconds; ended_ = false; }

private:
    AudioGeneratorProc generator_;
    bool ended_ = false;
};

// A play slot of a sample; its frames are mixed by the device callback (see AudioEngine).
class SampleVoiceChannel final : public Channel {
public:
    SampleVoiceChannel(int sampleRate, AudioHandle sample, int voiceIndex)
        : Channel(ChannelKind::SampleVoice, sampleRate, 2, false), sample(sample), voiceIndex(voiceIndex) {}
    const AudioHandle sample;
    const int voiceIndex;
};

}  // namespace engine
