// Zanvel's entry point: registers the scenes and runs the engine from the boot scene.
#include "engine/Engine.h"
#include "engine/SceneManager.h"

int main(int argc, char** argv) {
    // The boot scene; it fills up as the start-up code arrives.
    engine::SceneManager::RegisterScene("UnpackingScene", [] {});
    return engine::Engine::Run(argc, argv, "UnpackingScene");
}
