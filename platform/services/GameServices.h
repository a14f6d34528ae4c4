#pragma once
// The game-services layer: an anonymous player identity kept in the persistent folder ("services.json"),
// consent and opt-out, remote configuration, and analytics events, talking to the service at the address
// in ZANVEL_SERVICES_URL:
//   POST <address>/auth/anonymous  {"playerId"}     the sign-in (any 2xx answer signs in; 5 s at most)
//   GET  <address>/consents        {"required":[]}  the consents the player's region asks for
//   POST <address>/events          one event        posted one after another by the "Analytics" thread
// Without an address nothing leaves the machine: the sign-in and the consent check are done at once and
// each event is only written to the engine log. No event is posted before the player is signed in and
// every required consent has been given (kept in services.json); until then events are held (a bounded
// number), and a failed sign-in leaves the run offline. Safe to call from any thread.
#include <chrono>
#include <cstddef>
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

    static constexpr double SignInTimeoutSeconds = 5.0;
    static constexpr std::size_t MaxHeldEvents = 64;

    // Signs in with the kept anonymous id, making one on the first run. Without an address done at once;
    // otherwise done when the service answered, failed or timed out (then LastError() says why).
    static std::shared_ptr<AsyncOp> SignInAnonymouslyAsync();
    static std::string LastError();
    static bool IsSignedIn();
    static std::string PlayerId();
    static void SignOut();
    static Event<> signedIn;
    static Event<const std::string&> signInFailed;
    static Event<> signedOut;
    static Event<> expired;

    // Asks which consents the player's region requires; done at once without an address or after a failed
    // sign-in. A failed check (LastError() set) requires none.
    static std::shared_ptr<AsyncOp> CheckForRequiredConsentsAsync();
    // The answer of the last check; empty before it.
    static std::vector<std::string> CheckForRequiredConsents();
    static bool HasConsent(const std::string& identifier);
    // Gives (kept, and held events may leave) or withdraws (the same as opting out) one consent.
    static void ProvideOptInConsent(const std::string& identifier, bool consent);
    // Stops analytics for good (kept in services.json); events sent later are dropped.
    static void OptOut();
    static bool IsOptedOut();
    // The privacy policy's address, from ZANVEL_PRIVACY_URL; empty when unset.
    static std::string PrivacyUrl();

    // Queues one custom event (logged; posted when an address is set, the player is signed in, has given
    // every required consent and has not opted out).
    static void SendEvent(const std::string& name, const EventParameters& parameters);
    // Waits until every queued event has been posted (or failed); false when the time ran out first.
    static bool Flush(std::chrono::milliseconds timeout);

    // Forgets the run's state (between tests); the kept identity stays on disk.
    static void Reset();
};

}  // namespace engine
