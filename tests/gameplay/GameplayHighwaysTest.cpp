// The gameplay scene draws one highway per seated five-fret player: a bot playing a real chart
// on Expert leaves a frame with the highway surface, the strike line and coloured notes on it.
// The frame is written as a PNG to the build folder, read back and probed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "gameplay/GameplayHighways.h"
#include "highway/CameraShake.h"
#include "highway/ComboColor.h"
#include "highway/DrumsNeckController.h"
#include "highway/DrumsNoteRenderer.h"
#include "highway/GHLNeckController.h"
#include "highway/GHLNoteRenderer.h"
#include "highway/FretAnimator.h"
#include "highway/GuitarNoteRenderer.h"
#include "highway/HealthContainer.h"
#include "highway/NeckController.h"
#include "highway/SPBar.h"
#include "highway/SpNeckRenderer.h"
#include "highway/SpriteFrameAnimator.h"
#include "highway/StarPowerController.h"
#include "input/InputActions.h"
#include "menus/OfflineServices.h"
#include "audio/AudioSystem.h"
#include "render/Camera.h"
#include "render/SpriteRenderer.h"
#include "render/PngWriter.h"
#include "render/Texture.h"
#include "shell/GameSettings.h"
#include "shell/GlobalVariables.h"
#include "tests/gameplay/GameManagerFixture.h"
#include "tests/support/AudioTestSupport.h"

