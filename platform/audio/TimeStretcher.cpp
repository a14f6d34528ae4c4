#include "audio/TimeStretcher.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>

namespace engine {

namespace {
constexpr int kReadChunk = 1024;
// A block this many times louder than the blocks just before it (and above the floor, about -60 dB)
// starts an onset.
constexpr double kOnsetRise = 6.0;
constexpr double kOnsetFloor = 1e-6;
// The onset itself is the first frame reaching this share of its block's loudest frame.
constexpr double kOnsetShare = 0.1;
// Candidate starts looked at first, every this many frames, then the best one refined frame by frame.
constexpr int kCoarseStep = 4;

int Frames(int sampleRate, double seconds) { return std::max(1, static_cast<int>(std::lround(seconds * sampleRate))); }
}  // namespace

TimeStretcher::TimeStretcher(int sampleRate, int channels)
    : sampleRate_(sampleRate),
      channels_(channels),
      overlap_(Frames(sampleRate, 0.008)),
      search_(Frames(sampleRate, 0.012)),
      preRoll_(overlap_ + Frames(sampleRate, 0.002)),
      minPiece_(overlap_ + Frames(sampleRate, 0.003)),
      block_(std::max(8, sampleRate / 1500)),
      refractory_(Frames(sampleRate, 0.05)),
      capacity_(sampleRate),
      held_(static_cast<size_t>(2 * capacity_ * channels)),
      mono_(static_cast<size_t>(2 * capacity_)),
      fade_(static_cast<size_t>(overlap_)),
      zero_(static_cast<size_t>(channels), 0.0f),
      reference_(static_cast<size_t>(overlap_)) {
    // Raised cosine: the two weights add up to one, which keeps the level of the like-sounding
    // material that the search lines up.
    for (int i = 0; i < overlap_; ++i) {
        fade_[static_cast<size_t>(i)] =
            static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * (i + 0.5) / overlap_));
    }
    Reset();
}

void TimeStretcher::SetRatio(double ratio) { ratio_ = std::clamp(ratio, 0.05, 64.0); }

void TimeStretcher::Reset() {
    finished_ = false;
    heldStart_ = heldCount_ = 0;
    offset_ = 0;
    sourceEnded_ = false;
    sourceEnd_ = 0;
    analysed_ = 0;
    std::fill(std::begin(history_), std::end(history_), 0.0);
    historyIndex_ = 0;
    lastOnset_ = 0;
    anyOnset_ = false;
    onsetFirst_ = onsetCount_ = 0;
    line_ = 0.0;
    segment_ = {};
    active_ = false;
    hasTail_ = false;
    tail_ = 0;
    covered_ = -1;
    lastPlaced_ = -1;
}

// --- the held source ---

const float* TimeStretcher::FrameAt(std::int64_t frame) const {
    if (frame < heldStart_ || frame >= heldStart_ + heldCount_) return zero_.data();
    return &held_[static_cast<size_t>((offset_ + frame - heldStart_) * channels_)];
}

const float* TimeStretcher::MonoAt(std::int64_t frame) const {
    return &mono_[static_cast<size_t>(offset_ + frame - heldStart_)];
}

void TimeStretcher::Drop(std::int64_t before) {
    const std::int64_t n = std::clamp<std::int64_t>(before - heldStart_, 0, heldCount_);
    heldStart_ += n;
    heldCount_ -= n;
    offset_ += n;
}

void TimeStretcher::Fill(Source& source, std::int64_t until) {
    while (!sourceEnded_ && heldStart_ + heldCount_ < until) {
        // Only a ratio far beyond any song speed reads further ahead than the store holds.
        if (heldCount_ == capacity_) Drop(heldStart_ + capacity_ / 2);
        const int want = static_cast<int>(std::min<std::int64_t>(
            {until - heldStart_ - heldCount_, capacity_ - heldCount_, kReadChunk}));
        if (offset_ + heldCount_ + want > 2 * capacity_) {
            std::memmove(held_.data(), &held_[static_cast<size_t>(offset_ * channels_)],
                         static_cast<size_t>(heldCount_ * channels_) * sizeof(float));
            std::memmove(mono_.data(), &mono_[static_cast<size_t>(offset_)], static_cast<size_t>(heldCount_) * sizeof(float));
            offset_ = 0;
        }
        const std::int64_t at = offset_ + heldCount_;
        float* frames = &held_[static_cast<size_t>(at * channels_)];
        const int n = std::clamp(source.Read(frames, want), 0, want);
        for (int i = 0; i < n; ++i) {
            float sum = 0.0f;
            for (int c = 0; c < channels_; ++c) sum += frames[i * channels_ + c];
            mono_[static_cast<size_t>(at + i)] = sum / static_cast<float>(channels_);
        }
        heldCount_ += n;
        if (n < want) {
            sourceEnded_ = true;
            sourceEnd_ = heldStart_ + heldCount_;
        }
        Analyse();
    }
}

