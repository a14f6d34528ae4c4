#include "services/GameServicesManager.h"

#include <exception>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "services/GameServices.h"

namespace zanvel {

void GameServicesManager::Awake() {
    if (Instance != nullptr && Instance != this) {
        Destroy(this);
        return;
    }
    Instance = this;
    DontDestroyOnLoad(gameObject());
}

void GameServicesManager::Start() {
    if (Instance == this) StartRoutine(StartupRoutine());
}

void GameServicesManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

engine::Routine GameServicesManager::StartupRoutine() {
    co_await engine::GameServices::InitializeAsync(environment);
    co_await SignInAnonymously();
    isReady_ = true;
}

engine::Routine GameServicesManager::SignInAnonymously() {
    try {
        if (!engine::GameServices::IsSignedIn()) co_await engine::GameServices::SignInAnonymouslyAsync();
    } catch (const std::exception& e) {
        engine::Debug::LogException(e);
    }
}

}  // namespace zanvel
