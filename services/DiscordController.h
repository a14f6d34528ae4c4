#pragma once
// The rich-presence component. The game state adds it to its own object and publishes it here; the
// presence client itself is not connected on this platform yet, so the component only holds its place.
#include "engine/Component.h"

namespace zanvel {

class DiscordController : public engine::Component {
public:
    static inline DiscordController* instance = nullptr;

protected:
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
};

}  // namespace zanvel
