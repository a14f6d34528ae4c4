/*
 * Each frame reads the players' buttons for a speed, moves the credits container up by it, and
 * then tests whether the container has passed the top edge. Back and the edge test both end in
 * Leave, which sets left_ so that later Updates do nothing while the scene is still loaded. Open
 * is the way in, leaveScene the replaceable way out.
 */
#include "menus/CreditsScroll.h"

#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "gameplay/GameplaySession.h"
#include "gameplay/PlayerSlot.h"
#include "input/InputActions.h"
#include "shell/GlobalVariables.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"

namespace zanvel {

void CreditsScroll::Open() {
    if (GlobalVariables::instance) GlobalVariables::instance->SaveSettings(false);
    engine::SceneManager::LoadScene(SceneName);
}

// A leaveScene set before Start is kept; the main menu is only the default.
void CreditsScroll::Start() {
    if (!leaveScene) leaveScene = [] { engine::SceneManager::LoadScene("Main Menu"); };
}

void CreditsScroll::Update() {
    if (left_) return;
    currentSpeed = containerScrollSpeed;
    if (const GameplaySession* session = GameplaySession::Current()) {
        for (const auto& seat : session->playerSlots) {
            if (!seat || !seat->inputPlayer) continue;
            if (seat->inputPlayer->GetButtonDown(engine::InputAction::Cancel)) {
                Leave();
                return;
            }
            if (seat->inputPlayer->GetButton(engine::InputAction::StrumDown) || seat->inputPlayer->GetButton(engine::InputAction::StrumUp)) {
                currentSpeed = containerFastScrollSpeed;
            }
        }
    }
    elapsed += engine::Time::deltaTime();
    if (!containerTransform) return;
    // With the default values this is 5 * 12 = 60 canvas units a second, or 600 while a strum is
    // held. Holding one does not shorten the delay.
    if (elapsed >= scrollDelay) containerTransform->anchoredPosition.y += currentSpeed * unitScale * engine::Time::deltaTime();
    corners = containerTransform->GetCanvasCorners();
    const engine::ui::Canvas* canvas = containerTransform->canvas();
    const float top = canvas ? canvas->referenceResolution.y : 1080.0f;
    if (corners[0].y > top) Leave();
}

void CreditsScroll::Leave() {
    left_ = true;
    if (GlobalVariables::instance) GlobalVariables::instance->returnToSongSelect = false;
    if (leaveScene) leaveScene();
}

}  // namespace zanvel
