/*
 * Plays the Pongers scene in fixed steps, with input injected per seat and the way back to the
 * main menu replaced by a counter. A test joins its seats, builds the scene, waits for the first
 * ball and then places ball and paddles by hand to force a goal or a hit. Scores, ball count and
 * paddle state are read straight from the game objects. The last test opens a window and checks
 * the drawn picture by its pixels.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/TestDriver.h"
#include "engine/Transform.h"
#include "gameplay/GameplaySession.h"
#include "gameplay/PlayerSlot.h"
#include "input/Input.h"
#include "input/InputActions.h"
#include "input/InputPlayer.h"
#include "render/SpriteRenderer.h"
#include "services/Ball.h"
#include "services/Paddle.h"
#include "services/PongersGame.h"
#include "services/PongersScene.h"
#include "tests/support/PixelProbe.h"
#include "ui/Text.h"

namespace {

using zanvel::Ball;
using zanvel::Paddle;
using zanvel::PongersGame;
namespace Action = engine::InputAction;

// Step counts below convert with this: 20 steps are a third of a second, 120 steps are two
// seconds.
constexpr double FrameDelta = 1.0 / 60.0;

// The scene as the game builds it, with a short intro, the seats of a game session, and the main menu
// replaced by a count of the times the game left.
class PongersTest : public ::testing::Test {
protected:
    // The session is made current here, before any test builds the scene, so the paddles can find
    // its seats. Input players are reached through a static accessor, so every action is set to 0
    // to keep a key held in one test from leaking into the next.
    explicit PongersTest(engine::TestDriverOptions options = {.frameDelta = FrameDelta}) : driver(options) {
        zanvel::GameplaySession::SetCurrent(&session);
        for (int player = 0; player < zanvel::PlayerSlot::SeatCount; ++player) {
            for (int action = 0; action < Action::Count; ++action) engine::Input::GetPlayer(player).SetInjectedAction(action, 0);
        }
    }
    // The session is a member and dies with the fixture, so the global pointer to it is cleared
    // first.
    ~PongersTest() override { zanvel::GameplaySession::SetCurrent(nullptr); }

    // A seat counts as joined once it has an input player. Call this before Build, as the tests
    // do, so the paddles see it when they are given their sides.
    void Join(int seat) { session.playerSlots[static_cast<size_t>(seat)]->inputPlayer = &engine::Input::GetPlayer(seat); }

    // Fills game, left and right, which the other helpers use unchecked, so it has to run first.
    // The intro times are shortened before the first step is taken.
    PongersGame* Build() {
        zanvel::PongersScene::Build();
        game = driver.Find("Pongers")->GetComponent<PongersGame>();
        game->introSeconds = 0.1f;
        game->introSpinSeconds = 0.1f;
        game->leave = [this] { ++leaves; };
        left = driver.Find("Left Paddle")->GetComponent<Paddle>();
        right = driver.Find("Right Paddle")->GetComponent<Paddle>();
        return game;
    }
    // Returns null when no ball appears within 120 steps, so callers check the result. The extra
    // step lets the first serve happen; otherwise it would overwrite the position and velocity a
    // test sets next.
    Ball* FirstBall() {
        EXPECT_TRUE(driver.StepUntil([&] { return !game->balls.empty(); }, 120));
        driver.Step();  // the ball's first serve
        return game->balls.empty() ? nullptr : game->balls.front().get();
    }
    // Sends the ball fast along the middle of the court towards one goal, with both paddles out of its way.
    void ShootAtGoal(Ball* ball, bool rightGoal) {
        // With no computer and no seat, nothing moves the paddles, so they stay at y = 3.7 while
        // the ball passes at y = -2.
        left->computer = right->computer = false;
        left->slot = right->slot = nullptr;
        for (Paddle* paddle : {left, right}) paddle->transform()->SetLocalPosition({paddle->transform()->localPosition().x, 3.7f, 0});
        // At 15 units a second the ball covers 5 units in 20 steps, from x = 7 to well past the
        // paddle, so 20 steps are enough for a goal.
        ball->transform()->SetLocalPosition({rightGoal ? 7.0f : -7.0f, -2.0f, 0});
        ball->velocity = {rightGoal ? 15.0f : -15.0f, 0};
    }
    // One event is enough: the action stays held over the following steps until the matching call
    // with `down` false.
    void Hold(int action, int player, bool down) {
        driver.InjectInput({0, player, action, down ? engine::ScriptedInput::Kind::Down : engine::ScriptedInput::Kind::Up, down ? 1.0f : 0.0f});
    }

    engine::TestDriver driver;
    zanvel::GameplaySession session;
    PongersGame* game = nullptr;
    Paddle* left = nullptr;
    Paddle* right = nullptr;
    int leaves = 0;
};

TEST_F(PongersTest, AGoalScoresForTheOtherSideAndEachPointAddsABallUpToTheLimit) {
    Build();
    game->maxBalls = 3;
    Ball* ball = FirstBall();
    ASSERT_NE(ball, nullptr);
    ShootAtGoal(ball, true);
    // Stops at the very step that scores, while the ball has only just been served again. That is
    // why its position can be checked to within 0.3 of the centre.
    ASSERT_TRUE(driver.StepUntil([&] { return game->leftScore + game->rightScore > 0; }, 30));
    EXPECT_EQ(game->leftScore, 1) << "the ball left on the right: the left player scores";
    EXPECT_EQ(game->rightScore, 0);
    EXPECT_EQ(game->ballCount, 2);
    EXPECT_LT(ball->velocity.x, 0) << "served towards the side opposite to where it left";
    EXPECT_LT(std::abs(ball->transform()->localPosition().x), 0.3f) << "served again from the centre";

    ShootAtGoal(ball, false);
    driver.Step(20);
    EXPECT_EQ(game->rightScore, 1);
    EXPECT_EQ(game->ballCount, 3);
    // The count has gone 1, 2, 3 by now, so this goal is the one that meets the limit: it still
    // scores but adds no ball.
    ShootAtGoal(ball, false);
    driver.Step(20);
    EXPECT_EQ(game->rightScore, 2);
    EXPECT_EQ(game->ballCount, 3) << "no more balls past maxBalls";
}

TEST_F(PongersTest, TheWinningGoalRemovesEveryBallFromInsideItsOwnCollisionThenTheGameLeaves) {
    Build();
    game->pointsToWin = 2;
    game->maxBalls = 5;
    Ball* ball = FirstBall();
    ASSERT_NE(ball, nullptr);
    ShootAtGoal(ball, false);
    driver.Step(20);
    ASSERT_EQ(game->rightScore, 1);
    ASSERT_EQ(game->ballCount, 2);
    ShootAtGoal(ball, false);
    driver.Step(20);
    EXPECT_EQ(game->rightScore, 2);
    EXPECT_TRUE(game->IsGameOver());
    EXPECT_TRUE(game->balls.empty());
    // The list and the scene are checked separately, since a ball could leave one and stay in the
    // other. `ball` points to a removed object from here on and must not be used.
    EXPECT_EQ(driver.Find(Ball::CloneName), nullptr) << "every ball is gone, the scoring one too";
    EXPECT_TRUE(game->gameOverObject->activeSelf());
    // The text follows the left side: it says Loser here, where the right side wins, and Winner in
    // the next test, where the left side does.
    EXPECT_NE(game->resultText->text.find("Loser"), std::string::npos);
    EXPECT_EQ(leaves, 0);
    driver.StepSeconds(game->gameOverSeconds + 0.1);
    EXPECT_EQ(leaves, 1) << "back to the main menu after the game-over pause";
}

TEST_F(PongersTest, GreenDuringTheGameOverStartsANewMatch) {
    Join(0);
    Build();
    game->pointsToWin = 1;
    Ball* ball = FirstBall();
    ASSERT_NE(ball, nullptr);
    ShootAtGoal(ball, true);
    driver.Step(20);
    ASSERT_TRUE(game->IsGameOver());
    EXPECT_NE(game->resultText->text.find("Winner"), std::string::npos);
    // ShootAtGoal took the seat off the left paddle, so it is put back before that player presses
    // Confirm.
    left->slot = session.playerSlots[0].get();
    Hold(Action::Confirm, 0, true);
    driver.Step(2);
    Hold(Action::Confirm, 0, false);
    driver.Step();
    EXPECT_FALSE(game->IsGameOver());
    EXPECT_EQ(game->leftScore, 0);
    EXPECT_FALSE(game->gameOverObject->activeSelf());
    EXPECT_NE(FirstBall(), nullptr) << "the new match serves after its intro";
    // Waits out the full pause of the finished match, to show that the restart cancelled the
    // pending exit.
    driver.StepSeconds(game->gameOverSeconds + 0.1);
    EXPECT_EQ(leaves, 0);
}

TEST_F(PongersTest, JoinedPlayersSteerTheirPaddlesWithinBoundsAndTheComputerTakesAnEmptySide) {
    Join(0);
    Build();
    driver.Step();
    EXPECT_EQ(left->slot, session.playerSlots[0].get());
    EXPECT_FALSE(left->computer);
    EXPECT_TRUE(right->computer) << "one player: the computer plays the right paddle";

    Hold(Action::MenuUp, 0, true);
    driver.StepSeconds(2);
    // Two seconds upwards are more than the paddle needs, so landing exactly on maxY shows the
    // clamp.
    EXPECT_FLOAT_EQ(left->transform()->localPosition().y, left->maxY);
    Hold(Action::MenuUp, 0, false);
    Hold(Action::MenuDown, 0, true);
    driver.StepSeconds(0.1);
    EXPECT_LT(left->transform()->localPosition().y, left->maxY);
    Hold(Action::MenuDown, 0, false);

    Ball* ball = FirstBall();
    ASSERT_NE(ball, nullptr);
    // The ball is parked above the right paddle, so the computer has a clear way up and one step
    // shows its speed. Jitter scales that step by 0.7 to 1, which allows between 0.7/60 and 1/60
    // of computerSpeed; the 1e-4 absorbs rounding.
    ball->transform()->SetLocalPosition({0, 3, 0});
    ball->velocity = {0, 0};
    right->transform()->SetLocalPosition({right->transform()->localPosition().x, 0, 0});
    driver.Step();
    const float moved = right->transform()->localPosition().y;
    EXPECT_GE(moved, 0.7f * right->computerSpeed * FrameDelta - 1e-4f) << "the computer follows with jitter";
    EXPECT_LE(moved, right->computerSpeed * FrameDelta + 1e-4f);
}

TEST_F(PongersTest, WithTwoJoinedPlayersBothPaddlesAreHuman) {
    Join(0);
    // Seat 1 is left empty on purpose, so the right paddle has to look for the next joined seat
    // instead of taking index 1.
    Join(2);
    Build();
    driver.Step();
    EXPECT_EQ(left->slot, session.playerSlots[0].get());
    EXPECT_EQ(right->slot, session.playerSlots[2].get()) << "the second joined seat, wherever it sits";
    EXPECT_FALSE(right->computer);
    Hold(Action::MenuDown, 2, true);
    driver.StepSeconds(0.2);
    EXPECT_LT(right->transform()->localPosition().y, 0);
    EXPECT_FLOAT_EQ(left->transform()->localPosition().y, 0) << "each player moves only their own paddle";
}

TEST_F(PongersTest, APaddleSendsTheBallBackFasterAndAHitBelowItsCentreGetsARandomTurn) {
    Build();
    Ball* ball = FirstBall();
    ASSERT_NE(ball, nullptr);
    left->computer = false;
    left->slot = nullptr;
    // The turn is random, so the hit is repeated, with ball, paddle and velocity set afresh each
    // time.
    for (int i = 0; i < 20; ++i) {
        left->transform()->SetLocalPosition({left->transform()->localPosition().x, 0, 0});
        ball->transform()->SetLocalPosition({-7.5f, -0.4f, 0});
        ball->velocity = {-6, 0};
        // One physics step of 0.2 s moves the ball 6 * 0.2 = 1.2 units, from -7.5 to the paddle.
        // The speed then becomes 6 * 1.3 = 7.8.
        game->StepPhysics(0.2f);
        EXPECT_NEAR(ball->velocity.x, 7.8f, 1e-3f) << "reversed and 1.3 times faster";
        // The hit offset of -0.4 times 0.25 gives -0.1. The random part adds up to 0.2 either way,
        // so the vertical speed lies between -0.3 and 0.1 times deflection.
        const float d = -0.4f * 0.25f;
        EXPECT_GE(ball->velocity.y, (d - 0.2f) * ball->deflection - 1e-3f);
        EXPECT_LE(ball->velocity.y, (d + 0.2f) * ball->deflection + 1e-3f);
        EXPECT_NE(ball->velocity.y, d * ball->deflection) << "the random part was added";
    }
}

class PongersLook : public PongersTest {
protected:
    PongersLook() : PongersTest({.window = true, .width = 960, .height = 540, .frameDelta = FrameDelta}) {}
};

TEST_F(PongersLook, TheCourtPaddlesScoresAndBallAreDrawnOnADarkBackground) {
    Build();
    Ball* ball = FirstBall();
    ASSERT_NE(ball, nullptr);
    // The ball is stopped at a known place, with its face hidden and a fixed sprite shown, so the
    // pixel read there does not depend on the serve.
    ball->transform()->SetLocalPosition({2, 1, 0});
    ball->velocity = {0, 0};
    ball->faceObject->SetActive(false);
    ball->spriteRenderer->SetEnabled(true);
    ball->spriteRenderer->sprite = ball->sprites.back();
    const engine::CapturedFrame frame = driver.Screenshot();
    // World (x, y) to a pixel: 50 pixels a unit here, the origin in the middle.
    auto pixel = [&](float x, float y) { return testsupport::At(frame, 480 + static_cast<int>(x * 50), 270 - static_cast<int>(y * 50)); };
    // The window shows x from -9.6 to 9.6 and y from -5.4 to 5.4. Pixel rows count downwards, so y
    // is subtracted: world (2, 1) is read at pixel (580, 220).
    const testsupport::Rgb corner = pixel(-5, -3);
    EXPECT_LT(corner.r + corner.g + corner.b, 60) << "a dark court";
    const testsupport::Rgb leftPaddle = pixel(-8.7f, 0);
    EXPECT_GT(leftPaddle.r, 180) << "the left paddle glows orange";
    EXPECT_GT(leftPaddle.r, leftPaddle.b + 60);
    const testsupport::Rgb rightPaddle = pixel(8.7f, 0);
    EXPECT_GT(rightPaddle.b, 180) << "the right paddle glows blue";
    EXPECT_GT(rightPaddle.b, rightPaddle.r + 60);
    const testsupport::Rgb orb = pixel(2, 1);
    EXPECT_GT(orb.r + orb.g + orb.b, 500) << "the ball";
    const testsupport::Rgb wall = pixel(0, 4.87f);
    EXPECT_GT(wall.r + wall.g + wall.b, 300) << "the top wall";
    // The shape of the digit is not assumed: bright pixels are counted in a 60 by 60 block, about
    // x -2.8 to -1.6 and y 3.4 to 4.6 in the world, and more than 40 of the 3600 must be lit.
    int scoreLit = 0;
    for (int x = 340; x < 400; ++x)
        for (int y = 40; y < 100; ++y) scoreLit += testsupport::At(frame, x, y).r > 180 ? 1 : 0;
    EXPECT_GT(scoreLit, 40) << "the left score is written in the court under the top wall";
}

}  // namespace
