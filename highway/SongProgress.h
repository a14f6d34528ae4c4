#pragma once
// The song progress bar at the top of a player's column: a fill and a marker at its end, following
// the song time over the song's length (in practice, over the chosen range).
#include "engine/Component.h"

namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui

namespace zanvel {

class GameManager;

class SongProgress final : public engine::Component {
public:
    // Builds it in a column of the HUD canvas (fractions of the screen's width).
    static SongProgress* Build(engine::Transform* canvas, float columnLeft, float columnRight);

    // The fraction of the song played; outside practice the song time over the song length, in
    // practice the time past the range's start over the rest of the song; 0 for nothing to play.
    static float Fraction(double songTime, double songEnd, bool practice, double practiceStart);

    engine::ui::Image* bar = nullptr;
    engine::ui::RectTransform* marker = nullptr;
    float barWidth = 0.0f;
    float fraction = 0.0f;
    void Step();

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    void Show(float value);
    GameManager* gameManager_ = nullptr;
};

}  // namespace zanvel
