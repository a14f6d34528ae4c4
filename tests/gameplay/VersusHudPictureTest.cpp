// The versus overlays and the song progress bar on screen at 1280 x 720 under the offscreen GL
// context: two players in versus, a bot leading one who does not play, show their ranks in their
// own columns, the needle leans towards the leader and both progress bars end where the song time
// says; one player outside versus gets the progress bar at the top of the screen, and on a taller
// window the HUD keeps to the highway's 16:9 band. The frames are
// written to the build folder (versus-*.png), to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "highway/HighwayTuning.h"
#include "highway/PlayerHudWidgets.h"
#include "highway/ScoreManager.h"
#include "highway/SongProgress.h"
#include "highway/VersusScoreDisplay.h"
#include "highway/VersusStandings.h"
#include "tests/support/PngFile.h"
#include "tests/gameplay/GameManagerFixture.h"
#include "tests/support/PixelProbe.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace gameplaytest {
namespace {

using testsupport::PixelBox;

class VersusHudPicture : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        window_ = true;
        windowSize_ = {1280, 720};
    }

    // Notes every half second from 2 s on a 24 s song.
    void Start(std::vector<SeatSpec> seats) {
        std::vector<std::string> lines;
        for (int i = 0; i < 40; ++i) lines.push_back(std::to_string(768 + 192 * i) + " = N " + std::to_string(i % 5) + " 0");
        StartSong(GuitarChart(lines), 24.0, seats, 1.0 / 60.0);
        ASSERT_TRUE(driver_->StepUntil([this] { return manager_->running; }, 2000));
        canvas_ = driver_->Find("Gameplay HUD")->GetComponent<engine::ui::Canvas>();
    }

    void Picture(const std::string& name) {
        frame_ = driver_->Screenshot();
        testsupport::WritePngFile(frame_, std::filesystem::path(ZANVEL_BINARY_DIR) / ("versus-" + name + ".png"));
    }

    PixelBox BoxOf(const engine::ui::RectTransform& rect) const { return testsupport::BoxOf(rect, *canvas_, frame_.height); }
    template <typename Test>
    int Count(const PixelBox& box, Test test) const {
        return testsupport::Count(frame_, box, test);
    }

    // The rightmost column of a horizontal bar, along its middle row, whose pixel passes the test.
    template <typename Test>
    int FillEnd(const PixelBox& bar, Test test) const {
        const int y = (bar.y0 + bar.y1) / 2;
        int end = -1;
        for (int x = std::max(bar.x0, 0); x <= std::min(bar.x1, frame_.width - 1); ++x) {
            if (test(testsupport::At(frame_, x, y))) end = x;
        }
        return end;
    }

    static bool Gold(testsupport::Rgb c) { return c.r > 180 && c.g > 140 && c.b < 140 && c.r > c.b + 80; }

    engine::ui::Canvas* canvas_ = nullptr;
    engine::CapturedFrame frame_;
};

