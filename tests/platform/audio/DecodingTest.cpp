// Decoding streams: formats, the three ways of opening, per-stream errors, and the real stems.
#include <cstring>
#include <fstream>
#include <span>

#include "tests/support/AudioTestSupport.h"

namespace {

using namespace audiotest;
using engine::AudioError;
using engine::AudioHandle;
using engine::AudioSystem;

// Encodes a known tone, opens the result as file, memory and source streams, and compares rate,
// channel count, length and pitch with what was written. ReadBytes loads a written file whole, so
// the same bytes can feed the memory stream and, through VectorSource, the source stream. Other
// tests expect handle 0 plus a matching LastError for unusable input, and play three real stems
// through one mixer. Sound is judged from captured output: empty the capture after Play, call Run,
// then take what was heard.
std::vector<std::byte> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first iterator are needed: without them the line would
    // declare a function named chars instead of building a vector.
    std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::byte> bytes(chars.size());
    std::memcpy(bytes.data(), chars.data(), chars.size());
    return bytes;
}

// Stands in for a package entry: bytes served through the caller-callback path.
class VectorSource final : public engine::AudioByteSource {
public:
    // Takes the vector by value, so the source owns its bytes and the caller's copy remains usable
    // for the memory stream.
    explicit VectorSource(std::vector<std::byte> bytes) : bytes_(std::move(bytes)) {}
    std::int64_t Length() override { return static_cast<std::int64_t>(bytes_.size()); }
    std::int64_t Read(void* buffer, std::int64_t count) override {
        // Clamps the request to what is left: with 100 bytes and position 90, a request for 32
        // gives n = 10. At the end n is 0, and the call returns 0 without touching the buffer, the
        // position or the counter.
        const auto n = std::min<std::int64_t>(count, Length() - position_);
        if (n <= 0) return 0;
        std::memcpy(buffer, bytes_.data() + position_, static_cast<size_t>(n));
        position_ += n;
        // Counts only reads that delivered data, so a value above 0 proves that bytes really came
        // through this class.
        ++reads;
        return n;
    }
    bool Seek(std::int64_t offset) override {
        // An offset equal to the length is accepted, and the next Read then returns 0. A refused
        // seek leaves the position where it was.
        if (offset < 0 || offset > Length()) return false;
        position_ = offset;
        return true;
    }
    std::int64_t Tell() override { return position_; }
    int reads = 0;

private:
    std::vector<std::byte> bytes_;
    std::int64_t position_ = 0;
};

class DecodingTest : public AudioTest {};

double LengthSeconds(AudioHandle stream) {
    return AudioSystem::Bytes2Seconds(stream, AudioSystem::GetLength(stream));
}

TEST_F(DecodingTest, EveryFormatDecodesWithItsLengthAndRateFromFileMemoryAndSource) {
    for (const auto& format : kFormats) {
        SCOPED_TRACE(format.extension);
        const auto path = Write(std::string("tone") + format.extension, format.format, format.sampleRate, 2,
                                Sine(format.sampleRate, 2, 1.5, 440.0));
        const auto bytes = ReadBytes(path);
        // Like bytes, the source is declared before the streams and lives until the end of the
        // pass, after the streams have been freed. They may therefore go on reading from either
        // one while they play.
        VectorSource source(bytes);
        const AudioHandle streams[] = {
            AudioSystem::CreateFileStream(path, true),
            AudioSystem::CreateMemoryStream(std::span(bytes), true),
            AudioSystem::CreateSourceStream(source, true),
        };
        for (const auto stream : streams) {
            ASSERT_NE(stream, 0u) << AudioSystem::LastErrorText();
            engine::ChannelInfo info;
            ASSERT_TRUE(AudioSystem::GetInfo(stream, info));
            EXPECT_EQ(info.sampleRate, format.sampleRate);
            EXPECT_EQ(info.channels, 2);
            // At 48000 Hz the tolerance is 24 frames, so an uncounted or surplus codec block of,
            // say, 1152 frames would fail here.
            EXPECT_NEAR(LengthSeconds(stream), 1.5, 0.0005);
        }
        EXPECT_GT(source.reads, 0);

        // What the decoder hands out is the tone that was written.
        const auto mixer = AudioSystem::CreateMixer(48000, false);
        // Only the source stream goes into the mixer, so the pitch check below covers decoding
        // through the callbacks; the file and memory streams are checked by their info and length.
        ASSERT_TRUE(AudioSystem::MixerAddChannel(mixer, streams[2]));
        ASSERT_TRUE(AudioSystem::Play(mixer, true));
        AudioSystem::TakeCapturedOutput();
        Run(0.5);
        const auto heard = AudioSystem::TakeCapturedOutput();
        // The mixer runs at 48000 Hz whatever the format's rate. A 44100 Hz tone played without
        // conversion would come out near 479 Hz (440 * 48000 / 44100), far outside the 2 Hz
        // allowed.
        EXPECT_NEAR(DominantFrequency(heard, 2, 48000), 440.0, 2.0);
        for (const auto stream : streams) AudioSystem::StreamFree(stream);
        AudioSystem::StreamFree(mixer);
    }
}

