/*
 * Makes a HUD object whose anchors span the given share of the canvas's width and its full height,
 * with a zero size adding nothing.
 */
#include "highway/HudColumn.h"

#include "engine/GameObject.h"
#include "menus/MenuSkin.h"
#include "ui/RectTransform.h"

namespace zanvel {

engine::GameObject* CreateHudColumn(engine::Transform* canvas, const std::string& name, float left, float right) {
    engine::GameObject* column = engine::GameObject::Create(name, canvas);
    engine::ui::RectTransform* rect = AddRect(column, {0, 0}, {0, 0});
    rect->anchorMin = {left, 0};
    rect->anchorMax = {right, 1};
    return column;
}

}  // namespace zanvel