TEST_F(VersusHudPicture, TwoPlayersShowTheirRanksInTheirColumnsTheNeedleAndTheProgressAtTheSongTime) {
    session_.gameMode = StrikeCore::GameMode::Versus;
    Start({SeatSpec{.bot = true}, SeatSpec{}});
    auto* versus = driver_->Find("Versus Scores")->GetComponent<zanvel::VersusScoreDisplay>();
    auto* needle = driver_->Find("Versus Needle")->GetComponent<zanvel::VersusHUD>();
    ASSERT_TRUE(driver_->StepUntil([&] { return versus->ready() && needle->ready(); }, 2000));
    EXPECT_EQ(driver_->Find("Score Box"), nullptr) << "the shared score box stands down (inactive) in versus";

    Play({}, 8.0);
    // A lead of 20000 or more leans the needle all the way.
    Player(0).score += 20000;
    driver_->Step();
    Picture("two-players");
    const auto& left = versus->seats[0];
    const auto& right = versus->seats[1];
    EXPECT_FALSE(left.inverted);
    EXPECT_TRUE(right.inverted) << "the right column's read-out is mirrored";
    EXPECT_EQ(left.rank->text, "1");
    EXPECT_EQ(right.rank->text, "2");
    EXPECT_EQ(left.score->text, zanvel::VersusStandings::GroupThousands(Player(0).GetTotalScore()));
    EXPECT_EQ(right.score->text, "0");

    // Each read-out lies in its own half of the screen, its rank drawn in gold.
    const PixelBox leftRank = BoxOf(*left.rank->rectTransform());
    const PixelBox rightRank = BoxOf(*right.rank->rectTransform());
    EXPECT_GE(leftRank.x0, 0);
    EXPECT_LT(leftRank.x1, 640);
    EXPECT_GE(rightRank.x0, 640);
    EXPECT_LT(rightRank.x1, 1280);
    EXPECT_GT(Count(leftRank, Gold), 30) << "the rank 1 is drawn";
    EXPECT_GT(Count(rightRank, Gold), 15) << "the rank 2 is drawn";

    // The needle leans left, towards the leading player 1: its gold lies left of the dial's middle.
    EXPECT_FLOAT_EQ(needle->angle, needle->maximumAngle);
    const PixelBox dial = BoxOf(*driver_->Find("Versus Needle")->GetComponent<engine::ui::RectTransform>());
    const int middle = (dial.x0 + dial.x1) / 2;
    const int goldLeft = Count(PixelBox{dial.x0, dial.y0, middle - 3, dial.y1}, Gold);
    const int goldRight = Count(PixelBox{middle + 3, dial.y0, dial.x1, dial.y1}, Gold);
    EXPECT_GT(goldLeft, 40) << "the needle is drawn";
    EXPECT_GT(goldLeft, goldRight * 4) << "and leans left";

    // Both progress bars end where the song time over its length puts them.
    const float progress = zanvel::VersusStandings::Progress(manager_->songTime, manager_->songLength);
    EXPECT_NEAR(progress, 8.0 / manager_->songLength, 0.02);
    const auto cyan = [](testsupport::Rgb c) { return c.b > 150 && c.g > 120 && c.r < 140; };
    for (const auto* seat : {&left, &right}) {
        const PixelBox bar = BoxOf(*seat->progress->rectTransform());
        EXPECT_LT(bar.x1 - bar.x0, 640) << "the bar fits its column";
        const int expected = bar.x0 + static_cast<int>(std::lround(progress * static_cast<float>(bar.x1 - bar.x0)));
        EXPECT_NEAR(FillEnd(bar, cyan), expected, 4) << "the fill ends at the song's progress";
        const PixelBox marker = BoxOf(*seat->progressEnd);
        EXPECT_NEAR((marker.x0 + marker.x1) / 2, expected, 4) << "the end marker rides on the fill's end";
    }
}

TEST_F(VersusHudPicture, OnePlayerSeesTheSongProgressBarAtTheTopEndAtTheSongTime) {
    Start({SeatSpec{.bot = true}});
    auto* widgets = driver_->Find("Player Widgets")->GetComponent<zanvel::PlayerHudWidgets>();
    ASSERT_TRUE(driver_->StepUntil([&] { return widgets->built(); }, 2000));
    EXPECT_EQ(driver_->Find("Versus Scores")->GetComponent<zanvel::VersusScoreDisplay>()->ready(), false) << "no versus overlays";
    auto* progress = driver_->Find("Song Progress")->GetComponent<zanvel::SongProgress>();
    ASSERT_NE(progress, nullptr);

    Play({}, 12.0);
    Picture("progress-one-player");
    const float expected = static_cast<float>(manager_->songTime / manager_->songLength);
    EXPECT_NEAR(progress->fraction, expected, 0.002f);
    EXPECT_NEAR(progress->fraction, 0.5f, 0.02f);
    const PixelBox bar = BoxOf(*progress->bar->rectTransform());
    EXPECT_LT(bar.y1, 60) << "at the top of the screen";
    const auto green = [](testsupport::Rgb c) { return c.g > 150 && c.g > c.r + 30 && c.g > c.b + 50; };
    const int end = bar.x0 + static_cast<int>(std::lround(expected * static_cast<float>(bar.x1 - bar.x0)));
    EXPECT_NEAR(FillEnd(bar, green), end, 4) << "the fill ends half way";
    testsupport::Rgb beyond = testsupport::At(frame_, std::min(end + 20, bar.x1 - 4), (bar.y0 + bar.y1) / 2);
    EXPECT_LT(beyond.g, 90) << "the rest of the track is dark";
}

