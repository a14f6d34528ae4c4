#include "audio/AudioChannel.h"

#include <soundtouch/SoundTouch.h>

#include <algorithm>

namespace engine {

namespace {
constexpr int kChunkFrames = 1024;

void ReadStereo(const float* in, int channels, float frame[2]) {
    frame[0] = in[0];
    frame[1] = channels > 1 ? in[1] : in[0];
}
}  // namespace

// --- StereoResampler ---

void StereoResampler::Configure(int sourceRate, int sourceChannels, int targetRate) {
    sourceChannels_ = sourceChannels;
    step_ = static_cast<double>(sourceRate) / targetRate;
    direct_ = sourceRate == targetRate;
    scratch_.assign(static_cast<size_t>(kChunkFrames * sourceChannels), 0.0f);
    Reset();
}

void StereoResampler::Reset() {
    phase_ = 0.0;
    primed_ = false;
    ended_ = false;
    scratchFrames_ = 0;
    scratchIndex_ = 0;
}

bool StereoResampler::FetchFrame(Channel& source, float frame[2]) {
    if (scratchIndex_ == scratchFrames_) {
        if (ended_) return false;
        scratchFrames_ = source.Render(scratch_.data(), kChunkFrames);
        scratchIndex_ = 0;
        if (scratchFrames_ < kChunkFrames) ended_ = true;
        if (scratchFrames_ == 0) return false;
    }
    ReadStereo(&scratch_[static_cast<size_t>(scratchIndex_ * sourceChannels_)], sourceChannels_, frame);
    ++scratchIndex_;
    return true;
}

int StereoResampler::Pull(Channel& source, float* out, int frames) {
    if (direct_) {
        int produced = 0;
        float frame[2];
        while (produced < frames && FetchFrame(source, frame)) {
            out[2 * produced] = frame[0];
            out[2 * produced + 1] = frame[1];
            ++produced;
        }
        return produced;
    }
    if (!primed_) {
        if (!FetchFrame(source, current_)) return 0;
        if (!FetchFrame(source, next_)) std::copy(current_, current_ + 2, next_), ended_ = true;
        primed_ = true;
    }
    int produced = 0;
    while (produced < frames) {
        const float t = static_cast<float>(phase_);
        out[2 * produced] = current_[0] + (next_[0] - current_[0]) * t;
        out[2 * produced + 1] = current_[1] + (next_[1] - current_[1]) * t;
        ++produced;
        phase_ += step_;
        bool more = true;
        while (phase_ >= 1.0) {
            phase_ -= 1.0;
            std::copy(next_, next_ + 2, current_);
            if (!FetchFrame(source, next_)) {
                more = false;
                break;
            }
        }
        if (!more) break;
    }
    return produced;
}

// --- PitchShifter ---

PitchShifter::PitchShifter(int sampleRate, int channels) : processor_(std::make_unique<soundtouch::SoundTouch>()) {
    processor_->setSampleRate(static_cast<unsigned>(sampleRate));
    processor_->setChannels(static_cast<unsigned>(channels));
    processor_->setPitch(1.0);
}

PitchShifter::~PitchShifter() = default;

// --- DecodeStream ---

DecodeStream::DecodeStream(std::unique_ptr<AudioDecoder> decoder, bool decodeOnly)
    : Channel(ChannelKind::Decode, decoder->SampleRate(), decoder->Channels(), decodeOnly),
      decoder_(std::move(decoder)),
      scratch_(static_cast<size_t>(kChunkFrames * channels)) {}

int DecodeStream::Render(float* out, int frames) {
    if (pitch_) return RenderPitched(out, frames);
    return static_cast<int>(decoder_->Read(out, frames));
}

int DecodeStream::RenderPitched(float* out, int frames) {
    auto& processor = pitch_->processor();
    const float factor = pitch_->factor.load();
    if (factor != pitch_->appliedFactor) {
        processor.setPitch(factor);
        pitch_->appliedFactor = factor;
    }
    while (static_cast<int>(processor.numSamples()) < frames && !pitch_->flushed) {
        const auto n = decoder_->Read(scratch_.data(), kChunkFrames);
        if (n > 0) processor.putSamples(scratch_.data(), static_cast<unsigned>(n));
        if (n < kChunkFrames) {
            processor.flush();
            pitch_->flushed = true;
        }
    }
    return static_cast<int>(processor.receiveSamples(out, static_cast<unsigned>(frames)));
}

void DecodeStream::SeekFrame(std::int64_t frame) {
    decoder_->Seek(frame);
    if (pitch_) {
        pitch_->processor().clear();
        pitch_->flushed = false;
    }
}

bool DecodeStream::HasData() const {
    if (pitch_ && pitch_->processor().numSamples() > 0) return true;
    return decoder_->Position() < decoder_->Frames();
}

// --- MixerStream ---

void MixerStream::Add(Channel& source) {
    source.owner = this;
    Source entry{&source, {}, false};
    entry.resampler.Configure(source.sampleRate, source.channels, sampleRate);
    sources_.push_back(std::move(entry));
    order_.push_back(&source);
}

void MixerStream::Remove(Channel& source) {
    source.owner = nullptr;
    std::erase_if(sources_, [&](const Source& s) { return s.channel == &source; });
    std::erase(order_, &source);
}

void MixerStream::ResetSource(Channel& source) {
    for (auto& s : sources_) {
        if (s.channel == &source) {
            s.resampler.Reset();
            s.ended = false;
        }
    }
}

bool MixerStream::HasData() const {
    if (sources_.empty()) return true;
    return std::any_of(sources_.begin(), sources_.end(), [](const Source& s) { return !s.ended; });
}

int MixerStream::Render(float* out, int frames) {
    std::fill(out, out + 2 * frames, 0.0f);
    if (sources_.empty()) {
        timeline += static_cast<double>(frames) / sampleRate;
        return frames;
    }
    scratch_.resize(static_cast<size_t>(2 * frames));
    int longest = 0;
    bool live = false;
    for (auto& s : sources_) {
        if (s.ended) continue;
        const int n = s.resampler.Pull(*s.channel, scratch_.data(), frames);
        if (n < frames) s.ended = true; else live = true;
        const float v = s.channel->volume.load(std::memory_order_relaxed);
        const float p = s.channel->pan.load(std::memory_order_relaxed);
        const float left = v * std::min(1.0f, 1.0f - p);
        const float right = v * std::min(1.0f, 1.0f + p);
        for (int i = 0; i < n; ++i) {
            out[2 * i] += scratch_[2 * i] * left;
            out[2 * i + 1] += scratch_[2 * i + 1] * right;
        }
        longest = std::max(longest, n);
    }
    const int produced = live ? frames : longest;
    timeline += static_cast<double>(produced) / sampleRate;
    return produced;
}

// --- TempoStream ---

TempoStream::TempoStream(std::unique_ptr<Channel> source)
    : Channel(ChannelKind::Tempo, source->sampleRate, source->channels, false),
      source_(std::move(source)),
      processor_(std::make_unique<soundtouch::SoundTouch>()),
      scratch_(static_cast<size_t>(kChunkFrames * channels)) {
    source_->owner = this;
    processor_->setSampleRate(static_cast<unsigned>(sampleRate));
    processor_->setChannels(static_cast<unsigned>(channels));
    ApplyTempo(0.0f);
    timeline = source_->TimelineSeconds();
}

TempoStream::~TempoStream() = default;

// The stretcher plays its input in sequences at the source's own pace, each one starting where the
// tempo would have it: inside a sequence the audio runs behind (faster tempo) the count of output
// frames times the tempo by half a sequence's drift on average. Slower, the sequences overlap in
// the source and a sound comes in each of them; the one heard first is ahead of the count by the
// drift times (1 - tempo / 2) on average. That is the shift; what is left is the stretcher's wander
// around it within each sequence.
void TempoStream::ApplyTempo(float percent) {
    processor_->setTempoChange(percent);
    appliedPercent_ = percent;
    const double ratio = Ratio(percent);
    const double drift = (1.0 - ratio) * processor_->getSetting(SETTING_NOMINAL_OUTPUT_SEQUENCE) / sampleRate;
    shift_ = ratio < 1.0 ? drift * (1.0 - ratio / 2.0) : drift / 2.0;
}

double TempoStream::SourceShiftSeconds() {
    const float percent = tempoPercent.load(std::memory_order_relaxed);
    if (percent != appliedPercent_) ApplyTempo(percent);
    return shift_;
}

int TempoStream::Render(float* out, int frames) {
    const float percent = tempoPercent.load(std::memory_order_relaxed);
    if (percent != appliedPercent_) ApplyTempo(percent);
    while (static_cast<int>(processor_->numSamples()) < frames && !flushed_) {
        const int n = source_->Render(scratch_.data(), kChunkFrames);
        if (n > 0) processor_->putSamples(scratch_.data(), static_cast<unsigned>(n));
        if (n < kChunkFrames) {
            processor_->flush();
            flushed_ = true;
        }
    }
    const int got = static_cast<int>(processor_->receiveSamples(out, static_cast<unsigned>(frames)));
    timeline += got * Ratio(appliedPercent_) / sampleRate;
    if (const auto length = LengthFrames(); length >= 0) {
        timeline = std::min(timeline, static_cast<double>(length) / sampleRate);
    }
    return got;
}

void TempoStream::SetTimeline(double seconds) {
    processor_->clear();
    flushed_ = false;
    timeline = seconds;
}

bool TempoStream::HasData() const { return !flushed_ || processor_->numSamples() > 0; }

// --- GeneratorStream ---

int GeneratorStream::Render(float* out, int frames) {
    if (ended_) return 0;
    int n = generator_(out, frames);
    n = std::clamp(n, 0, frames);
    if (n < frames) ended_ = true;
    timeline += static_cast<double>(n) / sampleRate;
    return n;
}

}  // namespace engine
