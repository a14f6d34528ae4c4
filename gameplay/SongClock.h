#pragma once
// The time base of gameplay. It moves on by the frame time every frame, so notes scroll smoothly,
// and is pulled gently towards the audio position, so the highway stays with the music without
// visible jumps: a difference above the drift threshold is spread over about one second of play,
// and no new correction starts before the running one is applied in full. Smaller differences, as
// the frame clock and the audio device's clock slowly part, are taken out gently all the time. In
// the last second of the audio it runs free on frame time.
//
// All times are playback seconds (chart seconds divided by the song speed factor); the audio
// position, in seconds of the source audio, is divided by `speedFactor` before it is compared.
namespace zanvel {

// What the clock reads of the song's audio.
class ISongClockAudio {
public:
    virtual ~ISongClockAudio() = default;
    // Current source time in seconds.
    virtual double Position() = 0;
    virtual bool IsPlaying() const = 0;
    // Length of the song's audio in source seconds.
    virtual double SongLength() const = 0;
};

class SongClock {
public:
    // Without an audio source the clock reads the global audio manager.
    explicit SongClock(ISongClockAudio* audio = nullptr) : audio_(audio) {}

    // One step per frame, by the frame's whole length times the time scale (0 while the game is paused).
    void Advance();
    void Advance(float dt);

    double VisualTime() const { return time + songOffset - audioOffset; }
    double InputTime() const { return time + songOffset + visualMinusAudioOffset; }
    bool HasStarted() const { return time >= 0.0; }

    double Time() const { return time; }
    void SetTime(double value) { time = value; }
    float Rate() const { return rate; }
    void SetRate(float value) { rate = value; }

    // Written by the driver at song load.
    float speedFactor = 1.0f;
    double songOffset = 0.0;
    double audioOffset = 0.0;
    double visualMinusAudioOffset = 0.0;

    // Read for display and tests.
    double audioTime = 0.0;
    float driftThreshold = 0.003f;
    float correction = 0.0f;
    float correctionApplied = 0.0f;
    bool correctionReady = true;
    bool nearEnd = false;

    // A difference below the threshold is taken out gently, over about this many seconds.
    static constexpr double TrimSeconds = 2.0;

private:
    ISongClockAudio* Audio() const;
    void Trim(double difference, float dt);

    double time = 0.0;
    float rate = 1.0f;
    ISongClockAudio* audio_;
};

}  // namespace zanvel
