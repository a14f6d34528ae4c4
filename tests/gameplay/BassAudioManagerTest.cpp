// The audio manager on the null output with the frame clock driving it: songs of generated stems
// play, pause, seek, fade and end; broken stems are left out with a log line; volumes, muting,
// tempo and the whammy effect reach the stems.
#include <cmath>
#include <fstream>
#include <thread>

#include "StrikeCore/GameSetting.h"
#include "audio/AudioSystem.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "shell/GameSettings.h"
#include "tests/gameplay/BassAudioManagerFixture.h"

namespace {

using namespace gameplaytest;
using engine::AudioAttribute;
using engine::AudioSystem;
using engine::LogType;
using zanvel::BassAudioManager;
using zanvel::ChartInstrument;
using zanvel::GameSettings;

// 2 ms is far less than one frame at 60 per second (16.7 ms), so a position that is a single frame
// off fails.
constexpr double kPositionTolerance = 0.002;

// Reads the volume the audio layer holds for the stem, not the manager's own idea of it. The -1
// start value cannot pass for a real volume if the read fails.
float StemVolume(BassAudioManager& manager, int stem) {
    float volume = -1.0f;
    EXPECT_TRUE(AudioSystem::GetAttribute(manager.StemHandle(stem), AudioAttribute::Volume, volume));
    return volume;
}

class BassAudioManagerTest : public AudioManagerTest {};

TEST_F(BassAudioManagerTest, ThreeStemSongPlaysPausesSeeksAndEnds) {
    // Drums end at 3 s and click at 1.5 s and 2.0 s; guitar and bass click at 5 s only.
    Stem("guitar.ogg", StemFormat::OggVorbis, 44100, 6.0, {5.0});
    Stem("bass.wav", StemFormat::Wav, 44100, 6.0, {5.0});
    // Half as long as the other two and at another sample rate, so the expected length of 6 s can
    // only come from the longest stem.
    Stem("drums.opus", StemFormat::Opus, 48000, 3.0, {1.5, 2.0});
    manager_->LoadSong(FolderSong(), false, ChartInstrument::Crowd, ChartInstrument::None);
    ASSERT_TRUE(manager_->IsLoaded());
    EXPECT_TRUE(manager_->IsMultiStem());
    EXPECT_NEAR(manager_->SongLength(), 6.0, 0.01);
    EXPECT_EQ(manager_->StemCount(ChartInstrument::Drums), 1);

    manager_->Play(true);
    Run(1.0);
    EXPECT_TRUE(manager_->IsPlaying());
    // The position is what is heard, so it trails the frames run by the output latency: with 20
    // ms, one second of frames gives 0.98.
    EXPECT_NEAR(manager_->Position(), 1.0 - latency_, kPositionTolerance);

    manager_->Pause();
    const double pausedAt = manager_->Position();
    Run(0.5);
    EXPECT_TRUE(manager_->IsPaused());
    EXPECT_FALSE(manager_->IsPlaying());
    EXPECT_DOUBLE_EQ(manager_->Position(), pausedAt);

    // Past the end of the drums: they must stay silent instead of playing on from 1 s.
    manager_->Seek(4.5);
    // Before play resumes, the position is the seek target itself with no latency taken off, hence
    // the exact comparison.
    EXPECT_DOUBLE_EQ(manager_->Position(), 4.5);
    // Drops everything captured so far, so that frame 0 of the next capture is the moment playback
    // resumes at 4.5 s.
    AudioSystem::TakeCapturedOutput();
    manager_->Play(true);
    Run(1.0);
    const auto heard = AudioSystem::TakeCapturedOutput();
    // The click at 5.0 s comes 0.5 s after the seek target, near frame 24000 at 48 kHz. The
    // silence check ends at frame 23000 (0.479 s) to stay clear of it; drums playing on from 1 s
    // would click inside that window.
    EXPECT_LT(Peak(heard, 0, 0, 23000), 0.05f) << "a stem shorter than the seek target played out of step";
    EXPECT_NEAR(FirstLoudFrame(heard, 0, 0.3f) / 48000.0, 0.5, 0.005);
    EXPECT_NEAR(manager_->Position(), 5.5 - latency_, kPositionTolerance);

    Run(1.0);
    // Two seconds run from 4.5 s would reach 6.5 without the stop.
    EXPECT_NEAR(manager_->Position(), 6.0, 0.01) << "the position stops at the end of the longest stem";
    EXPECT_EQ(AudioSystem::IsActive(manager_->Mixer()), engine::ChannelActivity::Stopped);
}

TEST_F(BassAudioManagerTest, MissingOrCorruptStemsAreLeftOutAndNamedInTheLog) {
    LogRecorder log;
    Stem("guitar.ogg", StemFormat::OggVorbis, 44100, 2.0, {0.5});
    Stem("drums.wav", StemFormat::Wav, 44100, 2.0, {0.5});
    {
        // Each byte is at most 0x7F, so no MPEG frame sync, which starts with 0xFF, can occur: the
        // file has content but no audio. The enclosing block closes the stream, so the bytes are
        // on disk before LoadSong reads them.
        std::ofstream corrupt(dir_ / "bass.mp3", std::ios::binary);
        for (int i = 0; i < 4096; ++i) corrupt.put(static_cast<char>((i * 37) & 0x7F));
    }
    std::ofstream(dir_ / "keys.ogg").close();  // empty

    manager_->LoadSong(FolderSong(), false, ChartInstrument::None, ChartInstrument::None);
    EXPECT_TRUE(log.Has(LogType::Warning, {"bass.mp3", "left out"}));
    EXPECT_TRUE(log.Has(LogType::Warning, {"keys.ogg", "left out"}));
    EXPECT_TRUE(log.Has(LogType::Log, {"stems: guitar, drums"}));
    // A slot whose file was left out keeps handle 0: slot 1 for the bass, slot 11 for the keys.
    EXPECT_EQ(manager_->StemHandle(1), 0u);
    EXPECT_EQ(manager_->StemHandle(11), 0u);

    manager_->Play(true);
    AudioSystem::TakeCapturedOutput();
    Run(1.0);
    // The clicks at 0.5 s in the two good stems must still be heard; a bad file costs its own stem
    // and not the song.
    EXPECT_GT(Peak(AudioSystem::TakeCapturedOutput(), 0, 0, 48000), 0.3f);
    EXPECT_NEAR(manager_->Position(), 1.0 - latency_, kPositionTolerance);
}

// A package source whose entry cannot be decoded, beside one that can.
class FakePackageSource final : public zanvel::ISongAudioSource {
public:
    FakePackageSource(int stem, std::filesystem::path file) : stem_(stem), file_(std::move(file)) {}
    std::int32_t StemIndex() const override { return stem_; }
    engine::AudioHandle Handle() const override { return handle_; }
    void CreateStream() override {
        // A second call keeps the existing stream; opening another would lose the first handle
        // without freeing it.
        if (handle_) return;
        handle_ = AudioSystem::CreateFileStream(file_, true);
        // Failure is reported by exception, and the test looks for this text in the manager's
        // warning.
        if (!handle_) throw std::runtime_error("entry " + std::to_string(stem_) + " does not decode");
    }
    void FreeStream() override {
        if (handle_) AudioSystem::StreamFree(handle_);
        // Clearing the handle lets FreeStream, Release and Dispose follow one another in any order
        // without freeing the stream twice.
        handle_ = 0;
    }
    void Release() override { FreeStream(); }
    // Counted so that the test can tell one disposal from none or two.
    void Dispose() override { FreeStream(); ++disposed; }
    int disposed = 0;

private:
    int stem_;
    std::filesystem::path file_;
    engine::AudioHandle handle_ = 0;
};

TEST_F(BassAudioManagerTest, PackageSongTakesSourcesByStemIndexAndKeepsTheVolumeFloor) {
    LogRecorder log;
    const auto good = Stem("entry.ogg", StemFormat::OggVorbis, 44100, 2.0);
    FakePackageSource song(12, good), vocals(3, good), missing(6, dir_ / "nothing.ogg");
    // The sources are listed as stems 6, 12 and 3, so the slots can only be right if they are
    // filled by StemIndex and not by place in the list.
    zanvel::SongAudioFiles package{{}, true, {&missing, &song, &vocals}, -1};
    BassAudioManager::ChosenSongIsPackage = [] { return true; };
    // A setting of 10 would play the stem at 0.1; the floor must win over it.
    GameSettings::stemVolumes[12]->SetCurrentValue(10);

    manager_->LoadSong(package, false, ChartInstrument::None, ChartInstrument::None);
    EXPECT_TRUE(log.Has(LogType::Warning, {"drums", "does not decode"}));
    EXPECT_NE(manager_->StemHandle(12), 0u);
    EXPECT_NE(manager_->StemHandle(3), 0u);
    EXPECT_EQ(manager_->StemHandle(6), 0u);
    ASSERT_TRUE(manager_->IsMultiStem());

    manager_->Play(true);
    EXPECT_FLOAT_EQ(StemVolume(*manager_, 12), BassAudioManager::PackageVolumeFloor);
    // Muting down to 0.0 ends at the same floor, so a package stem is not silenced by a miss.
    manager_->SetPartMuted(ChartInstrument::Vocals, false, 0.0f);
    EXPECT_FLOAT_EQ(StemVolume(*manager_, 3), BassAudioManager::PackageVolumeFloor);

    // The sources are locals of this test while the manager lives until TearDown, so the song has
    // to be unloaded before they go out of scope.
    manager_->Unload();
    EXPECT_EQ(song.disposed, 1);
    EXPECT_EQ(vocals.disposed, 1);
    // The hook is static and the settings last for the whole process, so both are put back for the
    // tests that follow.
    BassAudioManager::ChosenSongIsPackage = [] { return false; };
    GameSettings::stemVolumes[12]->Reset();
}

TEST_F(BassAudioManagerTest, MuteOnMissLowersAndRestoresAPartsStems) {
    Stem("guitar.ogg", StemFormat::OggVorbis, 44100, 2.0);
    // The second stem makes the song multi-stem; a song with a single stem is not muted, as the
    // rhythm-only test shows.
    Stem("song.ogg", StemFormat::OggVorbis, 44100, 2.0);
    GameSettings::stemVolumes[0]->SetCurrentValue(80);
    manager_->LoadSong(FolderSong(), false, ChartInstrument::None, ChartInstrument::None);
    manager_->Play(true);
    EXPECT_FLOAT_EQ(StemVolume(*manager_, 0), 0.8f);

    // False lowers the part and true brings it back. A volume of -1 leaves the level to the
    // settings, here 0.5 when lowered; a volume of 0 or more, such as 0.15 below, is used as
    // given.
    manager_->SetPartMuted(ChartInstrument::Guitar, false, -1.0f);
    EXPECT_FLOAT_EQ(StemVolume(*manager_, 0), 0.5f) << "mute_volume";
    manager_->SetPartMuted(ChartInstrument::Guitar, true, -1.0f);
    EXPECT_FLOAT_EQ(StemVolume(*manager_, 0), 0.8f) << "the louder of the stem setting and the given volume";
    manager_->SetPartMuted(ChartInstrument::Guitar, false, 0.15f);
    EXPECT_FLOAT_EQ(StemVolume(*manager_, 0), 0.15f);

    // With the setting off even the restoring call is ignored, so the volume stays at 0.15 and
    // does not return to 0.8.
    GameSettings::muteOnMiss->SetCurrentValue(0);
    manager_->SetPartMuted(ChartInstrument::Guitar, true, -1.0f);
    EXPECT_FLOAT_EQ(StemVolume(*manager_, 0), 0.15f) << "mute_on_miss off changes nothing";
    // TearDown resets the song speed only, so other changed settings are reset here.
    GameSettings::muteOnMiss->Reset();
    GameSettings::stemVolumes[0]->Reset();
}

TEST_F(BassAudioManagerTest, RhythmOnlySongPlaysInTheBassSlotWithoutMuting) {
    Stem("rhythm.ogg", StemFormat::OggVorbis, 44100, 2.0, {0.25});
    manager_->LoadSong(FolderSong(), false, ChartInstrument::None, ChartInstrument::None);
    // The file moves from its own slot 2 to slot 1, and slot 2 stays empty.
    EXPECT_NE(manager_->StemHandle(1), 0u);
    EXPECT_EQ(manager_->StemHandle(2), 0u);
    EXPECT_FALSE(manager_->IsMultiStem());
    manager_->Play(true);
    // Muting the only stem would silence the whole song, so the call must leave the volume at 1.0.
    manager_->SetStemMuted(1, false, 0.0f);
    EXPECT_FLOAT_EQ(StemVolume(*manager_, 1), 1.0f);
    AudioSystem::TakeCapturedOutput();
    Run(0.5);
    EXPECT_GT(Peak(AudioSystem::TakeCapturedOutput(), 0, 0, 24000), 0.3f);
}

TEST_F(BassAudioManagerTest, OutputIsATempoStreamOnlyWhenAsked) {
    Stem("song.ogg", StemFormat::OggVorbis, 44100, 4.0);
    struct Case {
        int songSpeed;
        bool useTempo;
        bool tempoStream;
        float tempo;
    };
    // The tempo is the song speed less 100, so 90 gives -10. The last case shows that the flag
    // decides, not the speed: at 100 the output is still a tempo stream, with tempo 0.
    for (const Case c : {Case{100, false, false, 0.0f}, Case{90, true, true, -10.0f}, Case{100, true, true, 0.0f}}) {
        SCOPED_TRACE(c.songSpeed);
        GameSettings::songSpeed->SetCurrentValue(c.songSpeed);
        manager_->LoadSong(FolderSong(), c.useTempo, ChartInstrument::None, ChartInstrument::None);
        // A value no case expects, so a read that leaves it untouched is noticed.
        float tempo = 99.0f;
        EXPECT_EQ(AudioSystem::GetAttribute(manager_->Mixer(), AudioAttribute::Tempo, tempo), c.tempoStream);
        if (c.tempoStream) {
            EXPECT_FLOAT_EQ(tempo, c.tempo);
        }
    }
    // At 90 % one second of play covers 0.9 s of the song.
    GameSettings::songSpeed->SetCurrentValue(90);
    manager_->LoadSong(FolderSong(), true, ChartInstrument::None, ChartInstrument::None);
    manager_->Play(true);
    // The extra latency lets a full second be heard, which at 90 % is 0.9 s of song.
    Run(1.0 + latency_);
    EXPECT_NEAR(manager_->Position(), 0.9, 0.005);
}

TEST_F(BassAudioManagerTest, SeekPastTheEndKeepsThePositionAndBlocksPlay) {
    Stem("song.ogg", StemFormat::OggVorbis, 44100, 2.0);
    manager_->LoadSong(FolderSong(), false, ChartInstrument::None, ChartInstrument::None);
    // Starting from 1.0 tells a refused seek apart from one clamped to the end (2.0) or reset to
    // the start (0.0).
    manager_->Seek(1.0);
    manager_->Seek(2.5);
    EXPECT_TRUE(manager_->IsPastEnd());
    EXPECT_DOUBLE_EQ(manager_->Position(), 1.0);
    manager_->Play(true);
    EXPECT_FALSE(manager_->IsPlaying());
    // A negative target is clamped to 0 and also clears the past-end state, so Play works again.
    manager_->Seek(-3.0);
    EXPECT_FALSE(manager_->IsPastEnd());
    EXPECT_DOUBLE_EQ(manager_->Position(), 0.0);
    manager_->Play(true);
    EXPECT_TRUE(manager_->IsPlaying());
}

TEST_F(BassAudioManagerTest, FadeOutCompletesOnTheMainThreadAfterASecond) {
    Stem("song.ogg", StemFormat::OggVorbis, 44100, 4.0);
    manager_->LoadSong(FolderSong(), false, ChartInstrument::None, ChartInstrument::None);
    manager_->Play(true);
    int completions = 0;
    const auto mainThread = std::this_thread::get_id();
    manager_->FadeOut([&](engine::AudioHandle, engine::AudioHandle) {
        ++completions;
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
    });
    // A call during a running fade is ignored together with its callback.
    manager_->FadeOut([&](engine::AudioHandle, engine::AudioHandle) { ADD_FAILURE() << "a second fade started"; });
    EXPECT_TRUE(manager_->IsFadingOut());
    // 0.9 s and then 1.1 s in total bracket the one-second fade without depending on the exact
    // frame it ends in.
    Run(0.9);
    EXPECT_EQ(completions, 0);
    Run(0.2);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(manager_->IsPlaying());
    EXPECT_FALSE(manager_->IsFadingOut());

    // Unloading during a fade drops its notification with the output.
    manager_->Play(true);
    manager_->FadeOutAndStop();
    manager_->Unload();
    // Longer than the fade, so a late notification would have had time to arrive.
    Run(1.5);
    EXPECT_EQ(completions, 1);
}

TEST_F(BassAudioManagerTest, PreviewStartsAtZeroForShortSongsElseAtThePreviewStart) {
    struct Case {
        double seconds;
        std::int32_t previewStart;
        double start;
    };
    // The preview start is in milliseconds. The 10 s song ignores its 5000 and starts at 0; the 25
    // s song starts at 3.0 for 3000, and at 20.0 when -1 gives no start.
    for (const Case c : {Case{10.0, 5000, 0.0}, Case{25.0, 3000, 3.0}, Case{25.0, -1, 20.0}}) {
        SCOPED_TRACE(c.previewStart);
        Stem("song.wav", StemFormat::Wav, 8000, c.seconds);
        auto song = FolderSong();
        song.previewStart = c.previewStart;
        manager_->LoadPreview(song);
        EXPECT_TRUE(manager_->IsPreviewPlaying());
        EXPECT_DOUBLE_EQ(manager_->Position(), c.start);
        EXPECT_TRUE(AudioSystem::IsSliding(manager_->Mixer(), AudioAttribute::Volume));
    }
    // A preview file is played instead of the stems, from its start.
    Stem("preview.ogg", StemFormat::OggVorbis, 44100, 3.0);
    manager_->LoadPreview(FolderSong());
    EXPECT_NEAR(manager_->SongLength(), 3.0, 0.01);
    EXPECT_DOUBLE_EQ(manager_->Position(), 0.0);
    // Long enough for the fade-in to finish, yet inside the 3 s file, so the volume is read while
    // the preview still plays.
    Run(2.1);
    float volume = 0.0f;
    AudioSystem::GetAttribute(manager_->Mixer(), AudioAttribute::Volume, volume);
    EXPECT_FLOAT_EQ(volume, 0.5f) << "faded in to preview_volume";
}

TEST_F(BassAudioManagerTest, WhammyBendsAPartAndPracticeTempoTakesTheEffectOff) {
    Stem("guitar.ogg", StemFormat::OggVorbis, 44100, 4.0);
    Stem("song.ogg", StemFormat::OggVorbis, 44100, 4.0);
    // A static hook, set back at the end of the test; the removal of effects checked below is
    // expected in practice mode.
    BassAudioManager::IsPracticeMode = [] { return true; };
    manager_->LoadSong(FolderSong(), true, ChartInstrument::None, ChartInstrument::None);
    manager_->ApplyWhammy(ChartInstrument::Guitar);
    ASSERT_NE(manager_->PitchEffect(0), 0u);
    // Only the stems of the given part get an effect; the song stem in slot 12 stays without one.
    EXPECT_EQ(manager_->PitchEffect(12), 0u);
    manager_->Play(true);
    manager_->SetWhammyAmount(ChartInstrument::Guitar, 1.0f);

    // The speed is a change in percent, so -20 plays at 80 %. Leaving 0 takes the pitch effect
    // off, and returning to 0 creates it again.
    manager_->SetSpeed(-20.0f);
    EXPECT_TRUE(manager_->EffectsRemoved());
    EXPECT_EQ(manager_->PitchEffect(0), 0u);
    manager_->SetSpeed(0.0f);
    EXPECT_FALSE(manager_->EffectsRemoved());
    EXPECT_NE(manager_->PitchEffect(0), 0u);
    BassAudioManager::IsPracticeMode = [] { return false; };
}

TEST_F(BassAudioManagerTest, MasterVolumeScalesStreamsAndEffects) {
    EXPECT_FLOAT_EQ(AudioSystem::StreamVolume(), 0.5f) << "master_volume 50 at start-up";
    manager_->SetMusicVolume(40);
    // The two volumes multiply: 0.5 master times 0.4 music is 0.2.
    EXPECT_FLOAT_EQ(AudioSystem::StreamVolume(), 0.2f);
    GameSettings::masterVolume->SetCurrentValue(80);
    // With -1 the result is the master volume alone; a sound effect at 0.5 is scaled by the same
    // 0.8 to 0.4.
    manager_->SetMusicVolume(-1);
    EXPECT_FLOAT_EQ(AudioSystem::StreamVolume(), 0.8f);
    EXPECT_FLOAT_EQ(manager_->EffectVolume(0.5f), 0.4f);
    GameSettings::masterVolume->Reset();
}

TEST_F(BassAudioManagerTest, ReinitialisingTheDeviceFollowsTheLatencyModeAndFreesTheSong) {
    Stem("song.ogg", StemFormat::OggVorbis, 44100, 2.0);
    manager_->LoadSong(FolderSong(), false, ChartInstrument::None, ChartInstrument::None);
    manager_->Play(true);
    // The closing position check uses latency_ as read in SetUp, so the last mode in this list has
    // to be one with the latency the fixture started with.
    for (const auto& [mode, latencyMs] : {std::pair{0, 10.0}, std::pair{2, 50.0}, std::pair{1, 20.0}}) {
        GameSettings::latencyMode->SetCurrentValue(mode);
        manager_->ReinitializeDevice();
        EXPECT_TRUE(manager_->IsDeviceReady());
        EXPECT_FALSE(manager_->IsLoaded());
        EXPECT_DOUBLE_EQ(manager_->OutputLatency(), latencyMs) << mode;
    }
    // Reinitialising freed the song and its streams, so it must be loaded again before it can
    // play.
    manager_->LoadSong(FolderSong(), false, ChartInstrument::None, ChartInstrument::None);
    manager_->Play(true);
    Run(0.5);
    EXPECT_NEAR(manager_->Position(), 0.5 - latency_, kPositionTolerance);
}

// DrumStemFor is static and works from its arguments alone, so this test needs no engine or audio
// device.
TEST(BassAudioManagerTables, DrumStemForFollowsTheDrumStemCount) {
    struct Case {
        int count;
        int kick, snare, tom, cymbal, other;
    };
    // With two stems all but the kick share slot 8; with three, everything but kick and snare
    // shares 9. With four, toms and cymbals have their own slots and an unclassified note falls
    // back to 6, as does every note when the count is 1 or 5.
    for (const Case c : {Case{2, 7, 8, 8, 8, 8}, Case{3, 7, 8, 9, 9, 9}, Case{4, 7, 8, 9, 10, 6}, Case{1, 6, 6, 6, 6, 6},
                         Case{5, 6, 6, 6, 6, 6}}) {
        SCOPED_TRACE(c.count);
        // The flags after the count are tom, cymbal, kick and snare, in that order.
        EXPECT_EQ(BassAudioManager::DrumStemFor(c.count, false, false, true, false), c.kick);
        EXPECT_EQ(BassAudioManager::DrumStemFor(c.count, false, false, false, true), c.snare);
        EXPECT_EQ(BassAudioManager::DrumStemFor(c.count, true, false, false, false), c.tom);
        EXPECT_EQ(BassAudioManager::DrumStemFor(c.count, false, true, false, false), c.cymbal);
        EXPECT_EQ(BassAudioManager::DrumStemFor(c.count, false, false, false, false), c.other);
    }
}

TEST_F(BassAudioManagerTest, SecondInstanceDestroysItself) {
    auto* second = engine::GameObject::Create("Audio 2");
    second->AddComponent<BassAudioManager>();
    EXPECT_EQ(BassAudioManager::Instance(), manager_);
    EXPECT_TRUE(second->IsDestroyed());
    // Six frames give the destroyed object time to be taken down, which must not shut the device
    // the first manager still uses.
    Run(0.1);
    EXPECT_TRUE(AudioSystem::IsInitialized());
}

TEST_F(BassAudioManagerTest, RealSongFolderLoadsItsRhythmStemIntoTheBassSlot) {
    ZANVEL_NEEDS_SHARED_TESTDATA();
    const auto folder = testsupport::TestDataDir() / "real-songs/donnaken15-charts/pony-canyon-boxxle";
    // Skips instead of failing where the test data lacks this song.
    if (!std::filesystem::exists(folder / "guitar.ogg")) GTEST_SKIP() << "real songs not present";
    manager_->LoadSong({folder, false, {}, -1}, false, ChartInstrument::None, ChartInstrument::None);
    EXPECT_NE(manager_->StemHandle(0), 0u);
    EXPECT_NE(manager_->StemHandle(1), 0u);
    // Slot 6 is the drum stem; with guitar and rhythm it makes the song multi-stem.
    EXPECT_NE(manager_->StemHandle(6), 0u);
    EXPECT_TRUE(manager_->IsMultiStem());
    EXPECT_GT(manager_->SongLength(), 10.0);
    manager_->Play(true);
    Run(0.5);
    EXPECT_NEAR(manager_->Position(), 0.5 - latency_, kPositionTolerance);
}

TEST_F(BassAudioManagerTest, PreviewPausesWhileTheGameIsOutOfFocus) {
    Stem("preview.ogg", StemFormat::OggVorbis, 44100, 3.0);
    manager_->LoadPreview(FolderSong());
    Run(0.5);
    engine::Application::SetFocused(false);
    // The manager reacts to the focus change as frames run, so some must pass before the pause can
    // be checked.
    Run(0.1);
    EXPECT_TRUE(manager_->IsPaused());
    const double position = manager_->Position();
    Run(0.5);
    EXPECT_DOUBLE_EQ(manager_->Position(), position);
    // Focus is global to the application and must be given back; the preview then goes on from
    // where it paused.
    engine::Application::SetFocused(true);
    Run(0.1);
    EXPECT_TRUE(manager_->IsPlaying());
    EXPECT_GT(manager_->Position(), position);
}

TEST_F(BassAudioManagerTest, PreviewOfAMissingFolderPlaysNothing) {
    // A folder that does not exist is not an error for the caller: the call returns normally and
    // leaves nothing loaded.
    manager_->LoadPreview({dir_ / "gone", false, {}, -1});
    EXPECT_FALSE(manager_->IsLoaded());
    EXPECT_FALSE(manager_->IsPlaying());
    EXPECT_FALSE(manager_->IsPreviewPlaying());
}

}  // namespace
