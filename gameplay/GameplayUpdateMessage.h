#pragma once
// What one player's state carries in an online game: sent for a local player, applied to a remote
// player's mirror. The online client puts it on the wire with the player's seat.
namespace zanvel {

struct GameplayUpdateMessage {
    int score = 0;
    float starPowerMeter = 0.0f;
    int combo = 0;
    float whammy = 0.0f;  // guitars; -1 to 1
};

}  // namespace zanvel
