#pragma once
// The main menu scene's own objects as the executable makes them: the fader on its canvas (kept across
// scene loads) and the game state with its colour manager and song scan. Each is made once.
#include "Song/SongScan.h"
#include "engine/GameObject.h"
#include "menus/FadeBehaviour.h"
#include "shell/ColorManager.h"
#include "shell/GlobalVariables.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"

inline void CreateFaderAndGameState() {
    if (!zanvel::FadeBehaviour::Instance) {
        engine::GameObject* fader = engine::GameObject::Create("Fader");
        fader->AddComponent<engine::ui::Canvas>()->sortingOrder = 32767;
        engine::GameObject* image = engine::GameObject::Create("FadeImage", fader->transform());
        image->AddComponent<engine::ui::RectTransform>()->StretchToParent();
        auto* graphic = image->AddComponent<engine::ui::Image>();
        graphic->color = {0, 0, 0, 0};
        image->SetActive(false);
        fader->AddComponent<zanvel::FadeBehaviour>()->fadeGraphic = graphic;
        engine::GameObject::DontDestroyOnLoad(fader);
    }
    if (!zanvel::GlobalVariables::instance) {
        engine::GameObject* state = engine::GameObject::Create("GlobalVariables");
        state->AddComponent<zanvel::ColorManager>();
        state->AddComponent<zanvel::GlobalVariables>();
        engine::GameObject::Create("SongScan")->AddComponent<zanvel::SongScan>();
    }
}