// --- onsets ---

void TimeStretcher::Analyse() {
    analysed_ = std::max(analysed_, heldStart_);
    for (; analysed_ + block_ <= heldStart_ + heldCount_; analysed_ += block_) {
        double energy = 0.0, peak = 0.0;
        for (std::int64_t f = analysed_; f < analysed_ + block_; ++f) {
            const double e = FrameEnergy(f);
            energy += e;
            peak = std::max(peak, e);
        }
        energy /= block_;
        double background = 0.0;
        for (const double h : history_) background += h;
        background /= kHistoryBlocks;
        history_[historyIndex_] = energy;
        historyIndex_ = (historyIndex_ + 1) % kHistoryBlocks;
        if (energy < kOnsetFloor || energy < kOnsetRise * background) continue;
        if (anyOnset_ && analysed_ - lastOnset_ < refractory_) continue;
        // The sound may have begun in the block before.
        std::int64_t onset = std::max(heldStart_, analysed_ - block_);
        while (onset < analysed_ + block_ - 1 && FrameEnergy(onset) < kOnsetShare * peak) ++onset;
        anyOnset_ = true;
        lastOnset_ = onset;
        if (onsetCount_ == kMaxOnsets) onsetFirst_ = (onsetFirst_ + 1) % kMaxOnsets, --onsetCount_;
        onsets_[(onsetFirst_ + onsetCount_) % kMaxOnsets] = onset;
        ++onsetCount_;
    }
}

double TimeStretcher::FrameEnergy(std::int64_t frame) const {
    const float* x = FrameAt(frame);
    double e = 0.0;
    for (int c = 0; c < channels_; ++c) e += static_cast<double>(x[c]) * x[c];
    return e / channels_;
}

std::int64_t TimeStretcher::NextOnsetAfter(std::int64_t frame) const {
    for (int i = 0; i < onsetCount_; ++i) {
        const std::int64_t onset = onsets_[(onsetFirst_ + i) % kMaxOnsets];
        if (onset > frame) return onset;
    }
    return -1;
}

// --- pieces ---

// Longer pieces sound smoother; shorter ones follow the line more closely. Slowed down, a piece
// repeats less of itself when it is longer.
std::int64_t TimeStretcher::SegmentLength() const {
    const double ms = std::clamp(90.0 - 30.0 * ratio_, 40.0, 80.0);
    return Frames(sampleRate_, ms / 1000.0);
}

void TimeStretcher::PlanSegment(Source& source) {
    const double ratio = ratio_;
    const std::int64_t pieceLength = SegmentLength();
    const std::int64_t here = std::llround(line_);
    // How far ahead onsets are looked for: as far as the line goes in the next two pieces, within
    // half the store.
    const std::int64_t reach = std::min<std::int64_t>(capacity_ / 2, std::max<std::int64_t>(
        pieceLength + overlap_, std::llround(static_cast<double>(pieceLength + preRoll_ + minPiece_) * ratio)));
    Drop(std::min(hasTail_ ? tail_ : here, here - search_ - pieceLength - overlap_) - 2 * block_);
    Fill(source, here + search_ + reach + 2 * block_ + preRoll_);
    while (onsetCount_ > 0 && onsets_[onsetFirst_] <= covered_) onsetFirst_ = (onsetFirst_ + 1) % kMaxOnsets, --onsetCount_;

    // Output frames from now until the line reaches a source frame.
    const auto dueIn = [&](std::int64_t frame) { return (static_cast<double>(frame) - line_) / ratio; };
    Segment s;
    std::int64_t length = pieceLength;
    const std::int64_t next = NextOnsetAfter(covered_);
    bool placed = false;
    std::int64_t lead = 0;
    if (next >= 0 && dueIn(next) < preRoll_ + minPiece_) {
        // This piece plays the onset: it starts `lead` frames before it, so that the onset is heard
        // exactly when the line reaches it.
        lead = std::max<std::int64_t>(0, std::llround(dueIn(next)));
        s.start = next - lead;
        placed = true;
        lastPlaced_ = next;
    }
    // A piece ends where the piece of the onset after it has to begin; an onset closer than that
    // plays inside this piece.
    const std::int64_t following = placed ? NextOnsetAfter(next) : next;
    if (following >= 0) {
        const std::int64_t end = std::llround(dueIn(following)) - preRoll_;
        if (end >= minPiece_) length = std::min(length, end);
    }
    length = std::max<std::int64_t>(length, placed ? std::max<std::int64_t>(minPiece_, lead + 1) : minPiece_);
    // The last pieces play up to the source's end, not past it into silence; a piece before the last
    // leaves its tail inside the source too.
    std::int64_t latest = std::numeric_limits<std::int64_t>::max();
    if (sourceEnded_) {
        const auto left = static_cast<std::int64_t>(std::ceil((static_cast<double>(sourceEnd_) - line_) / ratio));
        const std::int64_t tail = left > length ? overlap_ : 0;
        length = std::clamp<std::int64_t>(left, 1, length);
        latest = sourceEnd_ - length - tail;
    }
    if (!placed) {
        std::int64_t lo = here - search_, hi = std::min(here + search_, latest);
        // An onset once placed is not played again, and the one to come is not played early.
        if (lastPlaced_ >= 0) lo = std::max(lo, lastPlaced_ + preRoll_);
        if (following >= 0) hi = std::min(hi, following - length - overlap_);
        // Not playing the onset to come early (or the end late) matters most: where that narrows the
        // search, it reaches back from there as widely as ever.
        lo = std::min(lo, hi - 2 * search_);
        if (!hasTail_ || (tail_ == here && tail_ >= lo && tail_ <= hi)) {
            s.start = std::clamp(here, lo, hi);  // at the source's own pace nothing needs splicing
        } else {
            s.start = BestMatch(here, lo, hi);
        }
    }
    s.start = std::min(s.start, latest);
    s.length = length;
    s.fadeIn = hasTail_ && s.start != tail_;
    covered_ = std::max(covered_, s.start + length + overlap_ - 1);
    segment_ = s;
    active_ = true;
}

