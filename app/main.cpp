// Zanvel's entry point: registers the load-time steps and the scenes, then runs the engine from the boot
// scene.
#include "engine/Engine.h"
#include "engine/LoadHooks.h"
#include "engine/SceneManager.h"
#include "shell/VXImage.h"

int main(int argc, char** argv) {
    engine::LoadHooks::Register(engine::LoadStage::AfterSceneLoad, [] { zanvel::VXImage::Setup(); });
    // The boot scene; it fills up as the start-up code arrives.
    engine::SceneManager::RegisterScene("UnpackingScene", [] {});
    return engine::Engine::Run(argc, argv, "UnpackingScene");
}
