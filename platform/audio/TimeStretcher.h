#pragma once
// Changes the playing speed of audio and keeps its pitch: the output is spliced from pieces of the
// source played at its own pace, each piece overlapped with the one before where the two sound most
// alike, so sustained tones run on without a click or a beat.
//
// Output frame n stands for source frame start + n x ratio: the stretcher keeps its pieces around
// that line, and it places every onset it finds in the source (a drum hit, a click) exactly on it, so
// an onset is heard when the line says and only once. The pieces between two onsets wander around
// the line by up to half a piece's drift, where nothing sharp is heard.
//
// Every buffer is sized when the stretcher is made: rendering never allocates.
#include <cstdint>
#include <vector>

namespace engine {

class TimeStretcher {
public:
    // Where the source frames come from: interleaved frames at the stretcher's format; fewer than asked
    // means the source ended.
    class Source {
    public:
        virtual int Read(float* out, int frames) = 0;

    protected:
        ~Source() = default;
    };

    // The formats a stretcher is made for (its store is sized by them).
    static bool Supports(int sampleRate, int channels) {
        return sampleRate > 0 && sampleRate <= 384000 && channels > 0 && channels <= 16;
    }
    TimeStretcher(int sampleRate, int channels);

    // Source frames per output frame; takes effect from the next rendered frame.
    void SetRatio(double ratio);
    double Ratio() const { return ratio_; }
    // Forgets the source read so far: the next frame rendered is the source's next frame.
    void Reset();
    // Renders up to `frames` output frames; fewer means the source ended and all of it was played.
    int Render(Source& source, float* out, int frames);
    bool Finished() const { return finished_; }

private:
    struct Segment {
        std::int64_t start = 0;   // source frame of the piece's first frame
        std::int64_t length = 0;  // output frames it covers before the next piece starts
        std::int64_t done = 0;    // output frames of it rendered so far
        bool fadeIn = false;      // whether its first frames cross-fade with the last piece's tail
    };

    void PlanSegment(Source& source);
    std::int64_t BestMatch(std::int64_t here, std::int64_t lo, std::int64_t hi);
    void Fill(Source& source, std::int64_t until);
    void Analyse();
    double FrameEnergy(std::int64_t frame) const;
    void Drop(std::int64_t before);
    // A held frame, or silence outside what is held.
    const float* FrameAt(std::int64_t frame) const;
    const float* MonoAt(std::int64_t frame) const;  // only for held frames
    std::int64_t NextOnsetAfter(std::int64_t frame) const;
    std::int64_t SegmentLength() const;

    const int sampleRate_;
    const int channels_;
    // Sizes in frames, fixed by the sample rate.
    const int overlap_;    // cross-fade between two pieces
    const int search_;     // how far around the line a piece may start
    const int preRoll_;    // frames of a piece before the onset it places
    const int minPiece_;   // shortest piece
    const int block_;      // onset analysis block
    const int refractory_; // least source distance between two onsets
    const int capacity_;   // source frames held

    double ratio_ = 1.0;
    bool finished_ = false;

    // The held source: frames [heldStart_, heldStart_ + heldCount_) of what was read since the reset,
    // stored from frame offset_ of held_ (and its mono mix in mono_), moved to the front when the end
    // of the store is reached.
    std::vector<float> held_;
    std::vector<float> mono_;
    std::int64_t heldStart_ = 0;
    std::int64_t heldCount_ = 0;
    std::int64_t offset_ = 0;
    bool sourceEnded_ = false;
    std::int64_t sourceEnd_ = 0;

    // Onset analysis: the source is cut into blocks and a block much louder than the ones just
    // before it starts an onset.
    std::int64_t analysed_ = 0;
    static constexpr int kHistoryBlocks = 32;
    double history_[kHistoryBlocks]{};
    int historyIndex_ = 0;
    std::int64_t lastOnset_ = 0;
    bool anyOnset_ = false;
    static constexpr int kMaxOnsets = 256;
    std::int64_t onsets_[kMaxOnsets]{};  // a ring of the onsets found, oldest first
    int onsetFirst_ = 0;
    int onsetCount_ = 0;

    double line_ = 0.0;  // the source frame the next output frame stands for
    Segment segment_;
    bool active_ = false;        // segment_ is being rendered
    bool hasTail_ = false;       // the last piece left a tail to fade out
    std::int64_t tail_ = 0;      // source frame where the last piece's tail starts
    std::int64_t covered_ = -1;  // the last source frame any planned piece plays
    std::int64_t lastPlaced_ = -1;  // the last onset placed on the line
    std::vector<float> fade_;   // fade-in weights over the cross-fade
    std::vector<float> zero_;
    std::vector<float> reference_;  // the last piece's tail, mono, for the search
};

}  // namespace engine
