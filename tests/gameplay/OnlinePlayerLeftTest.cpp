// A remote player who leaves an online song, as the online client's gameplay view removes them:
// they stop playing, and in versus their seat's overlay and ranking place go, while outside versus
// their share of the base score leaves the star meter and the versus overlays are not touched.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "highway/ScoreManager.h"
#include "highway/StarProgress.h"
#include "highway/VersusScoreDisplay.h"
#include "online/SceneOnlineBridge.h"
#include "tests/gameplay/GameManagerFixture.h"
#include "ui/Text.h"

namespace gameplaytest {
namespace {

class OnlinePlayerLeft : public GameplayTest {
protected:
    // A bot at seat 0 and a remote player at seat 1, a few seconds into a 20 s song.
    void StartTwoSeats(StrikeCore::GameMode mode) {
        session_.gameMode = mode;
        std::vector<std::string> lines;
        for (int i = 0; i < 30; ++i) lines.push_back(std::to_string(768 + 192 * i) + " = N " + std::to_string(i % 5) + " 0");
        StartSong(GuitarChart(lines), 20.0, {SeatSpec{.bot = true}, SeatSpec{.remote = true}}, 1.0 / 60.0);
        ASSERT_TRUE(driver_->StepUntil([this] { return manager_->running; }, 2000));
        versus_ = driver_->Find("Versus Scores")->GetComponent<zanvel::VersusScoreDisplay>();
        Play({}, 3.0);
    }

    void Leave(int seat, bool versus) {
        zanvel::OnlineGameplayView* view = bridge_.Gameplay();
        ASSERT_NE(view, nullptr) << "the bridge finds the running gameplay scene";
        ASSERT_TRUE(view->HasPlayer(seat));
        view->RemovePlayer(seat, versus);
        driver_->Step();
    }

    zanvel::SceneOnlineBridge bridge_;
    zanvel::VersusScoreDisplay* versus_ = nullptr;
};

TEST_F(OnlinePlayerLeft, InVersusTheLeaversOverlayAndRankingPlaceGoAndTheOtherSeatStays) {
    StartTwoSeats(StrikeCore::GameMode::Versus);
    ASSERT_TRUE(driver_->StepUntil([this] { return versus_->ready(); }, 2000));
    zanvel::BasePlayer* leaver = &Player(1);
    engine::GameObject* overlay = versus_->seats[1].overlay;
    ASSERT_NE(overlay, nullptr);
    ASSERT_TRUE(overlay->activeSelf());
    ASSERT_EQ(versus_->ranking.size(), 2u);

    Leave(1, true);

    EXPECT_FALSE(leaver->inputEnabled) << "the leaver no longer plays";
    EXPECT_FALSE(overlay->activeSelf()) << "the leaver's read-out is gone";
    EXPECT_EQ(versus_->players[1], nullptr);
    EXPECT_EQ(std::count(versus_->ranking.begin(), versus_->ranking.end(), leaver), 0) << "the leaver is out of the ranking";
    ASSERT_EQ(versus_->ranking.size(), 1u);
    EXPECT_EQ(versus_->ranking[0], &Player(0));
    ASSERT_NE(versus_->seats[0].overlay, nullptr);
    EXPECT_TRUE(versus_->seats[0].overlay->activeSelf()) << "the staying player's read-out stays";
    EXPECT_EQ(versus_->seats[0].rank->text, "1");
}

TEST_F(OnlinePlayerLeft, OutsideVersusTheLeaversShareLeavesTheStarMeter) {
    StartTwoSeats(StrikeCore::GameMode::Quickplay);
    auto* scores = engine::Object::FindObjectOfType<zanvel::ScoreManager>();
    ASSERT_NE(scores, nullptr);
    ASSERT_TRUE(driver_->StepUntil([scores] { return scores->ready(); }, 2000));
    zanvel::StarProgress* stars = scores->starMeter;
    ASSERT_NE(stars, nullptr);
    const int before = stars->baseTotal;
    const int leaverShare = Player(1).GetMaxBaseScore();
    ASSERT_GT(leaverShare, 0);

    Leave(1, false);

    EXPECT_FALSE(Player(1).inputEnabled);
    EXPECT_EQ(stars->baseTotal, before - leaverShare) << "only the staying player's notes count towards the stars";
    EXPECT_FALSE(versus_->ready()) << "no versus overlays appear outside versus";
}

}  // namespace
}  // namespace gameplaytest
