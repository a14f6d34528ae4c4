#pragma once
// The audio manager on the null output inside a test engine: settings registered once per process,
// stems written with libsndfile into a fresh song folder, the engine log recorded, and the frame
// loop stepped by the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/Debug.h"
#include "engine/TestDriver.h"
#include "gameplay/BassAudioManager.h"
#include "tests/support/AudioTestSupport.h"
#include "tests/support/TestEnvironment.h"

namespace gameplaytest {

// Stems are written and measured with the audio layer's test helpers.
using audiotest::Clicks;
using audiotest::FirstLoudFrame;
using audiotest::Peak;
using audiotest::WriteAudio;
using StemFormat = audiotest::Format;

// Registers every option of settings.ini once per test process (defaults, nothing read from disk).
void RegisterSettingsOnce();

class LogRecorder {
public:
    LogRecorder();
    ~LogRecorder();
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;
    // Whether a message of that type holds every one of the texts.
    bool Has(engine::LogType type, const std::vector<std::string>& texts) const;
    std::vector<std::pair<engine::LogType, std::string>> messages;

private:
    std::uint64_t token_;
};

class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Steps the frame loop for `seconds` at 60 frames per second.
    void Run(double seconds);
    std::filesystem::path Stem(const std::string& fileName, StemFormat format, int sampleRate, double seconds,
                               const std::vector<double>& clicks = {});
    zanvel::SongAudioFiles FolderSong() const { return {dir_.path(), false, {}, -1, {}}; }

    testsupport::TempDir dir_{"song"};
    std::unique_ptr<engine::TestDriver> driver_;
    zanvel::BassAudioManager* manager_ = nullptr;
    double latency_ = 0.0;
};

}  // namespace gameplaytest
