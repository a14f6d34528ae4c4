#include "gameplay/GameplayScenes.h"

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "gameplay/BassAudioManager.h"
#include "gameplay/EndOfSongScene.h"
#include "gameplay/GameManager.h"
#include "gameplay/GameplayHighways.h"
#include "gameplay/GameplayLayout.h"
#include "gameplay/HudDragController.h"
#include "highway/FpsLabel.h"
#include "highway/LyricDisplay.h"
#include "highway/PlayerHudWidgets.h"
#include "highway/ScoreManager.h"
#include "highway/SongDetails.h"
#include "highway/VersusScoreDisplay.h"
#include "menus/GameplayMenusScene.h"
#include "menus/MenuSkin.h"
#include "render/Camera.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"

namespace zanvel {

namespace {
// A camera that draws nothing and only frames the HUD in the band the highways are laid out in (the
// bottom of a window taller than 16:9), so the score box, the song progress and the lyrics keep their
// places beside the highways on a window of any shape.
engine::Camera* HudBandCamera() {
    auto* camera = engine::GameObject::Create("HUD Band")->AddComponent<engine::Camera>();
    camera->rect = {0, 0, 1, GameplayLayout::BandHeight(engine::Screen::width(), engine::Screen::height())};
    camera->clearFlags = engine::CameraClearFlags::Nothing;
    camera->cullingMask = 0;
    return camera;
}
}  // namespace

void GameplayScenes::BuildGameplayScene() {
    if (!BassAudioManager::Instance()) engine::GameObject::Create("Audio Manager")->AddComponent<BassAudioManager>();
    auto* manager = engine::GameObject::Create(GameManager::ObjectName)->AddComponent<GameManager>();
    BuildGameplayMenus(*manager);
    engine::GameObject::Create(GameplayHighways::ObjectName)->AddComponent<GameplayHighways>();
    // The score box and the lyrics draw over every highway.
    engine::ui::Canvas* hud = CreateMenuCanvas("Gameplay HUD", HudBandCamera());
    hud->sortingOrder = 10;
    ScoreManager* scoreBox = ScoreManager::Build(hud->transform(), glm::vec3(0.08f, -1.38f, 0.0f));
    HudDragController::Build(*hud, *scoreBox->gameObject()->GetComponent<engine::ui::RectTransform>());
    VersusScoreDisplay::Build(hud->transform());
    VersusHUD::Build(hud->transform());
    engine::GameObject* widgets = engine::GameObject::Create("Player Widgets", hud->transform());
    AddRect(widgets, {0, 0}, {0, 0})->StretchToParent();
    widgets->AddComponent<PlayerHudWidgets>();
    SpectatorCount::Build(hud->transform());
    LyricDisplay::Build(hud->transform());
    manager->fpsText = BuildFpsLabel(hud->transform());
}

void GameplayScenes::Register() {
    engine::SceneManager::RegisterScene("Gameplay", &BuildGameplayScene);
    engine::SceneManager::RegisterScene("EndOfSong", &BuildEndOfSongScene);
}

}  // namespace zanvel
