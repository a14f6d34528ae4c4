/*
 * Renders the audio graph by pulling: a caller asks a channel for frames, and a mixer, tempo or
 * pitch stage in turn asks its sources for what it needs. A count below the one asked for is taken
 * as the end, so a source must not return short for any other reason. The resampler and the pitch
 * shifter keep two neighbouring frames and a phase between them from one call to the next, which
 * is why a source that is moved needs the stage reading it to be reset too.
 */
#include "audio/AudioChannel.h"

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
    // Source frames per output frame: 44100 Hz into 48000 Hz gives 0.91875, so some output frames
    // fall between the same two source frames.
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
        // A short chunk already shows that the source has ended, so it is not rendered again once
        // these frames are used up.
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
        // A source of one single frame has no neighbour to interpolate towards, so the frame is
        // paired with a copy of itself.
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
        // A step above 1 passes several source frames at once: phase 0.5 and step 2 make 2.5, so
        // two frames are fetched and 0.5 stays.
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

PitchShifter::PitchShifter(AudioDecoder& decoder, int sampleRate, int channels)
    : decoder_(decoder),
      channels_(channels),
      stretcher_(sampleRate, channels),
      stretched_(static_cast<size_t>(kChunkFrames * channels)),
      current_(static_cast<size_t>(channels)),
      next_(static_cast<size_t>(channels)) {}

void PitchShifter::Reset() {
    stretcher_.Reset();
    stretchedCount_ = stretchedIndex_ = 0;
    phase_ = 0.0;
    primed_ = ended_ = false;
}

// Moves on by one stretched frame: next_ becomes current_ and the frame after it is read.
bool PitchShifter::Advance() {
    // The two vectors trade buffers, which leaves the old current_ free to be overwritten below
    // without an allocation.
    std::swap(current_, next_);
    if (stretchedIndex_ == stretchedCount_) {
        stretchedCount_ = stretcher_.Render(*this, stretched_.data(), kChunkFrames);
        stretchedIndex_ = 0;
        if (stretchedCount_ == 0) return false;
    }
    std::copy_n(&stretched_[static_cast<size_t>(stretchedIndex_ * channels_)], channels_, next_.begin());
    ++stretchedIndex_;
    return true;
}

int PitchShifter::Render(float* out, int frames) {
    const double step = factor.load(std::memory_order_relaxed);
    // A factor of 2 sets the ratio to 0.5, which makes the audio twice as long; reading it back
    // two frames at a time restores the length.
    stretcher_.SetRatio(1.0 / step);
    if (!primed_) {
        primed_ = true;
        // The first call loads next_, the second moves that frame into current_ and loads its
        // neighbour.
        if (!Advance() || !Advance()) ended_ = true;
    }
    int produced = 0;
    for (; produced < frames && !ended_; ++produced) {
        const auto t = static_cast<float>(phase_);
        for (int c = 0; c < channels_; ++c) {
            out[produced * channels_ + c] = current_[static_cast<size_t>(c)] +
                                            (next_[static_cast<size_t>(c)] - current_[static_cast<size_t>(c)]) * t;
        }
        // The phase may pass several stretched frames; a failed Advance ends the shifter until
        // Reset.
        for (phase_ += step; phase_ >= 1.0 && !ended_; phase_ -= 1.0) ended_ = !Advance();
    }
    return produced;
}

// --- DecodeStream ---

DecodeStream::DecodeStream(std::unique_ptr<AudioDecoder> decoder, bool decodeOnly)
    : Channel(ChannelKind::Decode, decoder->SampleRate(), decoder->Channels(), decodeOnly),
      decoder_(std::move(decoder)) {}

int DecodeStream::Render(float* out, int frames) {
    if (pitch_) return pitch_->Render(out, frames);
    return static_cast<int>(decoder_->Read(out, frames));
}

void DecodeStream::SetPitch(bool on) {
    // Callers hold the graph lock, as Render may be using pitch_ on the worker thread.
    pitch_ = on ? std::make_unique<PitchShifter>(*decoder_, sampleRate, channels) : nullptr;
}

void DecodeStream::SeekFrame(std::int64_t frame) {
    decoder_->Seek(frame);
    // Without this, frames stretched from the old place would still be heard after the seek.
    if (pitch_) pitch_->Reset();
}

bool DecodeStream::HasData() const {
    // The decoder can reach its end while stretched frames still wait to be read back, so the
    // shifter's own end counts.
    if (pitch_) return pitch_->HasData();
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
            // Render passes over an ended source until this is cleared, even when the source has
            // been moved back.
            s.ended = false;
        }
    }
}

bool MixerStream::HasData() const {
    // An empty mixer renders silence without end.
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
        // Pan lowers the far side and keeps the near one at full volume: 0.5 gives 0.5 on the left
        // and 1 on the right.
        const float left = v * std::min(1.0f, 1.0f - p);
        const float right = v * std::min(1.0f, 1.0f + p);
        for (int i = 0; i < n; ++i) {
            out[2 * i] += scratch_[2 * i] * left;
            out[2 * i + 1] += scratch_[2 * i + 1] * right;
        }
        longest = std::max(longest, n);
    }
    // One source that goes on fills the whole block; otherwise the longest rest counts, so sources
    // ending after 100 and 300 of 512 frames give 300.
    const int produced = live ? frames : longest;
    timeline += static_cast<double>(produced) / sampleRate;
    return produced;
}

// --- TempoStream ---

TempoStream::TempoStream(std::unique_ptr<Channel> source)
    : Channel(ChannelKind::Tempo, source->sampleRate, source->channels, false),
      source_(std::move(source)),
      stretcher_(sampleRate, channels) {
    source_->owner = this;
    timeline = source_->TimelineSeconds();
}

int TempoStream::Render(float* out, int frames) {
    const double ratio = Ratio(tempoPercent.load(std::memory_order_relaxed));
    stretcher_.SetRatio(ratio);
    const int got = stretcher_.Render(*this, out, frames);
    // At 50 percent the ratio is 1.5, so 480 frames at 48000 Hz move the timeline by 0.015 s.
    timeline += got * ratio / sampleRate;
    if (const auto length = LengthFrames(); length >= 0) {
        timeline = std::min(timeline, static_cast<double>(length) / sampleRate);
    }
    return got;
}

void TempoStream::SetTimeline(double seconds) {
    // Just the stretcher and the count are set here; source_ keeps its place.
    stretcher_.Reset();
    timeline = seconds;
}

// --- GeneratorStream ---

int GeneratorStream::Render(float* out, int frames) {
    if (ended_) return 0;
    int n = generator_(out, frames);
    // A negative or oversized count from the procedure is clamped. A short one ends the stream
    // until SetTimeline clears the flag.
    n = std::clamp(n, 0, frames);
    if (n < frames) ended_ = true;
    timeline += static_cast<double>(n) / sampleRate;
    return n;
}

}  // namespace engine
