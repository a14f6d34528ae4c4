#pragma once
// The game's analytics events: one custom event with its named parameters, through the game-services
// layer (which honours the player's opt-out and sends nothing without a configured address).
#include <functional>
#include <string>

#include "services/GameServices.h"

namespace zanvel {

class AnalyticsConsent {
public:
    using EventData = engine::EventParameters;

    static void SendEvent(const std::string& eventName, const EventData& data);
    // Sees every record before it is handed on (tests, debugging); empty to stop.
    static inline std::function<void(const std::string&, const EventData&)> observer;
};

}  // namespace zanvel