namespace gameplaytest {
namespace {

class GameplayHighwaysTest : public GameplayTest {
protected:
    const zanvel::GameplayHighways::Highway& Highway() const {
        const auto* highways = driver_->Find(zanvel::GameplayHighways::ObjectName)->GetComponent<zanvel::GameplayHighways>();
        return highways->highways().front();
    }
};

// Chart lines of notes on one lane from a tick, `step` ticks apart (384 ticks a second).
std::vector<std::string> NoteRun(int lane, int from, int count, int step) {
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) lines.push_back(fmt::format("{} = N {} 0", from + step * i, lane));
    return lines;
}

TEST_F(GameplayHighwaysTest, TheNeckAndMetersFollowABotsPlay) {
    // A green sustain at 2 s for a second, then eleven red notes a quarter second apart from 3.5 s.
    std::vector<std::string> lines{"768 = N 0 384"};
    for (const std::string& line : NoteRun(1, 1344, 11, 96)) lines.push_back(line);
    StartSong(GuitarChart(lines), 8.0, {SeatSpec{.bot = true}});
    Play({}, 2.5);
    const zanvel::GameplayHighways::Highway& highway = Highway();
    ASSERT_NE(highway.neck, nullptr);
    ASSERT_EQ(Player().highway.neckController, highway.neck) << "the player drives its highway's neck";
    auto* neck = dynamic_cast<const zanvel::NeckController*>(highway.neck);
    ASSERT_NE(neck, nullptr) << "a five-fret neck";
    const zanvel::BaseFretAnimator* green = highway.neck->frets[0];
    EXPECT_TRUE(green->pressed) << "the bot holds green";
    EXPECT_TRUE(green->sustaining) << "the sustain holds the button up";
    EXPECT_TRUE(neck->holdSparkAnimators[0]->isPlaying());
    EXPECT_FALSE(neck->holdSparkAnimators[1]->isPlaying());
    Play({}, 3.3);
    EXPECT_FALSE(green->sustaining) << "the sustain ended at 3 s";
    EXPECT_FALSE(neck->holdSparkAnimators[0]->isPlaying());
    Play({}, 6.2);
    EXPECT_EQ(Player().combo, 12);
    EXPECT_EQ(highway.combo->RingIndex(), 2);
    EXPECT_EQ(highway.combo->ShownMultiplier(), 2);
    EXPECT_GT(highway.health->needle->localPosition().y, highway.health->halfPosition.y) << "health above half after hits";
    EXPECT_EQ(highway.health->ShownZone(), zanvel::HealthContainer::Zone::Middle);
    EXPECT_EQ(highway.starPowerMeter->lastFill, 0.0f);
}

// A human on a drum kit fills half the meter with two phrases and deploys it with the fill that
// ends on the red note at 8 s; half a meter lasts four measures, 8 s at 120 beats a minute.
TEST_F(GameplayHighwaysTest, DrumStarPowerLightsTheHighwayWithItsDeployAndReleaseSoundsInTheMix) {
    captureAudio_ = true;
    StartSong(GuitarChart({"384 = S 2 10", "384 = N 1 0", "768 = S 2 10", "768 = N 1 0", "2688 = S 64 384", "3072 = N 1 0"}, {}, "ExpertDrums"),
              20.0, {SeatSpec{.instrument = StrikeCore::Instrument::ProDrums, .controller = StrikeCore::ControllerType::Drums}}, 0.005);
    std::vector<TimedInput> script;
    for (const double t : {1.0, 2.0, 8.0}) {
        for (const TimedInput& input : Tap(t, engine::InputAction::Red)) script.push_back(input);
    }
    const zanvel::SpNeckRenderer* lights = Highway().starPowerLights;
    ASSERT_NE(lights, nullptr);
    Play(script, 7.5);
    ASSERT_GE(Player().starPowerMeter, 0.5f);
    EXPECT_FALSE(lights->IsLighting());
    Play(script, 9.0);
    ASSERT_TRUE(Player().starPowerActive) << "the fill's note deployed star power";
    EXPECT_TRUE(lights->IsLighting());
    EXPECT_TRUE(lights->spController->gameObject()->activeSelf()) << "the lights are on";
    EXPECT_GE(lights->spController->pulseRenderers.front()->color.a, 0.35f);
    Play(script, 16.6);
    EXPECT_FALSE(Player().starPowerActive) << "the meter ran out";
    Play(script, 17.2);
    EXPECT_FALSE(lights->IsLighting());
    EXPECT_FALSE(lights->spController->gameObject()->activeSelf()) << "the lights faded out and went off";
    EXPECT_EQ(std::count(effects_.begin(), effects_.end(), zanvel::SoundEffectId::StarPowerDeployed), 1);
    EXPECT_EQ(std::count(effects_.begin(), effects_.end(), zanvel::SoundEffectId::StarPowerRelease), 1);

    const std::vector<float> mix = audiotest::LeftChannel(engine::AudioSystem::TakeCapturedOutput());
    const int rate = engine::AudioSystem::SampleRate();
    int soundRate = 0;
    const auto deployedAt = audiotest::FindSound(mix, rate, audiotest::GameSound("star_deployed", soundRate), 0, 30);
    const auto releasedAt = audiotest::FindSound(mix, rate, audiotest::GameSound("star_release", soundRate), 0, 30);
    ASSERT_TRUE(deployedAt) << "the deploy sound is in the mix";
    ASSERT_TRUE(releasedAt) << "the release sound is in the mix";
    EXPECT_NEAR(*releasedAt - *deployedAt, 8.0, 0.3);
}

// An online game seen by one of its players: with "Hide Remote Highways" the other player's
// highway draws nothing (its camera still clears its column) and never lights up.
TEST_F(GameplayHighwaysTest, HideRemoteHighwaysKeepsOnlyTheLocalHighwaysOnTheScreen) {
    struct Connected final : zanvel::OnlineGame {
        bool IsConnected() const override { return true; }
    };
    for (const bool hide : {false, true}) {
        SCOPED_TRACE(hide ? "hidden" : "shown");
        TearDown();
        SetUp();
        zanvel::OnlineGame::Install(std::make_shared<Connected>());
        zanvel::GameSettings::onlyShowLocalPlayers->SetCurrentValue(hide ? 1 : 0);
        StartSong(GuitarChart(NoteRun(0, 768, 4, 192)), 6.0, {SeatSpec{.bot = true}, SeatSpec{.remote = true}});
        Play({}, 1.0);
        const auto* highways = driver_->Find(zanvel::GameplayHighways::ObjectName)->GetComponent<zanvel::GameplayHighways>();
        ASSERT_EQ(highways->highways().size(), 2u);
        EXPECT_TRUE(Player(0).shown);
        EXPECT_NE(highways->highways()[0].camera->cullingMask, 0u) << "the local highway draws";
        EXPECT_EQ(Player(1).shown, !hide);
        EXPECT_EQ(highways->highways()[1].camera->cullingMask == 0u, hide) << "the remote highway draws only when not hidden";
        zanvel::GameSettings::onlyShowLocalPlayers->Reset();
        zanvel::OnlineGame::Install(nullptr);
    }
}

// A held sustain bent with the whammy bar writes its lane's history; letting go of the fret ends
// the sustain and clears that history, so the next tail on the lane starts straight.
TEST_F(GameplayHighwaysTest, ASustainThatEndsClearsItsLanesWhammyHistory) {
    StartSong(GuitarChart({"768 = N 0 384"}), 6.0, {SeatSpec{}});
    namespace A = engine::InputAction;
    const std::vector<TimedInput> script{{1.9, A::Green, true},       {2.0, A::StrumDown, true}, {2.02, A::StrumDown, false},
                                         {2.1, A::FullWhammy, true},  {2.5, A::Green, false},    {2.5, A::FullWhammy, false}};
    const auto* highways = driver_->Find(zanvel::GameplayHighways::ObjectName)->GetComponent<zanvel::GameplayHighways>();
    const zanvel::WhammyTextureRenderer* whammy = highways->whammyTexture();
    ASSERT_NE(whammy, nullptr);
    const int slot = zanvel::WhammyTextureRenderer::SlotIndex(0, 0);
    auto bent = [&] {
        int columns = 0;
        for (int column = 0; column < zanvel::WhammyTextureRenderer::Columns; ++column) columns += whammy->ValueAt(column, slot) > 0;
        return columns;
    };
    Play(script, 2.45);
    ASSERT_TRUE(NoteAt(0).sustaining);
    EXPECT_GT(bent(), 10) << "the bent sustain is in the lane's history";
    Play(script, 2.6);
    EXPECT_FALSE(NoteAt(0).sustaining);
    EXPECT_EQ(bent(), 0) << "the ended sustain's history is cleared";
}

TEST_F(GameplayHighwaysTest, ABrokenComboOfTenJoltsTheCamera) {
    // Ten green notes a quarter second apart from 2 s, strummed, and an eleventh at 4.5 s let pass.
    StartSong(GuitarChart(NoteRun(0, 768, 11, 96)), 8.0, {SeatSpec{}});
    std::vector<TimedInput> script{{1.8, engine::InputAction::Green, true}};
    for (int i = 0; i < 10; ++i) {
        const auto strum = Tap(2.0 + 0.25 * i, engine::InputAction::StrumDown);
        script.insert(script.end(), strum.begin(), strum.end());
    }
    Play(script, 4.4);
    ASSERT_EQ(Player().combo, 10);
    const zanvel::GameplayHighways::Highway& highway = Highway();
    EXPECT_FALSE(highway.shake->IsShaking());
    Play(script, 4.62);
    EXPECT_EQ(Player().combo, 0);
    EXPECT_TRUE(highway.shake->IsShaking()) << "the camera jolts when the combo of ten breaks";
    EXPECT_EQ(highway.combo->RingIndex(), 0);
}

TEST_F(GameplayHighwaysTest, ABotPlayingARealSongLeavesAFrameWithTheHighwayAndItsNotes) {
    ZANVEL_NEEDS_SHARED_TESTDATA();
    const std::filesystem::path song = testsupport::TestDataDir() / "real-songs/claualarcon94-herald-of-darkness";
    window_ = true;
    windowSize_ = {640, 360};
    StartSongFiles(song / "notes.chart", WriteSilence(600), {SeatSpec{.bot = true}}, 1.0 / 60.0);
    ASSERT_TRUE(driver_->StepUntil([this] { return manager_->running && !Player().Notes().empty(); }, 2000));
    // Just before the first run of ten notes within a second, so the highway is full of them.
    const auto& notes = Player().Notes();
    double at = notes.front()->time;
    for (std::size_t i = 0; i + 10 < notes.size(); ++i) {
        if (notes[i + 10]->time - notes[i]->time < 1.0f) {
            at = notes[i]->time - 0.2;
            break;
        }
    }
    Play({}, at);
    ASSERT_FALSE(manager_->finished) << "the song is still playing at " << at << " s";

    const auto* highways = driver_->Find(zanvel::GameplayHighways::ObjectName)->GetComponent<zanvel::GameplayHighways>();
    ASSERT_EQ(highways->highways().size(), 1u);
    const zanvel::GameplayHighways::Highway& highway = highways->highways().front();
    EXPECT_GT(highway.notes->NotesUsed(), 0) << "notes are on the highway";

    const glm::vec3 middle = highway.camera->WorldToScreenPoint(highway.root->transform()->position() + glm::vec3(0.25f, 0, 3.5f),
                                                                windowSize_.x, windowSize_.y);
    const engine::CapturedFrame frame = driver_->Screenshot();
    engine::Image image(frame.width, frame.height);
    image.pixels = frame.rgba;
    const std::filesystem::path png = std::filesystem::path(ZANVEL_BINARY_DIR) / "gameplay-highway-real-song.png";
    engine::WritePng(png, image);
    const std::shared_ptr<engine::Texture> read = zanvel::GlobalVariables::LoadTexture(png);
    ASSERT_TRUE(read) << "the frame reads back as a picture";
    ASSERT_EQ(read->width(), frame.width);
    const auto pixels = read->GetRawTextureData();
    auto at_ = [&](int x, int y) { return &pixels[(static_cast<std::size_t>(y) * frame.width + x) * 4]; };

    // The surface lies under the middle of the frame and the sides stay dark.
    const std::uint8_t* surface = at_(static_cast<int>(middle.x), frame.height - 1 - static_cast<int>(middle.y));
    const std::uint8_t* side = at_(4, frame.height / 2);
    EXPECT_GT(surface[0] + surface[1] + surface[2], side[0] + side[1] + side[2] + 30) << "the highway surface";
    // Notes in the upper part of the highway: pixels of a strong lane colour.
    int coloured = 0;
    for (int y = frame.height / 4; y < frame.height * 3 / 4; ++y) {
        for (int x = frame.width / 4; x < frame.width * 3 / 4; ++x) {
            const std::uint8_t* p = at_(x, y);
            const int high = std::max({p[0], p[1], p[2]}), low = std::min({p[0], p[1], p[2]});
            if (high > 150 && high - low > 100) ++coloured;
        }
    }
    EXPECT_GT(coloured, 200) << "coloured notes on the highway";
}

TEST_F(GameplayHighwaysTest, DrumAndSixFretPlayersGetTheirOwnHighwaysAndDriveTheirNecks) {
    // Red pads from 2 s and black-left notes, a quarter of a second apart.
    std::string chart = GuitarChart(NoteRun(1, 768, 8, 96), {}, "ExpertDrums");
    chart += "[ExpertGHLGuitar]\n{\n";
    for (const std::string& line : NoteRun(3, 768, 8, 96)) chart += "  " + line + "\n";
    chart += "}\n";
    StartSong(chart, 6.0,
              {SeatSpec{.instrument = StrikeCore::Instrument::Drums, .bot = true, .controller = StrikeCore::ControllerType::Drums},
               SeatSpec{.instrument = StrikeCore::Instrument::GHLGuitar, .bot = true, .controller = StrikeCore::ControllerType::GHLGuitar}});
    Play({}, 2.8);
    const auto* highways = driver_->Find(zanvel::GameplayHighways::ObjectName)->GetComponent<zanvel::GameplayHighways>();
    ASSERT_EQ(highways->highways().size(), 2u);
    const auto& drums = highways->highways()[0];
    const auto& sixFret = highways->highways()[1];
    EXPECT_NE(dynamic_cast<const zanvel::DrumsNoteRenderer*>(drums.notes), nullptr);
    EXPECT_NE(dynamic_cast<const zanvel::GHLNoteRenderer*>(sixFret.notes), nullptr);
    const auto* drumNeck = dynamic_cast<const zanvel::DrumsNeckController*>(drums.neck);
    ASSERT_NE(drumNeck, nullptr);
    EXPECT_NE(dynamic_cast<const zanvel::GHLNeckController*>(sixFret.neck), nullptr);
    EXPECT_EQ(drums.player->highway.neckController, drums.neck);
    EXPECT_EQ(sixFret.player->highway.neckController, sixFret.neck);
    EXPECT_EQ(drums.player->combo, 4) << "the drum bot played its notes";
    EXPECT_TRUE(drumNeck->hitFlameAnimators[0]->isPlaying()) << "the red pad's flame shows the hit at 2.75 s";
    EXPECT_FALSE(drumNeck->hitFlameAnimators[1]->isPlaying());
}

}  // namespace
}  // namespace gameplaytest
