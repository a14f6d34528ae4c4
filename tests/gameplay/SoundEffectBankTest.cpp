// The sound effect table on the null output: fixed effects and the drum kit's velocity layers and
// round robin from a generated sound folder, missing files, and loading once per device.
#include <algorithm>
#include <map>

#include "audio/AudioSystem.h"
#include "engine/GameObject.h"
#include "gameplay/SoundEffectBank.h"
#include "tests/gameplay/BassAudioManagerFixture.h"

namespace {

using namespace gameplaytest;
using zanvel::SoundEffectBank;
using zanvel::SoundEffectId;

// Snare: 8 layers of one variant. Kick: one layer with variants 1 and 3. Tom1: layers 1 and 3
// (layer 2 missing). The fixed effects: all but "bad_note1".
class SoundEffectBankTest : public AudioManagerTest {
protected:
    // The files are written once for the whole suite, and the tests only read them. Leaving out
    // bad_note1 is deliberate: the silent effect and the logged warning both depend on it.
    static void SetUpTestSuite() {
        folder = new testsupport::TempDir("sounds");
        auto write = [](const std::filesystem::path& path) {
            std::filesystem::create_directories(path.parent_path());
            WriteAudio(path, StemFormat::Opus, 48000, 2, Clicks(48000, 2, 0.1, {0.0, 0.01, 0.02}));
        };
        for (const char* name : {"notes_ripple_up_01", "sp_awarded", "star_available", "star_deployed", "star_release",
                                 "bad_note2", "bad_note3", "bad_note4", "bad_note5", "ui_lose_multiplier",
                                 "ui_rewind_highway_sound", "gh3_sudden_death", "UIScrollUp", "UIScrollDown",
                                 "UIConfirm", "UICancel"}) {
            write(folder->path() / (std::string(name) + ".opus"));
        }
        const auto drums = folder->path() / "FreestyleDrums";
        // A drum file's name holds kind, layer and variant, so "Snare 8 1" is the eighth layer's
        // first variant. The gaps in Kick and Tom1 below show that a file's number is not its
        // index in the loaded list.
        for (int layer = 1; layer <= 8; ++layer) write(drums / "Snare" / ("Snare " + std::to_string(layer) + " 1.opus"));
        write(drums / "Kick" / "Kick 1 1.opus");
        write(drums / "Kick" / "Kick 1 3.opus");
        write(drums / "Tom1" / "Tom1 1 1.opus");
        write(drums / "Tom1" / "Tom1 3 1.opus");
    }
    static void TearDownTestSuite() {
        delete folder;
        folder = nullptr;
    }
    void SetUp() override {
        // The folder must be set before the base SetUp, because the bank is loaded in there and
        // would otherwise look elsewhere.
        SoundEffectBank::SoundFolder = [] { return folder->path(); };
        AudioManagerTest::SetUp();
    }
    // Both hooks are static and would carry over into the next test. A RandomRange set by a test
    // may also capture that test's locals by reference, so it must not outlive them.
    void TearDown() override {
        AudioManagerTest::TearDown();
        SoundEffectBank::SoundFolder = nullptr;
        SoundEffectBank::RandomRange = nullptr;
    }
    // Layer count of each drum kind that has layers.
    static std::map<std::string, size_t> LayerCounts() {
        std::map<std::string, size_t> counts;
        for (size_t kind = 0; kind < SoundEffectBank::DrumKinds.size(); ++kind) {
            const auto& layers = SoundEffectBank::DrumLayers(static_cast<int>(kind));
            // Kinds without layers are left out, so comparing the whole map also proves that no
            // unexpected kind was loaded.
            if (!layers.empty()) counts[SoundEffectBank::DrumKinds[kind]] = layers.size();
        }
        return counts;
    }
    // Loudest sample heard in the next frames after `play`, once what played before has ended.
    float Heard(const std::function<void()>& play) {
        Run(0.2);
        engine::AudioSystem::SetCaptureOutput(true);
        // Throws away whatever was captured so far, so that the peak below belongs to the sound
        // just played.
        engine::AudioSystem::TakeCapturedOutput();
        play();
        Run(2.0 / 60.0);  // at least one device period
        const auto heard = engine::AudioSystem::TakeCapturedOutput();
        // The capture is interleaved stereo, so half its size is the number of frames.
        return Peak(heard, 0, 0, static_cast<long>(heard.size() / 2));
    }
    static inline testsupport::TempDir* folder = nullptr;
};

// Layer indices start at 0. With eight layers the first step lies between velocities 14 and 15,
// and 127 gives the last index, 7, not one past it. No layers also gives 0, which is no valid
// index into an empty list, so a caller has to check for that case first.
TEST_F(SoundEffectBankTest, VelocitySelectsTheLayer) {
    struct Case {
        int velocity, layers, layer;
    };
    for (const Case c : {Case{127, 8, 7}, Case{14, 8, 0}, Case{15, 8, 1}, Case{0, 8, 0}, Case{127, 1, 0}, Case{64, 0, 0},
                         Case{126, 3, 2}}) {
        EXPECT_EQ(SoundEffectBank::SelectLayer(c.velocity, c.layers), c.layer) << c.velocity << " of " << c.layers;
    }
    // Index 7 is the file numbered 8. Sample paths are relative to the drum folder and carry no
    // extension.
    EXPECT_EQ(SoundEffectBank::GetSample(SoundEffectId::FreestyleSnare, 127)->path, "Snare/Snare 8 1");
    EXPECT_EQ(SoundEffectBank::GetSample(SoundEffectId::FreestyleSnare, 14)->path, "Snare/Snare 1 1");
}

TEST_F(SoundEffectBankTest, VariantsTakeTurnsAndMissingLayersAreSkipped) {
    std::vector<std::string> kicks;
    // Looking up a sample is not a plain read: each call moves the kick on to its next variant,
    // even at the same velocity.
    for (int i = 0; i < 4; ++i) kicks.push_back(SoundEffectBank::GetSample(SoundEffectId::FreestyleKick, 100)->path);
    EXPECT_EQ(kicks, (std::vector<std::string>{"Kick/Kick 1 1", "Kick/Kick 1 3", "Kick/Kick 1 1", "Kick/Kick 1 3"}));
    EXPECT_EQ(LayerCounts(), (std::map<std::string, size_t>{{"Kick", 1}, {"Snare", 8}, {"Tom1", 2}}));
    // Tom1 has two loaded layers, so full velocity picks index 1, which is the file numbered 3.
    EXPECT_EQ(SoundEffectBank::GetSample(SoundEffectId::FreestyleTom1, 127)->path, "Tom1/Tom1 3 1");
    EXPECT_EQ(SoundEffectBank::GetSample(SoundEffectId::FreestyleCymbal3, 127), nullptr) << "a kind without layers";
    EXPECT_EQ(SoundEffectBank::GetSample(SoundEffectId::None, 127), nullptr);
}

TEST_F(SoundEffectBankTest, EffectsPlayOnTheLowLatencyPathAndAMissingFileStaysSilent) {
    EXPECT_GT(Heard([] { SoundEffectBank::Play(SoundEffectId::StarPowerAwarded); }), 0.05f);
    EXPECT_GT(Heard([&] { manager_->PlayDrumEffect(SoundEffectId::FreestyleSnare, 90); }), 0.2f);
    // A fixed effect whose file is missing still has an entry, with a handle of 0, unlike a drum
    // kind without layers, which gives a null pointer.
    EXPECT_EQ(SoundEffectBank::GetSample(SoundEffectId::OverStrum1, 0)->sampleHandle, 0u);
    EXPECT_EQ(Heard([] { SoundEffectBank::Play(SoundEffectId::OverStrum1); }), 0.0f);

    // What the next frame hands the device starts with the sound: it does not wait behind the
    // songs' playback buffer.
    Run(0.2);
    engine::AudioSystem::TakeCapturedOutput();
    manager_->PlaySoundEffect(SoundEffectId::UIConfirm);
    Run(2.0 / 60.0);
    const long onset = FirstLoudFrame(engine::AudioSystem::TakeCapturedOutput(), 0, 0.05f);
    // A negative onset means no loud frame was found. It would slip under the limit below, so it
    // is ruled out first; the limit of 0.025 s is 1200 frames at 48000 Hz.
    ASSERT_GE(onset, 0);
    EXPECT_LT(onset / 48000.0, 0.025);
}

TEST_F(SoundEffectBankTest, MissingFileIsLoggedOnceAndInitializeTwiceLoadsNothing) {
    // The recorder starts after SetUp has loaded the bank, so the first load's warning is not in
    // it. A second real load would log bad_note1 again, which is why an empty log shows that
    // Initialize did nothing.
    LogRecorder log;
    const auto handle = SoundEffectBank::GetSample(SoundEffectId::StarPowerAwarded, 0)->sampleHandle;
    const auto layers = LayerCounts();
    SoundEffectBank::Initialize();
    EXPECT_TRUE(log.messages.empty());
    EXPECT_EQ(SoundEffectBank::GetSample(SoundEffectId::StarPowerAwarded, 0)->sampleHandle, handle);
    EXPECT_EQ(LayerCounts(), layers);

    // A new device does need a fresh load, so the one missing file is reported exactly once more.
    manager_->ReinitializeDevice();
    const auto missing = std::count_if(log.messages.begin(), log.messages.end(), [](const auto& message) {
        return message.second.find("Failed to load Sound effect") != std::string::npos;
    });
    EXPECT_EQ(missing, 1);
    EXPECT_TRUE(log.Has(engine::LogType::Warning, {"Failed to load Sound effect bad_note1"}));
}

// If a reload added to the old lists instead of replacing them, the snare would grow from 8 layers
// to 16 after the first round. The handles and the audible tom show that the reloaded samples are
// usable, not just counted.
TEST_F(SoundEffectBankTest, ReinitialisingTheDeviceDoesNotPileUpLayers) {
    const auto before = LayerCounts();
    for (int i = 0; i < 3; ++i) manager_->ReinitializeDevice();
    EXPECT_EQ(LayerCounts(), before);
    for (size_t kind = 0; kind < SoundEffectBank::DrumKinds.size(); ++kind) {
        for (const auto& layer : SoundEffectBank::DrumLayers(static_cast<int>(kind))) {
            for (const auto& sample : layer.samples) EXPECT_NE(sample.sampleHandle, 0u) << sample.path;
        }
    }
    EXPECT_GT(Heard([&] { manager_->PlayDrumEffect(SoundEffectId::FreestyleTom1, 127); }), 0.2f);
}

TEST_F(SoundEffectBankTest, RandomBadNoteIsOneOfTheFiveOverstrums) {
    std::vector<int> asked;
    // Returning the upper bound shows that it is inclusive: 9 is OverStrum5, so the five
    // overstrums have the ids 5 to 9.
    SoundEffectBank::RandomRange = [&](int low, int high) {
        asked = {low, high};
        return high;
    };
    EXPECT_EQ(SoundEffectBank::PlayRandomBadNote(), SoundEffectId::OverStrum5);
    EXPECT_EQ(asked, (std::vector<int>{5, 9}));
    // Without the hook the bank draws its own numbers, so only the bounds can be checked.
    SoundEffectBank::RandomRange = nullptr;
    for (int i = 0; i < 50; ++i) {
        const int id = static_cast<int>(SoundEffectBank::PlayRandomBadNote());
        EXPECT_GE(id, 5);
        EXPECT_LE(id, 9);
    }
}

// This test runs without the fixture, so it does the setup itself. The log recorder and the sound
// folder must both be in place before the audio manager is added, or load warnings would be missed
// and the wrong folder read.
TEST(SoundEffectBankBuiltIn, EveryBuiltInSoundLoads) {
    RegisterSettingsOnce();
    engine::TestDriver driver;
    LogRecorder log;
    SoundEffectBank::SoundFolder = [] { return std::filesystem::path(ZANVEL_SOURCE_DIR) / "assets/sounds"; };
    engine::GameObject::Create("Audio")->AddComponent<zanvel::BassAudioManager>();
    for (int id = 0; id < SoundEffectBank::FixedCount; ++id) {
        EXPECT_NE(SoundEffectBank::GetSample(static_cast<SoundEffectId>(id), 0)->sampleHandle, 0u) << id;
    }
    for (size_t kind = 0; kind < SoundEffectBank::DrumKinds.size(); ++kind) {
        const auto& layers = SoundEffectBank::DrumLayers(static_cast<int>(kind));
        // Each drum kind is expected to have three layers of two variants, so adding or removing a
        // built-in drum file means changing these numbers.
        EXPECT_EQ(layers.size(), 3u) << SoundEffectBank::DrumKinds[kind];
        for (const auto& layer : layers) EXPECT_EQ(layer.samples.size(), 2u);
    }
    EXPECT_FALSE(log.Has(engine::LogType::Warning, {"Failed to load"}));
    SoundEffectBank::SoundFolder = nullptr;
}

}  // namespace
