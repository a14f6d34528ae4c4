#pragma once
// The scene values of a player's highway that the game's code leaves to the scene: where the lanes
// sit, how far ahead notes show and where they fade, how the camera looks at the highway, and the
// timing and colours of the star-power lighting. They are decided here, once, so that every part of
// the highway (notes, tails, beat lines, surface, fades) agrees on them.
//
// Highway space: x across the lanes, y up, z along the highway away from the player. A highway is
// never rotated; split-screen highways sit side by side along x, so a highway's z is the world z
// that the fade shader reads. The strike line is at depth 0, so a fade limit (a distance from the
// strike line) and a depth are the same number.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace zanvel::HighwayTuning {

// Lanes: lane 0 sits at firstNoteXPos and the last lane at -firstNoteXPos (laneCount at least 2).
struct LaneLayout {
    float laneCount;
    float firstNoteXPos;
};
// The drum and six-fret lanes sit in the middles of their surfaces' lanes, which share the
// surface's 2.6 units equally.
inline constexpr LaneLayout FiveFretLanes{5, -1.0f};    // x = -1, -0.5, 0, 0.5, 1
inline constexpr LaneLayout SixFretLanes{3, -2.6f / 3};  // three columns of two rows
inline constexpr LaneLayout DrumLanes{4, -0.975f};      // four pads; the kick spans them at x = 0

// Depth at which a note is due.
inline constexpr float strikeLinePosition = 0.0f;
// Scale of a pooled note object before the gem size setting is applied.
inline constexpr float noteScaleX = 1.0f, noteScaleY = 1.0f;
// Gems face the camera: the note template turns its sprites back from upright by the camera's
// pitch, so the art (drawn as seen from the camera) keeps its shape.
inline constexpr float noteTemplatePitch = 32.0f;  // degrees about x

// Fade limits, as distances from the strike line in highway units (seconds ahead times the note
// speed). far is scaled by the profile's highway length (100 keeps it). Behind the strike line
// notes and tails vanish at near; towards the far end everything fades out over fadeDistance.
inline constexpr float nearLimit = -0.7f;
inline constexpr float farLimit = 8.0f;
inline constexpr float fadeDistance = 3.0f;
inline constexpr float fadeCloseDistance = 0.0f;

// The highway camera of one player: above and behind the strike line, looking down the highway.
inline constexpr glm::vec3 cameraPosition{0.0f, 2.15f, -2.1f};
inline constexpr float cameraPitch = noteTemplatePitch;  // degrees, looking down
inline constexpr float cameraFieldOfView = 56.0f;         // vertical, degrees

// The highway surface picture is 0.96 units wide; this stretches it over the lanes and a margin.
inline constexpr float surfaceScaleX = 2.6f / 0.96f;

// Sorting layers, drawn in this order.
inline constexpr const char* SortingLayerDefault = "Default";
inline constexpr const char* SortingLayerNotes = "Notes";
inline constexpr const char* SortingLayerKickOpen = "Kick / Open Notes";

// Frames of every animated note sprite list, and of the note animation cycle.
inline constexpr int noteFrameCount = 16;

// Star-power lighting: the pulse overlay's alpha runs between these at one pulse per second at
// speed 1; when star power ends it fades out at fadeOutRate alpha per second.
inline constexpr float spAlphaMin = 0.35f, spAlphaMax = 1.0f;
inline constexpr float spPulseSpeed = 1.0f;
inline constexpr float spFadeOutRate = 3.0f;
// The activation flash: bright at once, gone after flashSeconds; the glow rises over
// glowRiseSeconds and decays over glowDecaySeconds.
inline constexpr float spFlashSeconds = 0.35f;
inline constexpr float spGlowRiseSeconds = 0.12f;
inline constexpr float spGlowDecaySeconds = 0.8f;

// The neck: fret buttons at the strike line, and the drawing order of the effects that rise
// from them (over the popped buttons, which draw from 20000).
inline constexpr float fretScale = 0.92f;
inline constexpr float padScale = 0.95f;  // drum pads
inline constexpr float fretHeadRest = 0.0f;  // the head's height in its button at rest
inline constexpr int neckEffectOrder = 20100;
// Seconds per sprite of the neck's effects (16 sprites each).
inline constexpr float hitFlameFrameTime = 0.016f;
inline constexpr float sustainFrameTime = 0.03f;
inline constexpr float sparkFrameTime = 0.025f;
inline constexpr float lightningFrameTime = 0.02f;
inline constexpr float spFlashFrameTime = 0.02f;

