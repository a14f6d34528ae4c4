#pragma once
// The game's input action ids. Gameplay and the menus read actions by these numbers; the controller
// maps bind them to keys, buttons, hats and axes. Several ids carry two meanings, one in play and one in
// the menus, so each meaning has its own name.

namespace engine::InputAction {

// Frets green to orange; the four drum pads and the kick; 0 and 1 also confirm and cancel.
inline constexpr int Green = 0;
inline constexpr int Red = 1;
inline constexpr int Yellow = 2;
inline constexpr int Blue = 3;
inline constexpr int Orange = 4;
inline constexpr int Confirm = Green;
inline constexpr int Cancel = Red;
inline constexpr int Kick = Orange;

// Strum bar; in the menus the same actions move up and down.
inline constexpr int StrumDown = 5;
inline constexpr int StrumUp = 14;
inline constexpr int MenuUp = 5;
inline constexpr int MenuDown = 14;

inline constexpr int StarPower = 6;  // also "select" on the results screen and in song select
inline constexpr int Tilt = 7;       // axis: 1.0 at full tilt
inline constexpr int Open = 8;       // open note, only while no fret is held
inline constexpr int Start = 16;     // pause in play, start in the menus
inline constexpr int Whammy = 17;    // axis, -1 to 1
inline constexpr int SixthFret = 24; // six-fret guitars; second kick on drums
inline constexpr int SecondKick = 24;
inline constexpr int FullWhammy = 30;
inline constexpr int Right = 31;  // practice speed +5 %, menu right (repeating)
inline constexpr int Left = 32;   // practice speed -5 %, menu left (repeating)

// Cymbals of pro drum kits.
inline constexpr int YellowCymbal = 37;
inline constexpr int BlueCymbal = 38;
inline constexpr int GreenCymbal = 39;

// Kits that report a cymbal as a pad plus flags.
inline constexpr int PadFlag = 40;
inline constexpr int CymbalFlag = 41;
inline constexpr int YellowCymbalFlag = 42;
inline constexpr int BlueCymbalFlag = 43;

// Ids run from 0 to Count - 1.
inline constexpr int Count = 64;

}  // namespace engine::InputAction
