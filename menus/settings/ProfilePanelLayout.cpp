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
#include "render/Texture.h"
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
// The title's bar: dim while the seat waits for a player, lit while it has one.
const engine::Color IdleTitle{0.16f, 0.17f, 0.22f, 0.55f};
const engine::Color ActiveTitle{0.16f, 0.30f, 0.55f, 0.95f};
const engine::Color HostGold{1.0f, 0.80f, 0.25f, 1.0f};
// The highway pictures over the grown panel: the one under the cursor, and smaller the ones before and after it.
constexpr float PreviewSize = 150, SidePreviewSize = 96, SidePreviewX = 150;

// One highway picture, with the stand-in for "Random" in the same place.
void AddHighwayPreview(PlayerProfileMenu& panel, int index, glm::vec2 at, float size) {
    engine::GameObject* picture = engine::GameObject::Create("Highway Preview", panel.transform());
    AddRect(picture, at, {size, size});
    panel.highwayPreviews[static_cast<size_t>(index)] = picture->AddComponent<engine::ui::RawImage>();
    picture->SetActive(false);
    engine::ui::Image* random = AddImage(panel.transform(), "Random Highway", MenuSkin::Shared().panel, at, {size, size}, true);
    engine::ui::Text* mark = AddLabel(random->transform(), "Mark", {0, 0}, {size, size}, size * 0.6f, MenuSkin::Title);
    mark->alignment = engine::TextAlignment::Center;
    mark->text = "?";
    random->gameObject()->SetActive(false);
    panel.randomHighwayPreviews[static_cast<size_t>(index)] = random->gameObject();
}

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
        const MenuSkin& skin = MenuSkin::Shared();
        // A guitar for both guitars and a drum for both kits: the button glyphs of six-fret guitars
        // and five-lane kits are plain shapes meant to be tinted, blank white blocks on their own.
        panel->instrumentIcons = {skin.iconGuitar, skin.iconGuitar, skin.iconDrums, skin.iconDrums};
        // The controller types' icons beside their rows, which list the types in their order.
        engine::GameObject* typeIcons = engine::GameObject::Create("Controller Icons", rows->transform());
        AddRect(typeIcons, {0, 0}, rect->sizeDelta);
        for (size_t i = 0; i < view.rows.size() && i < panel->instrumentIcons.size(); ++i) {
            const glm::vec2 at = view.rows[i]->rectTransform()->anchoredPosition;
            AddImage(typeIcons->transform(), "Controller Icon", panel->instrumentIcons[i], {-PanelWidth / 2 + 56, at.y}, {36, 36});
        }
        typeIcons->SetActive(false);
        panel->instIcons = typeIcons;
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
        // Over the row bars, so the icon of the row under the cursor shows too.
        typeIcons->transform()->SetAsLastSibling();
        view.HideTips();

        view.ConnectTo(*panel);
        panel->slotIndex = seat;
        panel->titleText = view.title;
        view.title->fontSize = 32;
        view.title->alignment = engine::TextAlignment::Center;
        // Behind the title its bar; at its ends the seat's controller, the host's mark and a remote
        // player's latency.
        engine::ui::RectTransform* titleRect = view.title->rectTransform();
        const glm::vec2 titleSize = titleRect->sizeDelta;
        engine::ui::Image* titleBar =
            AddImage(view.root->transform(), "Title Background", skin.rowBar, titleRect->anchoredPosition, {titleSize.x + 12, titleSize.y + 14}, true);
        titleBar->transform()->SetSiblingIndex(view.title->transform()->GetSiblingIndex());
        titleBar->color = IdleTitle;
        panel->titleBackground = titleBar;
        panel->idleTitleColor = IdleTitle;
        panel->activeTitleColor = ActiveTitle;
        panel->instrumentImage = AddImage(view.title->transform(), "Controller", skin.iconGuitar, {-titleSize.x / 2 + 26, 0}, {44, 44});
        panel->instrumentImage->gameObject()->SetActive(false);
        panel->hostImage = AddImage(view.title->transform(), "Host", skin.markStar, {titleSize.x / 2 - 24, 0}, {40, 40});
        panel->hostImage->color = HostGold;
        panel->hostImage->gameObject()->SetActive(false);
        panel->latencyPanel = engine::GameObject::Create("Latency", view.title->transform());
        AddRect(panel->latencyPanel, {titleSize.x / 2 - 80, 0}, {70, 44});
        panel->latencyValue = AddLabel(panel->latencyPanel->transform(), "Value", {0, 7}, {70, 26}, 22, MenuSkin::Text);
        panel->latencyValue->alignment = engine::TextAlignment::Center;
        engine::ui::Text* unit = AddLabel(panel->latencyPanel->transform(), "Unit", {0, -13}, {70, 18}, 14, MenuSkin::Tip);
        unit->alignment = engine::TextAlignment::Center;
        unit->text = "ms";
        panel->latencyPanel->SetActive(false);
        const float previewY = height / 2 + 24 + PreviewSize / 2;
        AddHighwayPreview(*panel, 0, {0, previewY}, PreviewSize);
        AddHighwayPreview(*panel, 1, {-SidePreviewX, previewY}, SidePreviewSize);
        AddHighwayPreview(*panel, 2, {SidePreviewX, previewY}, SidePreviewSize);
        panel->highwayTexture = [](int index) -> std::shared_ptr<engine::Texture> {
            const GlobalVariables* globals = GlobalVariables::instance;
            if (!globals) return nullptr;
            // A video highway shows its thumbnail.
            auto picture = globals->LoadHighwayTexture(index, false);
            return picture ? picture : globals->LoadHighwayTexture(index, true);
        };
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
