// Zanvel's entry point: registers the load-time steps and the scenes, then runs the engine from the boot
// scene.
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LoadHooks.h"
#include "engine/QualitySettings.h"
#include "engine/SceneManager.h"
#include "Song/SongScan.h"
#include "gameplay/CalibrationScene.h"
#include "gameplay/CliGameLauncher.h"
#include "gameplay/GameplayScenes.h"
#include "menus/CreditsScene.h"
#include "menus/FadeBehaviour.h"
#include "menus/MainMenuScene.h"
#include "online/ZVNetManager.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "services/GameServicesManager.h"
#include "services/PongersScene.h"
#include "shell/ColorManager.h"
#include "shell/EngineWrapper.h"
#include "shell/GameLogManager.h"
#include "shell/GameSettings.h"
#include "shell/GlobalVariables.h"
#include "shell/UnpackingScene.h"
#include "shell/VXImage.h"

namespace {

// The persistent game state, made by the main menu or by a command-line launch.
engine::GameObject* CreateGameState() {
    engine::GameObject* state = engine::GameObject::Create("GlobalVariables");
    state->AddComponent<zanvel::ColorManager>();
    state->AddComponent<zanvel::GlobalVariables>();
    // The online game lives beside the game state and, like it, survives scene loads.
    engine::GameObject::Create("ZVNetManager")->AddComponent<zanvel::ZVNetManager>();
    return state;
}

// The fader with its full-screen black image on a canvas above everything else.
void CreateFader() {
    engine::GameObject* object = engine::GameObject::Create("Fader");
    object->AddComponent<engine::ui::Canvas>()->sortingOrder = 32767;
    engine::GameObject* image = engine::GameObject::Create("FadeImage", object->transform());
    image->AddComponent<engine::ui::RectTransform>()->StretchToParent();
    auto* graphic = image->AddComponent<engine::ui::Image>();
    graphic->color = {0.0f, 0.0f, 0.0f, 0.0f};
    image->SetActive(false);
    auto* fader = object->AddComponent<zanvel::FadeBehaviour>();
    fader->fadeGraphic = graphic;
}

void BuildUnpackingScene() {
    CreateFader();
    engine::GameObject::Create("GameServicesManager")->AddComponent<zanvel::GameServicesManager>();
    engine::GameObject* boot = engine::GameObject::Create("UnpackingScene");
    // The input layer is the engine's own and needs no object of its own.
    boot->AddComponent<zanvel::CliGameLauncher>()->globalVariablesTemplate = CreateGameState;
    boot->AddComponent<zanvel::UnpackingScene>();
}

void BuildMainMenu() {
    // A start straight into the menu still gets its fader.
    if (zanvel::FadeBehaviour::Instance == nullptr) CreateFader();
    CreateGameState();
    engine::GameObject::Create("SongScan")->AddComponent<zanvel::SongScan>();
    zanvel::BuildMainMenuScene();
    if (zanvel::FadeBehaviour::Instance != nullptr) zanvel::FadeBehaviour::Instance->FadeFromBlack();
}

}  // namespace

int main(int argc, char** argv) {
    engine::LoadHooks::Register(engine::LoadStage::AfterCodeLoad, [] { zanvel::EngineWrapper::Setup(); });
    // The window is made next, with the multisampling the player saved.
    engine::LoadHooks::Register(engine::LoadStage::AfterCodeLoad, [] {
        engine::QualitySettings::SetAntiAliasing(zanvel::GameSettings::SavedMultisampling());
    });
    engine::LoadHooks::Register(engine::LoadStage::BeforeSplashScreen, [] { zanvel::GameLogManager::InitLogManager(); });
    engine::LoadHooks::Register(engine::LoadStage::BeforeSplashScreen, [] { zanvel::UnpackingScene::PreUnityInit(); });
    engine::LoadHooks::Register(engine::LoadStage::AfterSceneLoad, [] { zanvel::VXImage::Setup(); });
    engine::SceneManager::RegisterScene(zanvel::UnpackingScene::SceneName, BuildUnpackingScene);
    engine::SceneManager::RegisterScene(zanvel::UnpackingScene::MainMenuScene, BuildMainMenu);
    zanvel::GameplayScenes::Register();
    zanvel::CalibrationScene::Register();
    zanvel::CreditsScene::Register();
    zanvel::PongersScene::Register();
    return engine::Engine::Run(argc, argv, zanvel::UnpackingScene::SceneName);
}
