// Zanvel's entry point: registers the load-time steps and the scenes, then runs the engine from the boot
// scene.
#include "engine/Engine.h"
#include "engine/LoadHooks.h"
#include "engine/SceneManager.h"
#include "shell/EngineWrapper.h"
#include "shell/GameLogManager.h"
#include "shell/VXImage.h"
#include "gameplay/GameplayScenes.h"

int main(int argc, char** argv) {
    engine::LoadHooks::Register(engine::LoadStage::AfterCodeLoad, [] { zanvel::EngineWrapper::Setup(); });
    engine::LoadHooks::Register(engine::LoadStage::BeforeSplashScreen, [] { zanvel::GameLogManager::InitLogManager(); });
    engine::LoadHooks::Register(engine::LoadStage::AfterSceneLoad, [] { zanvel::VXImage::Setup(); });
    // The boot scene; it fills up as the start-up code arrives.
    engine::SceneManager::RegisterScene("UnpackingScene", [] {});
    zanvel::GameplayScenes::Register();
    return engine::Engine::Run(argc, argv, "UnpackingScene");
}
