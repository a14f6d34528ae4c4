/*
 * Keeps a single manager alive across scenes and lets it run the start-up as one routine:
 * services, sign-in, event handlers, consent check, then the ready flag. Each step is awaited
 * before the next begins. The handlers are static lambdas held by tokens, which OnDestroy uses to
 * take them off the shared events again.
 */
#include "services/GameServicesManager.h"

#include <exception>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "services/AnalyticsConsent.h"
#include "services/GameServices.h"

namespace zanvel {

using engine::GameServices;

void GameServicesManager::Awake() {
    if (Instance != nullptr && Instance != this) {
        // A second manager removes only its own component and leaves the first in place.
        Destroy(this);
        return;
    }
    Instance = this;
    DontDestroyOnLoad(gameObject());
}

void GameServicesManager::Start() {
    // Keeps a duplicate from running the start-up a second time.
    if (Instance == this) StartRoutine(StartupRoutine());
}

void GameServicesManager::OnDestroy() {
    // Does nothing for a duplicate, which has not subscribed.
    Unsubscribe();
    if (Instance == this) Instance = nullptr;
}

// Any failure ends in ready as well: the boot waits for this flag, and a game without its services
// still plays.
engine::Routine GameServicesManager::StartupRoutine() {
    engine::Debug::Log("Setting up services");
    try {
        co_await GameServices::InitializeAsync(environment);
        co_await SignInAnonymously();
        // Subscribed after the sign-in, whose outcome SignInAnonymously logs itself; these
        // handlers are for later changes.
        SubscribeToIdentityEvents();
        co_await AnalyticsConsent::InitializeAsync();
    } catch (const std::exception& e) {
        // An exception skips the steps after it, so a throwing sign-in also means no handlers and
        // no consent check.
        engine::Debug::LogException(e);
    }
    isReady_ = true;
}

engine::Routine GameServicesManager::SignInAnonymously() {
    if (GameServices::IsSignedIn()) co_return;
    co_await GameServices::SignInAnonymouslyAsync();
    // A failed sign-in need not throw, so the outcome is read from the state after the wait.
    if (GameServices::IsSignedIn()) {
        engine::Debug::Log("Signed in anonymously");
        engine::Debug::Log("PlayerID: " + GameServices::PlayerId());
    } else {
        engine::Debug::LogWarning(GameServices::LastError() + "; the game services are offline for this run");
    }
}

void GameServicesManager::SubscribeToIdentityEvents() {
    // Subscribing twice would overwrite the tokens, and the first handlers could no longer be
    // removed.
    if (subscribed_) return;
    subscribed_ = true;
    signedIn_ = GameServices::signedIn.Add([] { engine::Debug::Log("Game services: signed in"); });
    signInFailed_ = GameServices::signInFailed.Add(
        [](const std::string& error) { engine::Debug::LogWarning("Game services: sign-in failed: " + error); });
    signedOut_ = GameServices::signedOut.Add([] { engine::Debug::Log("Game services: signed out"); });
    expired_ = GameServices::expired.Add([] { engine::Debug::Log("Game services: the sign-in expired"); });
}

void GameServicesManager::Unsubscribe() {
    if (!subscribed_) return;
    subscribed_ = false;
    GameServices::signedIn.Remove(signedIn_);
    GameServices::signInFailed.Remove(signInFailed_);
    GameServices::signedOut.Remove(signedOut_);
    GameServices::expired.Remove(expired_);
}

}  // namespace zanvel
