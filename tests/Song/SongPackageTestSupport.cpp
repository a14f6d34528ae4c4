/*
 * Makes audio files for the song package tests and reads them back for comparison. WriteTone
 * encodes a generated stereo signal through libsndfile. DecodeAll takes an opened decoder, copies
 * its format and hands the reading to DecodeAt, which seeks first and then gathers interleaved
 * floats. ReadFile and WriteFile move whole files as raw bytes.
 */
#include "tests/Song/SongPackageTestSupport.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>

namespace songtest {

void WriteTone(const std::filesystem::path& path, AudioFormat format, int sampleRate, double seconds, double frequency) {
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = 2;
    info.format = format == AudioFormat::Wav         ? SF_FORMAT_WAV | SF_FORMAT_PCM_16
                  : format == AudioFormat::OggVorbis ? SF_FORMAT_OGG | SF_FORMAT_VORBIS
                                                     : SF_FORMAT_OGG | SF_FORMAT_OPUS;
    const auto frames = static_cast<std::size_t>(seconds * sampleRate);
    std::vector<float> samples(frames * 2);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        // The squared term raises the pitch by 80 Hz per second: a 440 Hz tone has reached 520 Hz
        // after one second. Sine on the left and cosine on the right, at different levels, also
        // keep the channels distinguishable.
        const double phase = 2.0 * std::numbers::pi * (frequency * t + 40.0 * t * t);
        samples[2 * i] = static_cast<float>(0.5 * std::sin(phase));
        samples[2 * i + 1] = static_cast<float>(0.4 * std::cos(phase));
    }
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    // ASSERT_NE returns from this helper only, so a calling test carries on after the failure.
    ASSERT_NE(file, nullptr) << path << ": " << sf_strerror(nullptr);
    EXPECT_EQ(sf_writef_float(file, samples.data(), static_cast<sf_count_t>(frames)), static_cast<sf_count_t>(frames));
    sf_close(file);
}

Decoded DecodeAll(engine::AudioDecoder::OpenResult opened) {
    Decoded result;
    EXPECT_NE(opened.decoder, nullptr) << opened.message;
    // EXPECT_NE does not leave the function, so this check keeps a null decoder from being
    // dereferenced; the caller then gets zero rate, zero channels and no samples.
    if (!opened.decoder) return result;
    auto& decoder = *opened.decoder;
    result.sampleRate = decoder.SampleRate();
    result.channels = decoder.Channels();
    result.samples = DecodeAt(decoder, 0, decoder.Frames());
    return result;
}

std::vector<float> DecodeAt(engine::AudioDecoder& decoder, std::int64_t frame, std::int64_t frames) {
    decoder.Seek(frame);
    std::vector<float> samples(static_cast<std::size_t>(frames * decoder.Channels()));
    std::int64_t done = 0;
    // One Read may deliver fewer frames than asked, so the loop continues from where the last one
    // ended. Offsets count floats: 100 stereo frames done means starting at float 200.
    while (done < frames) {
        const auto n = decoder.Read(samples.data() + done * decoder.Channels(), frames - done);
        if (n <= 0) break;
        done += n;
    }
    // Cuts the zero-filled tail when the decoder ended early, so the size tells how many frames
    // really came.
    samples.resize(static_cast<std::size_t>(done * decoder.Channels()));
    return samples;
}

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace songtest
