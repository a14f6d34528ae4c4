#pragma once
// Writes what the null output mixes to a WAV file as it goes (16-bit stereo), so that a run of the
// executable can be listened to or measured afterwards. The header is brought up to date after
// every write, so the file is whole even when the run ends without closing it.
#include <filesystem>
#include <memory>

namespace engine {

class OutputRecorder {
public:
    // Throws std::runtime_error with the file and libsndfile's reason when the file cannot be made.
    OutputRecorder(const std::filesystem::path& file, int sampleRate);
    ~OutputRecorder();
    OutputRecorder(const OutputRecorder&) = delete;
    OutputRecorder& operator=(const OutputRecorder&) = delete;

    void Write(const float* stereo, int frames);

private:
    struct File;
    std::unique_ptr<File> file_;
};

}  // namespace engine
