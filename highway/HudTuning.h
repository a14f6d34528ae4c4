#pragma once
// The scene values of the gameplay HUD (score box, solo read-out, lyrics) that the game's code
// leaves to the scene, decided once. Everything here is in canvas units of the 1920 x 1080
// reference canvas, y up.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace zanvel::HudTuning {

// The score box's stored position (the "hud_position" setting, in HUD units) maps to the canvas as
// hudOrigin + position x hudUnit from the centre, so the default box sits right of a single
// highway, below the middle of the screen where the highway is still narrow, clear of the lower
// end of the star-power tube and with its combo holder beside it.
inline constexpr glm::vec2 hudOrigin{690.0f, -100.0f};
inline constexpr float hudUnit = 100.0f;

// With two highways side by side the box stands smaller at the top centre, above the inner meters
// of the two columns.
inline constexpr glm::vec2 twoPlayerBoxCentre{0.0f, 430.0f};
inline constexpr float twoPlayerBoxScale = 0.7f;
// Three or four players' views stand smaller on the bottom edge, so the box stands at the top
// centre, below the lyric lines and the song's name panel and above every highway's far end: a
// little smaller with three players, whose views reach higher up.
inline constexpr glm::vec2 threePlayerBoxCentre{0.0f, 140.0f};
inline constexpr float threePlayerBoxScale = 0.9f;
inline constexpr glm::vec2 fourPlayerBoxCentre{0.0f, 120.0f};

// Score box layout, from the box's centre.
inline constexpr glm::vec2 scorePanelSize{400.0f, 150.0f};
inline constexpr float scoreDigitsY = 28.0f;
inline constexpr glm::vec2 digitSize{34.0f, 48.0f};
inline constexpr float separatorWidth = 14.0f;
inline constexpr int scorePositions = 9;
inline constexpr int scoreMaximum = 999999999;
inline constexpr int comboPositions = 5;
inline constexpr int comboMaximum = 99999;
inline constexpr glm::vec2 comboHolderSize{230.0f, 64.0f};
inline constexpr glm::vec2 comboDigitSize{26.0f, 37.0f};
// The combo holder's local height (0.28 lowered, 0.36 raised) in canvas units above the panel.
inline constexpr float comboHolderUnit = 250.0f;
// The holder's centre at the lowered height: its lower edge stands just clear of the panel's top.
inline constexpr float comboHolderBase = 115.0f;
inline constexpr glm::vec2 starBarSize{300.0f, 14.0f};
inline constexpr float starBarY = -20.0f;
inline constexpr float starSize = 34.0f;
inline constexpr float starRowY = -48.0f;
inline constexpr float starPitch = 40.0f;
inline constexpr glm::vec2 bannerSize{420.0f, 80.0f};
inline constexpr float bannerY = 200.0f;
inline constexpr float bannerSlide = 40.0f;  // it slides down this far as it appears
inline constexpr float bannerSeconds = 0.35f;

// The solo read-out: centred over the player's highway, this far below the top of its viewport.
inline constexpr glm::vec2 soloPanelSize{460.0f, 96.0f};
inline constexpr float soloPanelTop = 250.0f;
inline constexpr float soloPanelMargin = 36.0f;  // each side of a text that widens the panel
inline constexpr float soloFontSize = 52.0f;  // at the text's rest scale
// "Solo Move": over a highway longer than the default, whose far part then shows more notes, the
// read-out stands beside that part, left of the highway, and smaller.
inline constexpr glm::vec2 soloMovePosition{-560.0f, -soloPanelTop};
inline constexpr float soloMoveScale = 0.75f;

// Lyrics: the lines' rest scales and sizes; the middle line is drawn at twice the size of the others.
inline constexpr float lyricFontSize = 28.0f;
inline constexpr glm::vec2 lyricLineSize{1800.0f, 46.0f};
inline constexpr float currentLineScale = 2.0f;
inline constexpr glm::vec2 lyricPanelSize{1920.0f, 72.0f};
inline constexpr glm::vec4 lyricPanelColor{0.03f, 0.035f, 0.05f, 0.72f};
// In a versus game whose accuracy read-out shows, the lyrics stand this much lower, below the
// read-out and the versus panels in the columns' top corners.
inline constexpr float versusLyricsDrop = 130.0f;

// Versus overlays, in each player's column: the progress bar this far above the bottom of the
// screen, below the frets; the read-out panel in the column's outer top corner (left for a column
// that starts at the screen's left edge, right otherwise), above the far end of the highway.
inline constexpr float versusBarBottom = 40.0f;
inline constexpr glm::vec2 versusBarSize{475.0f, 14.0f};
inline constexpr glm::vec2 versusPanelSize{250.0f, 170.0f};
inline constexpr float versusPanelMargin = 24.0f;  // from the column's edge
inline constexpr float versusRankFontSize = 64.0f;
inline constexpr float versusScoreFontSize = 34.0f;
inline constexpr float versusSmallFontSize = 26.0f;
// The tug-of-war dial at the top of the screen between the two columns.
inline constexpr glm::vec2 needleDialSize{220.0f, 120.0f};
inline constexpr float needleDialTop = 24.0f;
inline constexpr glm::vec2 needleSize{14.0f, 96.0f};
inline constexpr float needleMaximumAngle = 70.0f;

// The song progress bar across the top of each column, and the countdown below the middle of it.
inline constexpr glm::vec2 progressBarSize{420.0f, 10.0f};
inline constexpr float progressBarTop = 18.0f;
inline constexpr glm::vec2 countdownSize{300.0f, 110.0f};
inline constexpr float countdownTop = 330.0f;  // from the top of a full-height view
inline constexpr float canvasHeight = 1080.0f;
inline constexpr float countdownFontSize = 72.0f;
// The player's name and accuracy read-out under the progress bar.
inline constexpr float playerNameTop = 64.0f;
inline constexpr float playerNameFontSize = 38.0f;
inline constexpr glm::vec2 playerNameSize{600.0f, 52.0f};
inline constexpr float accuracyTop = 120.0f;
inline constexpr float accuracyFontSize = 28.0f;
inline constexpr glm::vec2 accuracySize{600.0f, 76.0f};
inline constexpr glm::vec2 songDetailsSize{620.0f, 120.0f};
// The frame-rate read-out in the top right corner.
inline constexpr glm::vec2 fpsMargin{24.0f, 16.0f};
inline constexpr glm::vec2 fpsSize{240.0f, 44.0f};
inline constexpr float fpsFontSize = 32.0f;
inline constexpr float songDetailsTop = 120.0f;

}  // namespace zanvel::HudTuning
