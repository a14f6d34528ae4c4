#pragma once
// The hidden ball game's rules: an intro, then one ball; every point adds a ball up to `maxBalls`, the
// first side to `pointsToWin` wins, a winner or loser text shows, and after a few seconds the game goes
// back to the main menu unless a player asks for another match. It also moves the balls and finds their
// touches with the court, a few small steps per frame, so that fast balls never pass through a paddle.
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace zanvel {

class Ball;
class PongCollider;

class PongersGame : public engine::Component {
public:
    static constexpr const char* SceneName = "Pongers";
    static constexpr const char* MainMenuScene = "Main Menu";
    static constexpr float PhysicsStep = 1.0f / 240.0f;

    // Makes one more ball object (named Ball::CloneName).
    std::function<Ball*()> ballPrefab;
    engine::ui::Text* leftScoreText = nullptr;
    engine::ui::Text* rightScoreText = nullptr;
    engine::ui::Text* resultText = nullptr;
    int pointsToWin = 7;
    int leftScore = 0;
    int rightScore = 0;
    int maxBalls = 6;
    int ballCount = 0;
    std::vector<engine::Ref<Ball>> balls;
    engine::GameObject* introObject = nullptr;
    engine::GameObject* gameOverObject = nullptr;
    float introSeconds = 3;
    float introSpinSeconds = 2;
    float gameOverSeconds = 3;
    // Balls leave fading trails.
    bool trails = false;
    // Leaves the game: loads the main menu directly (tests see the call instead).
    std::function<void()> leave;

    PongersGame();

    void SpawnBall();
    // The ball left the court on the right (the left player scores) or on the left.
    void AddPoint(bool leftPlayerScores);
    bool IsGameOver() const { return gameOver_; }
    // During the game over: play again instead of leaving.
    void AskRestart() { if (gameOver_) restartAsked_ = true; }
    // A new match from the intro on, with the scores at 0.
    void Restart();
    void ToggleTrails() { trails = !trails; }
    // Moves every ball by `deltaTime` seconds in small steps and hands each touch to its ball.
    void StepPhysics(float deltaTime);

protected:
    void Start() override;
    void Update() override;

private:
    engine::Routine IntroRoutine();
    engine::Routine GameOverRoutine();
    void ShowScores();
    void ClearBalls();
    bool gameOver_ = false;
    bool restartAsked_ = false;
    float pendingPhysics_ = 0;
    std::vector<PongCollider*> colliders_;
};

}  // namespace zanvel
