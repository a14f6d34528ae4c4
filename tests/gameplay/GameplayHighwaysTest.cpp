// The gameplay scene draws one highway per seated five-fret player: a bot playing a real chart
// on Expert leaves a frame with the highway surface, the strike line and coloured notes on it.
// The frame is written as a PNG to the build folder, read back and probed.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/GameObject.h"
#include "gameplay/GameplayHighways.h"
#include "highway/GuitarNoteRenderer.h"
#include "render/Camera.h"
#include "render/PngWriter.h"
#include "render/Texture.h"
#include "shell/GlobalVariables.h"
#include "tests/gameplay/GameManagerFixture.h"

namespace gameplaytest {
namespace {

class GameplayHighwaysTest : public GameplayTest {};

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

}  // namespace
}  // namespace gameplaytest
