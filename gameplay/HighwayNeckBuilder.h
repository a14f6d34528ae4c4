#pragma once
// Sets up what stands at and beside a player's highway: the neck of its instrument (buttons or
// pads, flames, sparks, lightning, flashes, particles and the open or kick flame) at the strike line, and the combo
// ring, star-power bar and health meter beside it. Places, sizes and speeds are the neck values of
// HighwayTuning; every sprite comes from the highway atlas.
#include <functional>

namespace engine {
class GameObject;
}

namespace zanvel {

class ComboColor;
class DrumsNeckController;
class GHLNeckController;
class HealthContainer;
class NeckController;
class NoteColorPalette;
class SPBar;

namespace HighwayNeckBuilder {

NeckController* BuildFiveFretNeck(engine::GameObject* highway, NoteColorPalette* palette, std::function<bool()> starPowerLook);
// The drum neck: four pads, their flames and particles, the kick flame.
DrumsNeckController* BuildDrumNeck(engine::GameObject* highway, NoteColorPalette* palette, std::function<bool()> starPowerLook);
// The six-fret neck: three column buttons, their flames and the open flame's halves.
GHLNeckController* BuildSixFretNeck(engine::GameObject* highway, NoteColorPalette* palette);
ComboColor* BuildComboMeter(engine::GameObject* highway, NoteColorPalette* palette);
SPBar* BuildStarPowerMeter(engine::GameObject* highway, NoteColorPalette* palette);
HealthContainer* BuildHealthMeter(engine::GameObject* highway);
// The full-combo badge above the combo ring: shown while the player's full combo stands, greyed
// (through its DesaturateSprite) while the score will not be saved.
engine::GameObject* BuildFullComboIndicator(engine::GameObject* highway);

}  // namespace HighwayNeckBuilder
}  // namespace zanvel
