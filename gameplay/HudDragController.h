#pragma once
// Lets a single player move the score box with the mouse: a press on the box and a drag move it,
// and its place is kept in the "hud_position" setting, so the box stays there for the next song and
// the next start of the game. A press of the secondary button puts it back at its default place.
// With more than one highway on screen the box has a fixed place and this switches itself off.
#include <optional>

#include <glm/vec2.hpp>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine::ui {
class Canvas;
class RectTransform;
}  // namespace engine::ui

namespace zanvel {

class GameManager;

class HudDragController final : public engine::Component {
public:
    // The handle the pointer grabs (the box's own size, on the HUD canvas) and the HUD that follows it.
    engine::Ref<engine::ui::RectTransform> dragHandleRect;
    engine::Ref<engine::ui::RectTransform> hud;
    engine::Ref<engine::ui::Canvas> hudCanvas;
    GameManager* gameManager = nullptr;

    // Builds the handle over the score box `hud` on the canvas.
    static HudDragController* Build(engine::ui::Canvas& canvas, engine::ui::RectTransform& hud);

protected:
    void Start() override;
    void Update() override;

private:
    engine::Routine WaitForPlayers();
    void PlaceHandle(glm::vec2 canvasPosition);

    bool ready_ = false;
    std::optional<glm::vec2> lastPoint_;  // the canvas point of the drag so far
};

}  // namespace zanvel
