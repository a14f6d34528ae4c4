#pragma once
// One seat's player selection panel as the screens lay it out: the player selection screen holds four
// side by side, and the results screen holds one over each seat's results for the player change
// before the next set-list song.
#include <glm/vec2.hpp>

namespace engine {
class Transform;
}

namespace zanvel {

class PlayerSelectionMenu;

// Built hidden under `parent`, centred at `centre` from the parent's centre.
PlayerSelectionMenu* BuildPlayerSelectionPanel(engine::Transform* parent, int seat, glm::vec2 centre);

}  // namespace zanvel
