#pragma once
// The game's analytics events: one custom event with its named parameters, through the game-services
// layer (which honours the player's opt-out and sends nothing without a configured address).
#include <string>

#include "services/GameServices.h"

namespace zanvel {

class AnalyticsConsent {
public:
    static void SendEvent(const std::string& eventName, const engine::EventParameters& parameters);
};

}  // namespace zanvel
