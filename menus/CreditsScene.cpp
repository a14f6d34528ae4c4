#include "menus/CreditsScene.h"

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "menus/AddStencilBuffer.h"
#include "menus/CreditsScroll.h"
#include "menus/LocalizeCredits.h"
#include "menus/MenuBackground.h"
#include "menus/MenuSkin.h"
#include "menus/SoftMaskController.h"
#include "shell/Localizer.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace zanvel {

namespace {

constexpr float TextWidth = 1100;
// The lines are seen between the hint strip and the top of the screen; they fade in and out over the
// eighth of that band at either end, and start below the upper fade.
constexpr float MaskBottom = -470, MaskTop = 540, TextTop = 380;

}  // namespace

void CreditsScene::Build() {
    BuildMenuBackground();
    engine::ui::Canvas* canvas = CreateMenuCanvas("Credits Canvas");
    engine::Transform* root = canvas->transform();

    // A dark column behind the text, so the lines stay readable while they pass.
    AddImage(root, "Column", MenuSkin::Shared().panel, {0, 0}, {TextWidth + 120, 1200}, true);

    engine::GameObject* container = engine::GameObject::Create("Credits Container", root);
    engine::ui::RectTransform* rect = AddRect(container, {0, TextTop}, {TextWidth, 100});
    rect->pivot = {0.5f, 1.0f};
    engine::ui::Text* text = AddLabel(container->transform(), "Credits Text", {0, 0}, {TextWidth, 100}, 34, MenuSkin::Text);
    text->alignment = engine::TextAlignment::Center;
    text->rectTransform()->pivot = {0.5f, 1.0f};
    text->rectTransform()->anchorMin = text->rectTransform()->anchorMax = {0.5f, 1.0f};
    text->gameObject()->AddComponent<LocalizeCredits>();
    text->gameObject()->AddComponent<SoftMaskable>();
    // The container is as tall as the text, so it has left the screen exactly when its last line has.
    const float height = text->renderedHeight() + 40;
    rect->sizeDelta.y = height;
    text->rectTransform()->sizeDelta.y = height;

    AddImage(root, "Hint Strip", MenuSkin::Shared().tipsStrip, {0, -505}, {1920, 70}, false);
    engine::ui::Text* hint = AddLabel(root, "Hint", {0, -505}, {1600, 40}, 24, MenuSkin::Tip);
    hint->alignment = engine::TextAlignment::Center;
    hint->text = Localizer::Instance().Translate("creditshint");

    SoftMaskController* softMask = SoftMaskController::Build(nullptr);
    SoftMaskController::AddSoftShape(softMask->transform(), {0, (MaskBottom + MaskTop) / 2}, {4000, MaskTop - MaskBottom});
    softMask->gameObject()->AddComponent<AddStencilBuffer>()->renderTexture = softMask->softMask();

    auto* scroll = container->AddComponent<CreditsScroll>();
    scroll->containerTransform = rect;
}

void CreditsScene::Register() { engine::SceneManager::RegisterScene(CreditsScroll::SceneName, &Build); }

}  // namespace zanvel
