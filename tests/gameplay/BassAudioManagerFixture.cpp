/*
 * Brings the audio manager up and down around each test and drives it by hand. SetUp creates the
 * test engine first, because the manager is a component on one of its game objects, then turns on
 * output capture. Tests write stems into the song folder, load them and call Run to let playback
 * advance. TearDown destroys the engine before checking that the manager and the audio device are
 * gone too.
 */
#include "tests/gameplay/BassAudioManagerFixture.h"

#include <cmath>

#include "audio/AudioSystem.h"
#include "engine/GameObject.h"
#include "shell/GameSettings.h"
#include "tests/support/GameSettingsForTest.h"

namespace gameplaytest {

void RegisterSettingsOnce() { testsupport::RegisterGameSettingsOnce(); }

// The callback captures this, so the recorder must stay at one address and unsubscribe when it
// dies.
LogRecorder::LogRecorder()
    : token_(engine::Debug::logMessageReceivedThreaded.Add(
          [this](const std::string& text, const std::string&, engine::LogType type) { messages.emplace_back(type, text); })) {}

LogRecorder::~LogRecorder() { engine::Debug::logMessageReceivedThreaded.Remove(token_); }

bool LogRecorder::Has(engine::LogType type, const std::vector<std::string>& texts) const {
    for (const auto& [kind, text] : messages) {
        if (kind != type) continue;
        bool all = true;
        // Texts may occur in any order; an empty list matches the first message of the type.
        for (const auto& part : texts) all = all && text.find(part) != std::string::npos;
        if (all) return true;
    }
    return false;
}

void AudioManagerTest::SetUp() {
    RegisterSettingsOnce();
    driver_ = std::make_unique<engine::TestDriver>();
    manager_ = engine::GameObject::Create("Audio")->AddComponent<zanvel::BassAudioManager>();
    ASSERT_EQ(zanvel::BassAudioManager::Instance(), manager_);
    ASSERT_TRUE(engine::AudioSystem::IsNullOutput());
    engine::AudioSystem::SetCaptureOutput(true);
    latency_ = manager_->OutputLatency() / 1000.0;
}

void AudioManagerTest::TearDown() {
    driver_.reset();
    zanvel::GameSettings::songSpeed->Reset();
    EXPECT_EQ(zanvel::BassAudioManager::Instance(), nullptr);
    EXPECT_FALSE(engine::AudioSystem::IsInitialized());
}

void AudioManagerTest::Run(double seconds) {
    // Rounds to whole frames: 1.01 s is 60.6, so 61 steps.
    const int frames = static_cast<int>(std::lround(seconds * 60.0));
    driver_->Step(frames, 1.0 / 60.0);
}

std::filesystem::path AudioManagerTest::Stem(const std::string& fileName, StemFormat format, int sampleRate,
                                             double seconds, const std::vector<double>& clicks) {
    auto path = dir_ / fileName;
    WriteAudio(path, format, sampleRate, 2, Clicks(sampleRate, 2, seconds, clicks));
    return path;
}

}  // namespace gameplaytest
