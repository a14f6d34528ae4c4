#include "gameplay/GameplayScenes.h"

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "gameplay/BassAudioManager.h"
#include "gameplay/EndOfSongScene.h"
#include "gameplay/GameManager.h"
#include "gameplay/GameplayHighways.h"
#include "menus/GameplayMenusScene.h"

namespace zanvel {

void GameplayScenes::BuildGameplayScene() {
    if (!BassAudioManager::Instance()) engine::GameObject::Create("Audio Manager")->AddComponent<BassAudioManager>();
    auto* manager = engine::GameObject::Create(GameManager::ObjectName)->AddComponent<GameManager>();
    BuildGameplayMenus(*manager);
    engine::GameObject::Create(GameplayHighways::ObjectName)->AddComponent<GameplayHighways>();
}

void GameplayScenes::Register() {
    engine::SceneManager::RegisterScene("Gameplay", &BuildGameplayScene);
    engine::SceneManager::RegisterScene("EndOfSong", &BuildEndOfSongScene);
}

}  // namespace zanvel
