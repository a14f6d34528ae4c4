// Mixing cost of a full song: 14 stereo Ogg Vorbis stems at 44.1 kHz through one mixer and a tempo
// stream at 125 %, 60 s of source audio, on the null output. The counter realtime_ratio is how many
// seconds of audio one second of process CPU time mixes (above 1 keeps up with playback), and
// cpu_per_stem the CPU seconds that one stem's second of audio costs.
// The time stretcher alone is measured in bench_audio_stretch.
#include <benchmark/benchmark.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <numbers>
#include <vector>

#include "audio/AudioSystem.h"

namespace {

using engine::AudioAttribute;
using engine::AudioHandle;
using engine::AudioSystem;

constexpr int kStems = 14;
constexpr double kSongSeconds = 60.0;

const std::filesystem::path& StemFile() {
    static const std::filesystem::path path = [] {
        auto file = std::filesystem::temp_directory_path() / "zanvel-bench-stem.ogg";
        SF_INFO info{};
        info.samplerate = 44100;
        info.channels = 2;
        info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
        SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
        std::vector<float> block(2 * 4410);
        for (long frame = 0; frame < static_cast<long>(kSongSeconds * 44100);) {
            for (int i = 0; i < 4410; ++i, ++frame) {
                const double t = static_cast<double>(frame) / 44100.0;
                const float v = static_cast<float>(0.3 * std::sin(2 * std::numbers::pi * 220.0 * t) +
                                                   0.1 * std::sin(2 * std::numbers::pi * 1870.0 * t));
                block[2 * i] = v;
                block[2 * i + 1] = -v;
            }
            sf_writef_float(out, block.data(), 4410);
        }
        sf_close(out);
        return file;
    }();
    return path;
}

double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9;
}

void BM_AudioMix(benchmark::State& state) {
    const auto& stem = StemFile();
    ::setenv("ZANVEL_HEADLESS", "1", 1);  // the null output: mixing as fast as the CPU allows
    AudioSystem::Init();
    double cpu = 0.0, audio = 0.0;
    for (auto _ : state) {
        const double start = ProcessCpuSeconds();
        const AudioHandle mixer = AudioSystem::CreateMixer(48000, true);
        std::vector<AudioHandle> stems;
        for (int i = 0; i < kStems; ++i) {
            stems.push_back(AudioSystem::CreateFileStream(stem, true));
            if (!AudioSystem::MixerAddChannel(mixer, stems.back())) {
                state.SkipWithError(AudioSystem::LastErrorText().c_str());  // a song that never ends
                AudioSystem::Free();
                return;
            }
        }
        const AudioHandle tempo = AudioSystem::CreateTempoStream(mixer);
        AudioSystem::SetAttribute(tempo, AudioAttribute::Tempo, 25.0f);
        bool ended = false;
        AudioSystem::SetSync(tempo, engine::SyncKind::End, 0, [&](AudioHandle, AudioHandle) { ended = true; });
        AudioSystem::Play(tempo, true);
        while (!ended) AudioSystem::Update(0.1);
        AudioSystem::StreamFree(tempo);
        for (const auto handle : stems) AudioSystem::StreamFree(handle);
        cpu += ProcessCpuSeconds() - start;
        audio += kSongSeconds;
    }
    AudioSystem::Free();
    state.counters["realtime_ratio"] = audio / cpu;
    state.counters["cpu_per_stem"] = cpu / (audio * kStems);
}
BENCHMARK(BM_AudioMix)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(2);

}  // namespace
