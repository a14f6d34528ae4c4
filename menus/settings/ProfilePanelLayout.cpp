#include "menus/settings/ProfilePanelLayout.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "gameplay/PlayerSlot.h"
#include "gameplay/ProfileServices.h"
#include "menus/MenuSkin.h"
#include "menus/settings/PlayerProfileMenu.h"
#include "shell/GlobalVariables.h"
#include "ui/CanvasGroup.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace zanvel {

namespace {

constexpr int PanelRows = 4;
constexpr float PanelWidth = 440, PanelPitch = 480;
// The panels stand this far above the canvas's bottom edge, which is the window's at any shape.
constexpr float BottomMargin = 14;
// The title alone: its label with a margin above and below.
constexpr float CollapsedHeight = 108;

ProfileOptions::Choices GameChoices() {
    ProfileOptions::Choices choices;
    choices.colorProfiles = ProfileServices::Current().ColorProfileNames();
    if (GlobalVariables::instance) {
        for (const auto& highway : GlobalVariables::instance->highwayList) choices.highways.push_back(highway.name);
    }
    return choices;
}

}  // namespace

void BuildProfilePanels(engine::Transform* canvas, ProfileStore* store) {
    const ListMenuStyle style{.width = PanelWidth, .rowHeight = 40, .rowGap = 2, .fontSize = 24, .withScrollbar = false};
    for (int seat = 0; seat < PlayerSlot::SeatCount; ++seat) {
        const std::string name = "Profile Panel " + std::to_string(seat + 1);
        ListMenuStyle placed = style;
        placed.centre = {PanelPitch * (static_cast<float>(seat) - 1.5f), 0};
        ListMenuView view = BuildListMenu(canvas, name.c_str(), "", PanelRows, placed);
        auto* rect = view.root->GetComponent<engine::ui::RectTransform>();
        const float height = rect->sizeDelta.y;
        rect->anchorMin.y = rect->anchorMax.y = 0;
        rect->anchoredPosition.y = BottomMargin + height / 2;

        // The rows, their bars, the accent and the check marks at the rows' right ends hang from the top
        // of a clip that grows with the panel, and fade in with it.
        engine::GameObject* rows = engine::GameObject::Create("Rows", view.root->transform());
        AddRect(rows, {0, 0}, rect->sizeDelta);
        rows->AddComponent<engine::ui::Mask>()->showMaskGraphic = false;
        auto* group = rows->AddComponent<engine::ui::CanvasGroup>();
        auto* panel = view.root->AddComponent<PlayerProfileMenu>();
        auto hangFromTop = [&](engine::ui::RectTransform* child) {
            child->transform()->SetParent(rows->transform(), false);
            child->anchorMin.y = child->anchorMax.y = 1;
            child->anchoredPosition.y -= height / 2;
        };
        for (size_t i = 0; i < view.rows.size(); ++i) {
            const glm::vec2 at = view.rows[i]->rectTransform()->anchoredPosition;
            engine::ui::Text* check =
                AddLabel(view.root->transform(), "Check" + std::to_string(i), {PanelWidth / 2 - 56, at.y}, {36, 40}, 26, MenuSkin::Text);
            check->alignment = engine::TextAlignment::Center;
            panel->optionChecks.push_back(check);
            for (engine::ui::RectTransform* child : {view.bars[i]->rectTransform(), view.rows[i]->rectTransform(), check->rectTransform()})
                hangFromTop(child);
        }
        if (view.accent) hangFromTop(view.accent);
        view.HideTips();

        view.ConnectTo(*panel);
        panel->slotIndex = seat;
        panel->titleText = view.title;
        view.title->fontSize = 32;
        view.title->alignment = engine::TextAlignment::Center;
        panel->profileStore = store;
        panel->panelRect = view.root->transform()->Find("Panel")->gameObject()->GetComponent<engine::ui::RectTransform>();
        panel->rowsRect = rows->GetComponent<engine::ui::RectTransform>();
        panel->rowsGroup = group;
        panel->collapsedHeight = CollapsedHeight;
        panel->expandedHeight = height;
        panel->guestColor = {0.55f, 0.85f, 1.0f, 1.0f};
        panel->nameColor = MenuSkin::Title;
        panel->idleColor = MenuSkin::Text;
        panel->choices = GameChoices;
    }
}

}  // namespace zanvel