// Three and four players' views stand smaller on the bottom edge; the shared score box stands whole
// on the screen above every highway's far end (0.19 of a view's height below its top).
class SplitScreenScoreBox : public VersusHudPicture, public ::testing::WithParamInterface<int> {};

TEST_P(SplitScreenScoreBox, StandsWholeOnTheScreenAboveEveryHighway) {
    const int players = GetParam();
    Start(std::vector<SeatSpec>(static_cast<std::size_t>(players), SeatSpec{.bot = true}));
    auto* box = driver_->Find("Score Box")->GetComponent<zanvel::ScoreManager>();
    ASSERT_TRUE(driver_->StepUntil([&] { return box->ready(); }, 2000));
    Play({}, 6.0);
    Picture(std::to_string(players) + "-players");
    const PixelBox panel = BoxOf(*driver_->Find("Score Panel")->GetComponent<engine::ui::RectTransform>());
    EXPECT_GE(panel.x0, 0);
    EXPECT_LT(panel.x1, 1280);
    EXPECT_GE(panel.y0, 0);
    const float view = 720.0f * zanvel::HighwayTuning::SplitViewScale(players);
    EXPECT_LT(static_cast<float>(panel.y1), 720.0f - view + 0.19f * view) << "above the highways";
    const auto light = [](testsupport::Rgb c) { return c.r > 170 && c.g > 170 && c.b > 170; };
    EXPECT_GT(Count(panel, light), 100) << "the score's digits are drawn";
}

INSTANTIATE_TEST_SUITE_P(Players, SplitScreenScoreBox, ::testing::Values(3, 4));

// A window taller than 16:9 gets its highway in a 16:9 band along the bottom edge, black above it,
// and the HUD stands in the same band: the progress bar at the band's top, the score box below the
// band's middle beside the highway, as a 16:9 window shows them.
TEST_F(VersusHudPicture, OnATallerWindowTheHudStandsInTheHighwaysBandAlongTheBottom) {
    windowSize_ = {1024, 768};
    Start({SeatSpec{.bot = true}});
    auto* widgets = driver_->Find("Player Widgets")->GetComponent<zanvel::PlayerHudWidgets>();
    ASSERT_TRUE(driver_->StepUntil([&] { return widgets->built(); }, 2000));
    Play({}, 12.0);
    Picture("tall-window");
    const int bandTop = 768 - 1024 * 9 / 16;

    const auto drawn = [](testsupport::Rgb c) { return c.r > 12 || c.g > 12 || c.b > 12; };
    EXPECT_EQ(Count(PixelBox{0, 0, 1023, bandTop - 3}, drawn), 0) << "nothing is drawn above the band";
    const auto* progress = driver_->Find("Song Progress")->GetComponent<zanvel::SongProgress>();
    const PixelBox bar = BoxOf(*progress->bar->rectTransform());
    EXPECT_GE(bar.y0, bandTop) << "the progress bar stands in the band";
    EXPECT_LT(bar.y1, bandTop + 60) << "at its top";
    const auto green = [](testsupport::Rgb c) { return c.g > 150 && c.g > c.r + 30 && c.g > c.b + 50; };
    EXPECT_GT(Count(bar, green), 20) << "its fill is drawn there";
    const PixelBox box = BoxOf(*driver_->Find("Score Panel")->GetComponent<engine::ui::RectTransform>());
    EXPECT_GE(box.y0, bandTop + (768 - bandTop) / 2) << "the score box stands below the band's middle";
    EXPECT_LT(box.y1, 768);
}

}  // namespace
}  // namespace gameplaytest
