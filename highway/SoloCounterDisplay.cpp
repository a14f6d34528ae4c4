/*
 * Turns one counter's state into a panel and a text on a canvas of its own. Build makes the
 * objects and stores a plain pointer to the counter, which must therefore outlive the display.
 * Update then runs the counter first and copies its result afterwards, so what is drawn belongs to
 * the same frame.
 */
#include "highway/SoloCounterDisplay.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "highway/HighwaySprites.h"
#include "highway/HudTuning.h"
#include "highway/SoloCounter.h"
#include "menus/MenuSkin.h"
#include "shell/SpriteAtlas.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace zanvel {

SoloCounterDisplay* SoloCounterDisplay::Build(engine::GameObject* highwayRoot, engine::Camera* camera, SoloCounter* counter,
                                              std::function<double()> songTime, bool longHighway) {
    engine::ui::Canvas* canvas = CreateMenuCanvas(("Solo Canvas " + highwayRoot->name()).c_str(), camera);
    canvas->sortingOrder = 5;
    // The component sits on the canvas object, not on the HUD below it, so Update goes on ticking
    // the counter while the HUD is inactive.
    auto* display = canvas->gameObject()->AddComponent<SoloCounterDisplay>();
    display->counter = counter;
    display->songTime = std::move(songTime);

    engine::GameObject* hud = engine::GameObject::Create("Solo HUD", canvas->transform());
    engine::ui::RectTransform* rect = AddRect(hud, {0, -HudTuning::soloPanelTop}, HudTuning::soloPanelSize);
    rect->anchorMin = rect->anchorMax = {0.5f, 1.0f};
    if (longHighway) {
        rect->anchoredPosition = HudTuning::soloMovePosition;
        hud->transform()->SetLocalScale(glm::vec3(HudTuning::soloMoveScale));
    }
    display->panel = AddImage(hud->transform(), "Solo Panel", SlicedSprite(SpriteAtlas::Shared(HighwaySprites::Atlas), "soloPanel", glm::vec4(24)),
                              {0, 0}, HudTuning::soloPanelSize, true)
                         ->rectTransform();
    // Height and font size are divided by the rest scale because Update scales the text again: a
    // tuned size of 28 is built as 40 and shows as 28 at scale 0.7, or as 34 at 0.85.
    display->textObject = AddLabel(hud->transform(), "Solo Text", {0, 0}, glm::vec2(1400.0f, HudTuning::soloPanelSize.y / SoloCounter::restScale.y),
                                   HudTuning::soloFontSize / SoloCounter::restScale.x, {1.0f, 0.93f, 0.55f, 1.0f});
    display->textObject->alignment = engine::TextAlignment::Center;
    display->soloHud = hud;
    hud->SetActive(false);
    return display;
}

void SoloCounterDisplay::Awake() {
    // The seed adds the frame count to the time in milliseconds: frame 600 at 10.5 s gives 11100.
    engine::Random::InitState(static_cast<std::uint32_t>(engine::Time::frameCount() + static_cast<int>(engine::Time::time() * 1000.0f)));
}

void SoloCounterDisplay::Update() {
    if (!counter) return;
    counter->Tick(songTime ? songTime() : 0.0, engine::Time::deltaTime());
    if (soloHud->activeSelf() != counter->hudShown) soloHud->SetActive(counter->hudShown);
    if (!counter->hudShown) return;
    if (textObject->text != counter->text) {
        textObject->text = counter->text;
        // Measured at the rest scale, not the current one, so the panel keeps its width during a
        // pulse: a preferred width of 1000 with a margin of 20 needs 740.
        const float needed = textObject->preferredWidth() * SoloCounter::restScale.x + 2.0f * HudTuning::soloPanelMargin;
        panel->sizeDelta.x = std::max(HudTuning::soloPanelSize.x, needed);
    }
    textObject->transform()->SetLocalScale({counter->textScale.x, counter->textScale.y, 1.0f});
}

}  // namespace zanvel
