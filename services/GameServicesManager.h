#pragma once
// Starts the game-services layer once per run: the services for the configured environment, then the
// anonymous sign-in. `isReady` is set when the start-up has completed, whether or not the sign-in worked
// (a failed sign-in is logged inside that step), so nothing that waits for it waits for a network.
#include <string>

#include "engine/Component.h"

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
    bool isReady_ = false;
};

}  // namespace zanvel
