#pragma once
// The shared score box of the gameplay scene in every mode but versus: the band's total score and
// combo in digit sprites, a combo holder that slides between two heights, the star meter, and the
// "New Personal Best!" banner once the running total passes the song's stored best. It waits for
// the driver's players, then sums the joined players' score, solo bonus and combo every frame.
#include "engine/Component.h"
#include <glm/vec3.hpp>

#include "engine/Routine.h"

namespace engine {
class Transform;
}

namespace zanvel {

class GameManager;
class HighScoreDisplay;
class SpriteFont;
class StarProgress;

class ScoreManager final : public engine::Component {
public:
    static constexpr float slideSpeed = 0.3f;
    static constexpr float raisedHeight = 0.36f;
    static constexpr float loweredHeight = 0.28f;
    static constexpr int raiseBelowCombo = 30;  // a combo sum of 29 or less raises the holder
    static constexpr float bestHoldSeconds = 3.5f;

    // Builds the box under a canvas at the stored HUD position (in HUD units).
    static ScoreManager* Build(engine::Transform* canvas, glm::vec3 hudPosition);

    engine::Transform* comboHolder = nullptr;
    HighScoreDisplay* highScoreDisplay = nullptr;
    SpriteFont* comboDigits = nullptr;
    SpriteFont* scoreDigits = nullptr;
    StarProgress* starMeter = nullptr;

    bool botPlaying = false;
    int scoreSum = 0;
    int soloBonusSum = 0;
    int comboSum = 0;
    int storedBest = 0;
    int displayedTotal = 0;
    int lastCombo = 0;
    int slideState = -1;
    float holderHeight = loweredHeight;  // the holder's local y, in HUD units
    bool bestShown = false;
    bool ready() const { return gameManager_ != nullptr && players_; }

    // A remote player left during the song: their share of the base score leaves the star meter.
    void RemovePlayerFromStars(int playerIndex);

protected:
    void Start() override;
    void Update() override;

private:
    engine::Routine SetupRoutine();
    engine::Routine BestRoutine();
    void Slide(float deltaTime);

    GameManager* gameManager_ = nullptr;
    bool players_ = false;
    bool practice_ = false;
};

}  // namespace zanvel