// The start in [lo, hi] whose first frames sound most like the last piece's tail (normalised
// cross-correlation of the mono mix), looked for every few frames, then refined around the best.
std::int64_t TimeStretcher::BestMatch(std::int64_t here, std::int64_t lo, std::int64_t hi) {
    lo = std::max(lo, heldStart_);
    hi = std::min(hi, heldStart_ + heldCount_ - overlap_);
    if (hi < lo) return std::min(here, hi);
    for (int i = 0; i < overlap_; ++i) {
        reference_[static_cast<size_t>(i)] =
            tail_ + i >= heldStart_ && tail_ + i < heldStart_ + heldCount_ ? *MonoAt(tail_ + i) : 0.0f;
    }
    const auto score = [&](std::int64_t start, int stride) {
        const float* x = MonoAt(start);
        double dot = 0.0, energy = 1e-9;
        for (int i = 0; i < overlap_; i += stride) {
            dot += static_cast<double>(reference_[static_cast<size_t>(i)]) * x[i];
            energy += static_cast<double>(x[i]) * x[i];
        }
        return dot / std::sqrt(energy);
    };
    std::int64_t best = std::clamp(here, lo, hi);
    double bestScore = score(best, 2);
    for (std::int64_t c = lo; c <= hi; c += kCoarseStep) {
        if (const double v = score(c, 2); v > bestScore) bestScore = v, best = c;
    }
    const std::int64_t from = std::max(lo, best - kCoarseStep + 1), to = std::min(hi, best + kCoarseStep - 1);
    bestScore = score(best, 1);
    for (std::int64_t c = from; c <= to; ++c) {
        if (const double v = score(c, 1); v > bestScore) bestScore = v, best = c;
    }
    return best;
}

int TimeStretcher::Render(Source& source, float* out, int frames) {
    int produced = 0;
    while (produced < frames && !finished_) {
        if (!active_) PlanSegment(source);
        if (sourceEnded_ && line_ >= static_cast<double>(sourceEnd_)) {
            finished_ = true;
            break;
        }
        Segment& s = segment_;
        std::int64_t n = std::min<std::int64_t>(frames - produced, s.length - s.done);
        if (sourceEnded_) {
            n = std::min<std::int64_t>(n, static_cast<std::int64_t>(std::ceil((static_cast<double>(sourceEnd_) - line_) / ratio_)));
        }
        float* o = out + static_cast<size_t>(produced) * static_cast<size_t>(channels_);
        for (std::int64_t i = 0; i < n; ++i, o += channels_) {
            const std::int64_t j = s.done + i;
            const float* x = FrameAt(s.start + j);
            if (s.fadeIn && j < overlap_) {
                const float* y = FrameAt(tail_ + j);
                const float w = fade_[static_cast<size_t>(j)];
                for (int c = 0; c < channels_; ++c) o[c] = x[c] * w + y[c] * (1.0f - w);
            } else {
                std::copy(x, x + channels_, o);
            }
        }
        line_ += static_cast<double>(n) * ratio_;
        s.done += n;
        produced += static_cast<int>(n);
        if (s.done == s.length) {
            hasTail_ = true;
            tail_ = s.start + s.length;
            active_ = false;
        }
    }
    return produced;
}

}  // namespace engine
