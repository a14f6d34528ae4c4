#pragma once
// Starts the game-services layer once per run: the services for the configured environment, the
// anonymous sign-in, the identity event log lines and the consent check. `IsReady` is set when the
// start-up has ended, whether or not the sign-in worked (a failed or timed-out sign-in is logged and the
// run goes on offline), so nothing that waits for it waits long for a network.
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"

namespace zanvel {

class GameServicesManager : public engine::Component {
public:
    static inline GameServicesManager* Instance = nullptr;

    std::string environment = "production";

    bool IsReady() const { return isReady_; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine StartupRoutine();
    engine::Routine SignInAnonymously();
    void SubscribeToIdentityEvents();
    void Unsubscribe();
    bool isReady_ = false;
    engine::Event<>::Token signedIn_{}, signedOut_{}, expired_{};
    engine::Event<const std::string&>::Token signInFailed_{};
    bool subscribed_ = false;
};

}  // namespace zanvel
