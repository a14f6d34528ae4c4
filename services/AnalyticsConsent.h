#pragma once
// The game's front to analytics: custom records handed to the game-services layer, which honours
// the player's opt-out.
#include <functional>
#include <string>

#include "services/GameServices.h"  // the platform layer's game-services client

namespace zanvel {

class AnalyticsConsent {
public:
    using EventData = engine::EventParameters;

    static void SendEvent(const std::string& eventName, const EventData& data);
    // Sees every record before it is handed on (tests, debugging); empty to stop.
    static inline std::function<void(const std::string&, const EventData&)> observer;
};

}  // namespace zanvel
