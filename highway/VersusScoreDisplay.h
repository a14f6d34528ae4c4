#pragma once
// The versus overlays of the gameplay scene: in versus mode the shared score box stands down and
// every player's column gets its own read-out (rank, score, combo, multiplier) and a song progress
// bar with an end marker. The read-out sits at the column's outer edge: a column that starts at the
// screen's left edge uses the "Normal" label set, any other the mirrored "Inverted" one. Built on
// the HUD canvas; the overlays are made once the scene driver has its players.
#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "gameplay/PlayerSlot.h"

namespace engine {
class Transform;
namespace ui {
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace zanvel {

class BasePlayer;
class GameManager;

class VersusScoreDisplay final : public engine::Component {
public:
    struct Seat {
        engine::GameObject* overlay = nullptr;  // "PlayerOverlays/Versus" of the seat's column
        engine::ui::Text* score = nullptr;
        engine::ui::Text* combo = nullptr;
        engine::ui::Text* rank = nullptr;
        engine::ui::Text* multiplier = nullptr;
        engine::ui::Image* progress = nullptr;
        engine::ui::RectTransform* progressEnd = nullptr;
        bool inverted = false;
    };

    static VersusScoreDisplay* Build(engine::Transform* canvas);

    std::array<BasePlayer*, PlayerSlot::SeatCount> players{};
    std::array<Seat, PlayerSlot::SeatCount> seats{};
    // The present players, highest total first after each step.
    std::vector<BasePlayer*> ranking;
    bool ready() const { return ready_; }

    // A remote player left during the song: the seat leaves the ranking and its overlay goes.
    void ClearPlayerSlot(int seat);
    // One step of the read-outs.
    void Step();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Routine SetupRoutine();
    void BuildSeat(int seat, const BasePlayer& player, int visiblePlayers);

    GameManager* gameManager_ = nullptr;
    bool ready_ = false;
};

// The tug-of-war needle of a two-player versus game: it leans towards the player in the lead, all
// the way at a lead of 20000 or more.
class VersusHUD final : public engine::Component {
public:
    static VersusHUD* Build(engine::Transform* canvas);

    std::array<BasePlayer*, 2> players{};
    engine::Transform* needle = nullptr;
    float maximumAngle = 70.0f;
    float angle = 0.0f;
    bool ready() const { return ready_; }
    void Step();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Routine SetupRoutine();
    GameManager* gameManager_ = nullptr;
    bool ready_ = false;
};

}  // namespace zanvel
