#pragma once
// Links the online lobby to the run's online game client: the lobby's choices host, join, send and
// leave through the manager and the client, and the client's lobby screen reaches the lobby menu
// (song select, host options, mode and latency refresh) and the profile panels of the seats.
// The hooks are taken back when the lobby goes with its scene.
#include <string>

#include "engine/Component.h"

namespace engine {
class GameObject;
}

namespace zanvel {

class OnlineMenu;

class OnlineLobbyClient : public engine::Component {
public:
    // The lobby's links to the manager and the client, and the client's hooks to this lobby. The
    // hooks' holder goes on `owner`, an active object of the lobby's scene, so that it is told when
    // the scene goes even if the lobby was never opened.
    static void Link(OnlineMenu& menu, engine::GameObject& owner);

    OnlineMenu* menu = nullptr;

    // The profile panels follow the seats (the local player moved, remote players joined or left),
    // and the players' line shows who sits where with the latencies.
    void FollowSeats();
    void Refresh();
    // The joined seats' names, each with its latency when it is another peer's.
    std::string PlayersLine() const;

protected:
    void OnDestroy() override;

};

}  // namespace zanvel
