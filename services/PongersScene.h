#pragma once
// The scene "Pongers": the court (walls, centre line and goals), the two paddles, the score board, the
// intro and game-over panels and the game itself, drawn from the "Pong" atlas.
namespace zanvel {

class PongersScene {
public:
    static void Build();
    static void Register();
};

}  // namespace zanvel