// The meters beside the highway, in the highway's space, facing the camera as the notes do: the
// combo ring left of the strike line, the health meter left of it further up, the star-power
// bar on the right.
inline constexpr int meterOrder = 21000;
inline constexpr glm::vec3 comboMeterPosition{-1.72f, 0.0f, 0.15f};
inline constexpr float comboMeterScale = 0.62f;
inline constexpr glm::vec3 healthMeterPosition{-1.78f, 0.0f, 1.45f};
inline constexpr float healthMeterScale = 0.9f;
// The needle runs along the meter's scale: from this height in the meter over this share of its
// sprite's height; the zone lamp sits above it.
inline constexpr float healthScaleBottom = 12.0f / 256.0f;
inline constexpr float healthScaleSpan = 336.0f / 360.0f;
inline constexpr float healthNeedleX = 0.0f;
inline constexpr glm::vec3 healthLampPosition{0.0f, -0.12f, -0.001f};
inline constexpr glm::vec4 healthLowColor{1.0f, 0.32f, 0.28f, 1.0f};
inline constexpr glm::vec4 healthMidColor{1.0f, 0.84f, 0.3f, 1.0f};
inline constexpr glm::vec4 healthHighColor{0.4f, 0.95f, 0.45f, 1.0f};
// The full-combo badge stands between the combo ring and the health meter.
inline constexpr glm::vec3 fullComboPosition{-1.74f, 0.0f, 0.85f};
inline constexpr float fullComboScale = 0.55f;
inline constexpr glm::vec3 starPowerMeterPosition{1.74f, 0.0f, 0.55f};
inline constexpr float starPowerMeterScale = 0.95f;
inline constexpr float starPowerFillLift = 0.03f;   // the fill's bottom above the frame's
inline constexpr float starPowerArrowX = -0.14f;    // the arrows point at the tube from its left
// Three or four players each get a column narrower than a full-size highway with its meters, so
// their views are drawn smaller, standing on the window's bottom edge and centred in their columns.
inline constexpr float SplitViewScale(int visiblePlayers) {
    return visiblePlayers >= 4 ? 0.5f : visiblePlayers == 3 ? 0.66f : 1.0f;
}

// In a split-screen column the highway fills the view's width at the strike line, so the combo
// ring moves up beside the far part of the highway, smaller, and the star-power bar stands level
// with the health meter on the other side, smaller. Both meters stand in from the sides of the
// view, so that the health meter's needle and the bar keep clear of the view's edges (and, in
// versus, the bar of the versus panel in the view's top corner).
inline constexpr glm::vec3 splitComboMeterPosition{-1.45f, 0.0f, 2.6f};
inline constexpr float splitComboMeterScale = 0.5f;
inline constexpr glm::vec3 splitHealthMeterPosition{-1.62f, 0.0f, 1.45f};
inline constexpr glm::vec3 splitStarPowerMeterPosition{1.62f, 0.0f, 1.45f};
inline constexpr float splitStarPowerMeterScale = 0.8f;
inline constexpr glm::vec3 splitFullComboPosition{-1.45f, 0.0f, 3.8f};

// The side rails lie just outside the surface's edges along its whole length (the surface picture
// is six units long from the near limit); they draw over the surface, under the beat lines.
inline constexpr float railX = 1.33f;
inline constexpr float railHeight = 0.001f;
inline constexpr float railScaleX = 1.5f;
inline constexpr float railScaleY = 6.0f / 0.32f;
inline constexpr int railOrder = -14000;
// A thin light line lies along each edge of the surface, over the rails, as long as they are; it
// draws without the highway's fade, so its mesh fades out its own far end (its last rows of
// vertices, the far ones).
inline constexpr float railEdgeX = 1.3f;
inline constexpr float railEdgeHeight = 0.0012f;
inline constexpr float railEdgeWidth = 0.035f;
inline constexpr float railEdgeLength = 6.0f;
inline constexpr int railEdgeRows = 25;
inline constexpr glm::vec4 railEdgeColor{0.85f, 0.9f, 1.0f, 0.7f};
inline constexpr int railEdgeOrder = -13900;
// The star-power pulse overlay covers the surface and the rails (its bright edges lie over them);
// the activation flash and glow lie at the strike line.
inline constexpr float spLightHeight = 0.0015f;
inline constexpr float spPulseScaleX = 2.72f;
inline constexpr float spPulseScaleY = 3.0f;
inline constexpr int spPulseOrder = -13000;
inline constexpr int spStrikeLightOrder = -8990;  // over the strike line

// The visible hit window: a band across the lanes, over the surface and under the beat lines.
inline constexpr float hitWindowScaleX = 2.6f;
inline constexpr int hitWindowOrder = -12000;

// Side-rail tints of the modes that colour them.
inline constexpr glm::vec4 drunkModeRailColor{0.62f, 0.32f, 1.0f, 1.0f};
inline constexpr glm::vec4 precisionModeRailColor{1.0f, 0.58f, 0.12f, 1.0f};

}  // namespace zanvel::HighwayTuning
