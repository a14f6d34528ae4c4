#pragma once
// Sets up what lies flat on a player's highway besides its notes: the surface-level sprites, the
// side rails along both edges (which the Precision and Drunk modes tint) with the light lines on
// their inner edges, and the star-power lighting (the pulse overlay over surface and rails, the
// activation flash and glow at the strike line). Every sprite comes from the highway atlas; places and orders are HighwayTuning's.
#include <glm/vec3.hpp>

namespace engine {
class GameObject;
class Sprite;
}

namespace zanvel {

class NoteColorPalette;
class SpNeckRenderer;
class TrackSidebarColoring;

namespace HighwayLightsBuilder {

// A sprite lying on the highway's plane, its top towards the far end.
engine::GameObject* FlatSprite(engine::GameObject* parent, const char* name, const engine::Sprite& sprite, glm::vec3 position,
                               glm::vec3 scale, int order);
// The rail on the left (side -1) or right (side 1) edge of the surface.
TrackSidebarColoring* BuildSideRail(engine::GameObject* highway, int side);
// The light line along the left (side -1) or right (side 1) edge of the surface, its far end faded
// by its vertex colours.
engine::GameObject* BuildRailEdge(engine::GameObject* highway, int side);
// The lighting, switched off until star power is deployed.
SpNeckRenderer* BuildStarPowerLights(engine::GameObject* highway, NoteColorPalette* palette);

}  // namespace HighwayLightsBuilder
}  // namespace zanvel
