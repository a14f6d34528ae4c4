#pragma once
// Helpers of the song package tests: generated audio files, whole decodes and package files
// written into a test folder.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/AudioDecoder.h"
#include "tests/support/TestEnvironment.h"

namespace songtest {

enum class AudioFormat { Wav, OggVorbis, Opus };

// Writes `seconds` of a stereo tone with a slow sweep, so that every frame differs from its
// neighbours and a seek that lands on the wrong frame shows.
void WriteTone(const std::filesystem::path& path, AudioFormat format, int sampleRate, double seconds, double frequency);

struct Decoded {
    int sampleRate = 0;
    int channels = 0;
    std::vector<float> samples;  // interleaved
};
// Every frame of an opened decoder (the test fails when it did not open).
Decoded DecodeAll(engine::AudioDecoder::OpenResult opened);
// `frames` frames from `frame` on.
std::vector<float> DecodeAt(engine::AudioDecoder& decoder, std::int64_t frame, std::int64_t frames);

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

}  // namespace songtest
