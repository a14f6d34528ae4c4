/*
 * Runs a match as a chain of routines beside a fixed-step simulation. Start gathers the colliders
 * and begins the intro, which spawns the first ball; StepPhysics then moves the balls and reports
 * touches to them, and AddPoint either asks for another ball or starts the game-over wait. That
 * wait ends in Restart, which goes back to the intro, or in leave. gameOver_ ties these together:
 * while it is set, no ball spawns and no point counts.
 */
#include "services/PongersGame.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "services/Ball.h"
#include "services/PongCollider.h"
#include "ui/Text.h"

namespace zanvel {

namespace {

// The point of the box nearest to p.
glm::vec2 Nearest(glm::vec2 p, glm::vec2 centre, glm::vec2 half) {
    // A point inside the box comes back unchanged, so its distance to the box is 0.
    return glm::clamp(p, centre - half, centre + half);
}

}  // namespace

PongersGame::PongersGame() {
    balls.reserve(100);
    leave = [] { engine::SceneManager::LoadScene(MainMenuScene); };
}

void PongersGame::Start() {
    engine::Random::InitState(static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    // Gathered once, so the court and paddles must exist by now; a collider created later would go
    // unnoticed.
    colliders_ = engine::Object::FindObjectsOfType<PongCollider>();
    ShowScores();
    StartRoutine(IntroRoutine());
}

engine::Routine PongersGame::IntroRoutine() {
    if (introObject) {
        introObject->SetActive(true);
        introObject->transform()->SetLocalScale({1, 1, 1});
        introObject->transform()->SetLocalEulerAngles({0, 0, 0});
    }
    co_await engine::WaitForSeconds{introSeconds};
    float angle = 0;
    for (float t = 0; t < introSpinSeconds; t += engine::Time::deltaTime()) {
        if (introObject) {
            // The spin speeds up with t: the angles add up to about 270 * t * t degrees, so 2
            // seconds make three full turns while the scale falls to 0.
            angle += t * 1.5f * 360.0f * engine::Time::deltaTime();
            introObject->transform()->SetLocalEulerAngles({0, 0, angle});
            const float scale = std::max(0.0f, 1.0f - 0.5f * t);
            introObject->transform()->SetLocalScale({scale, scale, 0});
        }
        co_await engine::NextFrame{};
    }
    if (introObject) introObject->SetActive(false);
    SpawnBall();
}

void PongersGame::SpawnBall() {
    if (gameOver_ || ballCount >= maxBalls || !ballPrefab) return;
    Ball* ball = ballPrefab();
    if (!ball) return;
    ball->game = this;
    balls.emplace_back(ball);
    ++ballCount;
}

void PongersGame::ShowScores() {
    if (leftScoreText) leftScoreText->text = std::to_string(leftScore);
    if (rightScoreText) rightScoreText->text = std::to_string(rightScore);
}

void PongersGame::AddPoint(bool leftPlayerScores) {
    // With several balls in play another goal can come after the deciding one; it must not change
    // the result.
    if (gameOver_) return;
    int& score = leftPlayerScores ? leftScore : rightScore;
    score = std::clamp(score + 1, 0, pointsToWin);
    ShowScores();
    if (leftScore >= pointsToWin || rightScore >= pointsToWin) {
        if (resultText) resultText->text = leftScore >= pointsToWin ? "You're\nWinner !" : "You're\nLoser !";
        gameOver_ = true;
        StartRoutine(GameOverRoutine());
        return;
    }
    SpawnBall();
}

// The balls go at the end of the frame (the engine defers destruction), so the ball whose goal ended
// the game finishes its own collision step safely.
void PongersGame::ClearBalls() {
    for (const engine::Ref<Ball>& ball : balls) {
        if (ball) engine::Object::Destroy(ball->gameObject());
    }
    balls.clear();
    ballCount = 0;
}

engine::Routine PongersGame::GameOverRoutine() {
    ClearBalls();
    if (gameOverObject) gameOverObject->SetActive(true);
    // Drops an older request, so that only a press during the wait below counts.
    restartAsked_ = false;
    const float until = engine::Time::time() + gameOverSeconds;
    while (engine::Time::time() < until && !restartAsked_) co_await engine::NextFrame{};
    if (restartAsked_) {
        Restart();
        co_return;
    }
    leave();
}

void PongersGame::Restart() {
    // Ends a running intro or game-over wait first; otherwise it could still spawn a ball or leave
    // during the new match.
    StopAllRoutines();
    ClearBalls();
    leftScore = rightScore = 0;
    gameOver_ = false;
    restartAsked_ = false;
    pendingPhysics_ = 0;
    if (gameOverObject) gameOverObject->SetActive(false);
    ShowScores();
    StartRoutine(IntroRoutine());
}

void PongersGame::Update() { StepPhysics(engine::Time::deltaTime()); }

void PongersGame::StepPhysics(float deltaTime) {
    // At most a quarter of a second per frame, so a stall does not fire a burst of steps.
    pendingPhysics_ = std::min(pendingPhysics_ + deltaTime, 0.25f);
    // Time left over after the last full step waits for the next frame. A frame at 60 Hz is about
    // 4 steps; the cap above allows about 60.
    while (pendingPhysics_ >= PhysicsStep) {
        pendingPhysics_ -= PhysicsStep;
        // A touch may add balls or end the game (which empties the list): step a copy.
        const std::vector<engine::Ref<Ball>> moving = balls;
        for (const engine::Ref<Ball>& ball : moving) {
            if (!ball || ball->IsDestroyed()) continue;
            engine::Transform* transform = ball->transform();
            const glm::vec3 position = transform->localPosition();
            transform->SetLocalPosition(position + glm::vec3(ball->velocity * PhysicsStep, 0.0f));
            for (PongCollider* collider : colliders_) {
                // An earlier collider in this same step may have led to the ball's destruction.
                if (!ball || ball->IsDestroyed()) break;
                if (!collider->gameObject()->activeInHierarchy()) continue;
                const glm::vec2 centre = ball->Centre();
                const glm::vec3 boxPosition = collider->transform()->position();
                const glm::vec2 boxCentre{boxPosition.x, boxPosition.y};
                const glm::vec2 nearest = Nearest(centre, boxCentre, collider->halfSize);
                const glm::vec2 apart = centre - nearest;
                if (glm::dot(apart, apart) > ball->radius * ball->radius) continue;
                // Only a ball moving into the box touches it, so one bounce is never taken twice.
                const glm::vec2 towards = boxCentre - centre;
                // The axis with the wider gap tells which face was met. A ball left of a paddle
                // with velocity.x 5 has towards.x above 0, so approach is positive and the touch
                // is passed on; with velocity.x -5 it is skipped.
                const bool sideways = std::abs(apart.x) >= std::abs(apart.y);
                const float approach = sideways ? towards.x * ball->velocity.x : towards.y * ball->velocity.y;
                // Goals take a touch whatever the direction.
                if (collider->gameObject()->tag() != "Respawn" && approach <= 0) continue;
                ball->OnCollisionEnter2D(*collider->gameObject());
            }
        }
    }
}

}  // namespace zanvel
