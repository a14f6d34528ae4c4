#pragma once
// Registers the scenes of a played song: "Gameplay" (the driver on "Game Manager", with the audio
// manager when none exists yet, and the players' highways on "Highways") and "EndOfSong" (empty
// until the results screen arrives).
namespace zanvel {

class GameplayScenes {
public:
    static void Register();
    // What the "Gameplay" scene holds; also called by tests that build the scene in place.
    static void BuildGameplayScene();
};

}  // namespace zanvel
