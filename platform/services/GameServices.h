#pragma once
// The game-services layer: an anonymous player identity kept in the persistent folder ("services.json"),
// consent and opt-out, remote configuration, and analytics events. Events are posted one after another, as
// JSON, by the "Analytics" thread to the address in ZANVEL_SERVICES_URL; without an address nothing leaves
// the machine and each event is only written to the engine log. No region asks for consent here and the
// remote configuration is empty. Safe to call from any thread.
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/AsyncOp.h"
#include "engine/Event.h"

namespace engine {

using EventValue = std::variant<bool, int, long long, double, std::string>;
using EventParameters = std::map<std::string, EventValue>;

class GameServices {
public:
    // Starts the services for an environment ("production"); done at once. Reads the kept identity.
    static std::shared_ptr<AsyncOp> InitializeAsync(std::string environment);
    static bool IsInitialized();
    // Initialised and signed in.
    static bool IsReady();
    static std::string environment();

    // Signs in with the kept anonymous id, making one on the first run; done at once.
    static std::shared_ptr<AsyncOp> SignInAnonymouslyAsync();
    static bool IsSignedIn();
    static std::string PlayerId();
    static void SignOut();
    static Event<> signedIn;
    static Event<const std::string&> signInFailed;
    static Event<> signedOut;
    static Event<> expired;

    // The consents the player's region requires before analytics: none here.
    static std::vector<std::string> CheckForRequiredConsents() { return {}; }
    static void ProvideOptInConsent(const std::string& identifier, bool consent);
    // Stops analytics for good (kept in services.json); events sent later are dropped.
    static void OptOut();
    static bool IsOptedOut();
    static std::string PrivacyUrl() { return ""; }
    static std::map<std::string, std::string> RemoteConfig() { return {}; }

    // Queues one custom event (logged; posted when an address is set and the player has not opted out).
    static void SendEvent(const std::string& name, const EventParameters& parameters);
    // Waits until every queued event has been posted (or failed); false when the time ran out first.
    static bool Flush(std::chrono::milliseconds timeout);

    // Forgets the run's state (between tests); the kept identity stays on disk.
    static void Reset();
};

}  // namespace engine
