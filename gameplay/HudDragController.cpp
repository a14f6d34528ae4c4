/*
 * Turns pointer movement into canvas positions for a drag handle and the HUD, and writes them back
 * to the setting in the setting's own units. Build wires up the handle; Start launches a wait that
 * sets ready_ once the players exist, and until then Update does nothing. Between frames
 * lastPoint_ holds the drag: empty means no drag.
 */
#include "gameplay/HudDragController.h"

#include "engine/GameObject.h"
#include "gameplay/GameManager.h"
#include "highway/HudTuning.h"
#include "highway/Vector3Setting.h"
#include "menus/MenuSkin.h"
#include "shell/GameSettings.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"
#include "ui/UIInput.h"

namespace zanvel {

namespace {
// With an origin of (10, 20) and a unit of 2, a setting of (3, 4) lands at (16, 28). Update holds
// the inverse, so the two must change together.
glm::vec2 CanvasPlace(glm::vec3 hudPosition) { return HudTuning::hudOrigin + glm::vec2(hudPosition) * HudTuning::hudUnit; }
}  // namespace

HudDragController* HudDragController::Build(engine::ui::Canvas& canvas, engine::ui::RectTransform& hud) {
    engine::GameObject* handle = engine::GameObject::Create("HUD Drag Handle", canvas.transform());
    engine::ui::RectTransform* rect = AddRect(handle, hud.anchoredPosition, hud.sizeDelta);
    auto* controller = handle->AddComponent<HudDragController>();
    controller->dragHandleRect = rect;
    controller->hud = &hud;
    controller->hudCanvas = &canvas;
    return controller;
}

void HudDragController::Start() {
    if (!gameManager) gameManager = GameManager::Find();
    StartRoutine(WaitForPlayers());
}

engine::Routine HudDragController::WaitForPlayers() {
    co_await engine::WaitUntil{[this] { return gameManager && gameManager->playersCreated; }};
    if (gameManager->visiblePlayerCount > 1) {
        SetEnabled(false);
        co_return;
    }
    if (dragHandleRect) dragHandleRect->anchoredPosition = CanvasPlace(gameManager->GetHudPosition());
    ready_ = true;
}

void HudDragController::PlaceHandle(glm::vec2 canvasPosition) {
    dragHandleRect->anchoredPosition = canvasPosition;
    if (hud) hud->anchoredPosition = canvasPosition;
}

void HudDragController::Update() {
    using engine::ui::UIInput;
    if (!ready_ || !dragHandleRect || !hudCanvas) return;
    Vector3Setting* setting = GameSettings::hudPosition;
    // Tested before the drag, so it also ends one; the box then needs a fresh press to be grabbed.
    if (UIInput::secondaryPressedThisFrame()) {
        lastPoint_.reset();
        if (setting) setting->Reset();
        PlaceHandle(CanvasPlace(gameManager->GetHudPosition()));
        return;
    }
    if (!UIInput::pointerHeld()) {
        lastPoint_.reset();
        return;
    }
    const glm::vec2 point = hudCanvas->ScreenToCanvas(UIInput::pointerPosition());
    if (!lastPoint_) {
        // Only a press that lands on the box grabs it.
        if (UIInput::pointerPressedThisFrame() && dragHandleRect->Contains(point)) lastPoint_ = point;
        return;
    }
    if (point == *lastPoint_) return;
    // Adding the pointer's step keeps the grabbed spot under the pointer: a box at (100, 50) whose
    // pointer goes from (110, 55) to (115, 60) moves to (105, 55).
    const glm::vec2 moved = dragHandleRect->anchoredPosition + (point - *lastPoint_);
    lastPoint_ = point;
    PlaceHandle(moved);
    if (setting) {
        const glm::vec2 stored = (moved - HudTuning::hudOrigin) / HudTuning::hudUnit;
        // A drag has no depth, so z is carried over.
        setting->SetCurrentValue({stored.x, stored.y, setting->CurrentValue().z});
    }
}

}  // namespace zanvel
