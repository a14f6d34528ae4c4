#pragma once
// The names of the sprites the highway draws, in the built-in atlases that the art generator makes
// ("highway" for everything on and around the highway, "highways" and its kin for the built-in
// surfaces). An
// animated list "<list>" is the sprites "<list>_00", "<list>_01", ... of its frame count.
#include <array>
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace zanvel::HighwaySprites {

inline constexpr const char* Atlas = "highway";
inline constexpr const char* SurfaceAtlas = "highways";
// The built-in surfaces with the lanes of the drum and six-fret highways (sprite DefaultSurface).
inline constexpr const char* DrumSurfaceAtlas = "highwaysDrums";
inline constexpr const char* SixFretSurfaceAtlas = "highwaysSixFret";
inline constexpr const char* DefaultSurface = "Default";
// The built-in highway a profile starts with: each instrument's own surface.
inline constexpr const char* DefaultHighwayName = "default";

struct FrameList {
    const char* name;
    int frames;
};

inline std::string FrameName(std::string_view list, int frame) { return fmt::format("{}_{:02}", list, frame); }

// Five-fret notes and their tails ("Sustains": normal, tap, missed, held, open, held open).
inline constexpr std::array FiveFretNotes{"strumHead", "altTapHead", "hopoHead", "body", "tapBody", "spStrumHead",
                                          "spAltTapHead", "spHopoHead", "openBody", "openHead", "openHopoMark"};
inline constexpr std::array FiveFretNoteFrames{FrameList{"animFrames", 16}, FrameList{"openAnimFrames", 16},
                                               FrameList{"spBodyFrames", 16}, FrameList{"spOpenAnimFrames", 16},
                                               FrameList{"spTapBodyFrames", 16}, FrameList{"spAnimFrames", 16}};
inline constexpr std::array Sustains{"sustainNormal", "sustainTap", "sustainMissed", "sustainHeld", "sustainOpen", "sustainHeldOpen"};

// Drum notes.
inline constexpr std::array DrumNotes{"tomHead",     "tomBody",        "tomGhostHead",   "tomGhostBody",  "spTomHead",
                                      "spTomGhostHead", "squareHead",  "squareBody",     "squareGhostHead", "squareGhostBody",
                                      "cymHead",     "cymBody",        "cymGhostHead",   "cymGhostBody",  "kickHead",
                                      "kickBody"};
inline constexpr std::array DrumNoteFrames{
    FrameList{"tomAnimFrames", 16},      FrameList{"tomAccentFrames", 16},      FrameList{"spTomBodyFrames", 16},
    FrameList{"spTomOverlayFrames", 16}, FrameList{"squareAccentHeadFrames", 16}, FrameList{"squareAnimFrames", 16},
    FrameList{"cymAnimFrames", 16},      FrameList{"cymAccentFrames", 16},      FrameList{"spCymOverlayFrames", 16},
    FrameList{"kickAnimFrames", 16},     FrameList{"spKickOverlayFrames", 16}};

// Six-fret notes.
inline constexpr std::array SixFretNotes{
    "ghlSpBolt",          "ghlWhiteBody",         "ghlBlackBody",          "ghlBothBody",       "ghlBlackOverlay",
    "ghlWhiteOverlay",    "ghlBothOverlayLefty",  "ghlBothOverlay",        "ghlWhiteTapOverlay", "ghlBlackTapOverlay",
    "ghlBothTapMark",     "ghlBothTapOverlayLefty", "ghlBothTapOverlay",   "ghlBlackHopoMark",  "ghlWhiteHopoMark",
    "ghlBothHopoMark",    "ghlBlackSpRim",        "ghlWhiteSpRim",         "ghlBothSpRim",      "ghlOpenBolt",
    "ghlOpenBody",        "ghlOpenHopoMark",      "ghlOpenTapMark",        "ghlOpenSpBody"};

// Neck: the layers of a fret button ("fret...") and of a drum pad ("pad..."), the six-fret buttons.
inline constexpr std::array ButtonLayers{"Base", "BaseRim", "Cover", "Head", "HeadCover", "HeadLight", "CoverTop", "HeadMask"};
inline constexpr std::array ButtonSets{"fret", "pad"};
inline constexpr std::array SixFretButtons{"ghlButtonPressA",   "ghlButtonPressB",      "ghlButtonBothPressed",
                                           "ghlButtonOverlayA", "ghlButtonOverlayB",    "ghlButtonBothOverlay",
                                           "ghlButtonBothOverlayLefty"};

// Hit effects, lines on the surface and the star-power lighting.
inline constexpr std::array EffectFrames{FrameList{"hitFlame", 16},     FrameList{"sustainEffect", 16},
                                         FrameList{"ghostFlame", 16},   FrameList{"accentFlame", 16},
                                         FrameList{"openHitFlame", 16}, FrameList{"holdSpark", 16},
                                         FrameList{"lightning", 16},    FrameList{"spFlash", 16}};
inline constexpr std::array Effects{"openHitOval", "particleDot", "particleSpark", "beatLine", "laneStripe", "sideRail",
                                    "spPulseOverlay", "spGlow", "spDim", "strikeLine"};

// Meters, read-outs and panels.
inline constexpr std::array MeterFrames{FrameList{"comboRing", 11}};
inline constexpr std::array Meters{"digit0",          "digit1",          "digit2",          "digit3",
                                   "digit4",          "digit5",          "digit6",          "digit7",
                                   "digit8",          "digit9",          "digitSeparator",  "multiplier2",
                                   "multiplier3",     "multiplier4",     "multiplier6",     "multiplier8",
                                   "multiplierGlow2", "multiplierGlow3", "multiplierGlow4", "multiplierGlow6",
                                   "multiplierGlow8", "spBarFill",       "spBarFrame",      "spElectricity",
                                   "spArrow",         "healthMeter",     "healthNeedle",    "healthZoneLow",
                                   "healthZoneMid",   "healthZoneHigh",  "star",            "starEmpty",
                                   "starParticle",    "starBar",         "starMarker",      "progressBar",
                                   "progressMarker",  "countdownFill",   "versusFill",      "versusEndMarker",
                                   "versusNeedle",    "scorePanel",      "comboHolder",     "soloPanel",
                                   "lyricsPanel",     "songDetailsPanel", "newBestBanner",  "hitWindow",
                                   "fullComboBadge"};

}  // namespace zanvel::HighwaySprites
