#pragma once
// The analytics front of the game: finds out whether the player's region asks for explicit consent,
// gives or withdraws it, opts out on request (remembered under "analytics-opt-out") and sends the game's
// custom events through the game-services layer, which holds every event until it may leave and sends
// nothing without a configured address.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "services/GameServices.h"

namespace zanvel {

class AnalyticsConsent {
public:
    using EventData = engine::EventParameters;

    static constexpr const char* OptOutKey = "analytics-opt-out";
    static constexpr const char* ConsentNeedingDialog = "pipl";

    static inline bool consentRequired = false;
    static inline bool optedOut = false;
    static inline std::string consentIdentifier;
    static inline std::vector<std::string> requiredConsents;

    // Asks the services which consents the region requires; a failed check leaves the flags false.
    static engine::Routine InitializeAsync();
    // The region asks for consent and the player has neither given it nor opted out.
    static bool MustAsk();
    // Gives the required consent; nothing when none is required.
    static void GrantConsent();
    // Stops analytics for good; a second request only notes that the player had opted out already.
    static void OptOut();
    // The privacy policy's address: the run's ZANVEL_PRIVACY_URL, else the game/privacy_url setting.
    static std::string GetPrivacyUrl();
    static void SendEvent(const std::string& eventName, const EventData& data);
    // Forgets the run's flags (between tests).
    static void Reset();

    // Sees every record before it is handed on (tests, debugging); empty to stop.
    static inline std::function<void(const std::string&, const EventData&)> observer;
};

}  // namespace zanvel
