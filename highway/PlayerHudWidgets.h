#pragma once
// Puts each player's own HUD widgets (the break countdown, the name and accuracy read-outs, and outside
// versus the song progress bar)
// into the player's column of the HUD canvas once the scene driver has its players.
#include "engine/Component.h"
#include "engine/Routine.h"

namespace zanvel {

class PlayerHudWidgets final : public engine::Component {
public:
    bool built() const { return built_; }

protected:
    void Start() override;

private:
    engine::Routine BuildRoutine();
    bool built_ = false;
};

}  // namespace zanvel
