#pragma once
// The profile panel of one seat. Shows the seat's profile: cleared, the player's name (a bot's in cyan),
// or the translated "PRESS START" while nobody sits there.
#include <memory>
#include <string>

#include "engine/Component.h"

namespace zanvel {

class PlayerSlot;

class PlayerProfileMenu : public engine::Component {
public:
    std::shared_ptr<PlayerSlot> slot;

    void RefreshProfile(bool clear);
    // What the panel shows after the last refresh.
    const std::string& shownText() const { return shownText_; }

private:
    std::string shownText_;
};

}  // namespace zanvel
