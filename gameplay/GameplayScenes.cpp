#include "gameplay/GameplayScenes.h"

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "gameplay/BassAudioManager.h"
#include "gameplay/GameManager.h"
#include "gameplay/GameplayHighways.h"

namespace zanvel {

void GameplayScenes::BuildGameplayScene() {
    if (!BassAudioManager::Instance()) engine::GameObject::Create("Audio Manager")->AddComponent<BassAudioManager>();
    engine::GameObject::Create(GameManager::ObjectName)->AddComponent<GameManager>();
    engine::GameObject::Create(GameplayHighways::ObjectName)->AddComponent<GameplayHighways>();
}

void GameplayScenes::Register() {
    engine::SceneManager::RegisterScene("Gameplay", &BuildGameplayScene);
    engine::SceneManager::RegisterScene("EndOfSong", [] {});
}

}  // namespace zanvel