TEST_F(DecodingTest, BadFilesGiveAClearErrorForThatStreamOnly) {
    const auto garbage = dir_ / "garbage.ogg";
    std::ofstream(garbage) << "this is not audio at all, just some text that fills a header or two........";
    // A real Ogg Vorbis file cut off after its first page.
    const auto whole = Write("whole.ogg", Format::OggVorbis, 44100, 2, Sine(44100, 2, 1.0, 440.0));
    auto bytes = ReadBytes(whole);
    const auto truncated = dir_ / "truncated.ogg";
    // The first page of an Ogg Vorbis stream takes 58 bytes (27 of header, 1 of segment table, 30
    // of identification packet), so 60 bytes are enough to recognise the format but not to decode
    // it.
    std::ofstream(truncated, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), 60);
    const auto empty = dir_ / "empty.wav";
    // Braces matter: with parentheses this would declare a stream variable called empty. The
    // temporary creates a file of zero bytes and closes it at the end of the statement.
    std::ofstream{empty};

    struct Case {
        std::filesystem::path path;
        AudioError error;
    };
    const Case cases[] = {
        {dir_ / "missing.ogg", AudioError::FileMissing},
        {garbage, AudioError::FormatUnsupported},
        {truncated, AudioError::FileCorrupt},
        {empty, AudioError::FileCorrupt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.filename().string());
        EXPECT_EQ(AudioSystem::CreateFileStream(c.path, true), 0u);
        EXPECT_EQ(AudioSystem::LastError(), c.error);
        // The message must name the file, so that one failed stem can be told from the others.
        EXPECT_NE(AudioSystem::LastErrorText().find(c.path.filename().string()), std::string::npos)
            << AudioSystem::LastErrorText();
    }
}

TEST_F(DecodingTest, RealStemsDecodeToTheSongLengthTheirSongIniStates) {
    ZANVEL_NEEDS_SHARED_TESTDATA();
    const auto folder = testsupport::TestDataDir() / "real-songs" / "donnaken15-charts" / "pony-canyon-boxxle";
    const auto mixer = AudioSystem::CreateMixer(48000, false);
    for (const char* stem : {"drums.ogg", "guitar.ogg", "rhythm.ogg"}) {
        SCOPED_TRACE(stem);
        const auto stream = AudioSystem::CreateFileStream(folder / stem, true);
        ASSERT_NE(stream, 0u) << AudioSystem::LastErrorText();
        engine::ChannelInfo info;
        AudioSystem::GetInfo(stream, info);
        EXPECT_EQ(info.sampleRate, 44100);
        // song.ini: song_length=59071 (milliseconds).
        EXPECT_EQ(static_cast<long>(LengthSeconds(stream) * 1000.0), 59071);
        ASSERT_TRUE(AudioSystem::MixerAddChannel(mixer, stream));
        // Moves the stem before the mixer starts, so the three begin together at 30 s, well inside
        // their 59 s.
        ASSERT_TRUE(AudioSystem::SetPosition(stream, AudioSystem::Seconds2Bytes(stream, 30.0)));
    }
    ASSERT_TRUE(AudioSystem::Play(mixer, true));
    AudioSystem::TakeCapturedOutput();
    Run(1.0);
    const auto heard = AudioSystem::TakeCapturedOutput();
    EXPECT_GT(Peak(heard, 0, 0, 48000), 0.05f);
}

}  // namespace
