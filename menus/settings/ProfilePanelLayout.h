#pragma once
// The four seats' profile panels along the bottom edge of the menu canvas, one beside the other; each
// shows its title alone until its player needs the list, then grows upwards.
namespace engine {
class Transform;
}

namespace zanvel {

class ProfileStore;

void BuildProfilePanels(engine::Transform* canvas, ProfileStore* store);

}  // namespace zanvel
