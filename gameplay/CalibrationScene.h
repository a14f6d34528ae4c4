#pragma once
// The "CalTest" scene: the calibration highway in the middle, the spread of the player's hits beside
// it, and the big text that counts in and shows each run's result.
namespace zanvel {

class CalibrationScene {
public:
    static void Register();
    static void Build();
    // Leaves the menus for the calibration: the menu music stops at once and the scene loads directly.
    static void Open();
};

}  // namespace zanvel
