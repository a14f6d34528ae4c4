/*
 * Registers two sequences as cheats while the component is enabled, and spins the pictures once
 * the first has been entered. RegisterCheats runs from both OnEnable and Start, and the two ids,
 * -1 while unregistered, keep a sequence from being registered twice. BomberMode only shows the
 * object, resets the speeds and sets flags; Update then does the turning. Nothing here clears
 * chaosMode or spinning_, so the effect outlives a disable.
 */
#include "gameplay/NoteBomber.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "gameplay/CheatManager.h"
#include "menus/BaseMenu.h"
#include "shell/GlobalVariables.h"

namespace zanvel {

void NoteBomber::OnEnable() {
    CheatManager::Ensure().SetEnabled(true);
    RegisterCheats();
}

void NoteBomber::Start() { RegisterCheats(); }

void NoteBomber::RegisterCheats() {
    CheatManager& manager = CheatManager::Ensure();
    if (bomberCheat < 0) bomberCheat = manager.RegisterCheat("NoteBomber", BomberSequence, [this](int) { BomberMode(); }, nullptr, true);
    if (aprilFoolsCheat < 0) aprilFoolsCheat = manager.RegisterCheat("AprilFools", AprilFoolsSequence, [this](int) { OpenPong(); }, nullptr, true);
}

void NoteBomber::OnDisable() {
    CheatManager* manager = CheatManager::Instance();
    if (!manager || bomberCheat < 0) return;
    manager->SetEnabled(false);
    manager->StopCheatRoutines(bomberCheat);
    manager->StopCheatRoutines(aprilFoolsCheat);
    // With the ids back at -1, the next OnEnable registers both sequences again.
    bomberCheat = aprilFoolsCheat = -1;
}

void NoteBomber::BomberMode() {
    if (bomberObject) bomberObject->SetActive(true);
    BaseMenu::chaosMode = true;
    for (RotateScript& rotation : rotations_) {
        rotation.speed = 0;
        rotation.accelerate = true;
    }
    spinning_ = true;
    if (GlobalVariables::instance) GlobalVariables::instance->noteBomberActive = true;
}

void NoteBomber::OpenPong() {
    if (!engine::SceneManager::IsRegistered(PongScene)) {
        engine::Debug::LogWarning("The hidden game is not part of this build");
        return;
    }
    engine::SceneManager::LoadScene(PongScene);
}

void NoteBomber::Update() {
    if (!spinning_) return;
    for (std::size_t i = 0; i < spinners.size(); ++i) {
        // Slot i of spinners belongs to slot i of rotations_, so an empty slot is skipped without
        // shifting the others.
        if (!spinners[i]) continue;
        rotations_[i].Step(engine::Time::deltaTime());
        spinners[i]->transform()->SetLocalEulerAngles({0, 0, rotations_[i].angle});
    }
}

}  // namespace zanvel
