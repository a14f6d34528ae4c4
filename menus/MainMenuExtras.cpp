#include "menus/MainMenuExtras.h"

#include "Song/SongScan.h"
#include "engine/GameObject.h"
#include "engine/RunOptions.h"
#include "gameplay/BassAudioManager.h"
#include "gameplay/CalibrationScene.h"
#include "gameplay/MenuMusic.h"
#include "gameplay/NoteBomber.h"
#include "menus/BuildHyperlink.h"
#include "menus/CreditsScroll.h"
#include "menus/MainMenu.h"
#include "menus/MenuSkin.h"
#include "shell/GlobalVariables.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Selectable.h"
#include "ui/Text.h"

namespace zanvel {

namespace {

constexpr glm::vec2 PanelCentre{380, 486};
constexpr glm::vec2 PanelSize{560, 92};

// The music lives under the main menu, so that song select's previews take over while the menu is
// hidden; the panel's object is hidden while nothing plays.
MenuMusic* AddMenuMusic(engine::Transform* canvas, engine::Transform* menu) {
    auto* music = engine::GameObject::Create("Menu Music", menu)->AddComponent<MenuMusic>();
    music->playOnEnable = true;
    engine::GameObject* panel = engine::GameObject::Create("Now Playing", canvas);
    AddRect(panel, PanelCentre, PanelSize);
    AddImage(panel->transform(), "Panel", MenuSkin::Shared().panel, {0, 0}, PanelSize, true);
    // Shown where a song has no album art of its own.
    AddImage(panel->transform(), "Default Art", MenuSkin::Shared().pieWell, {-PanelSize.x / 2 + 48, 0}, {68, 68}, false);
    engine::GameObject* art = engine::GameObject::Create("Album Art", panel->transform());
    AddRect(art, {-PanelSize.x / 2 + 48, 0}, {68, 68});
    music->albumArt = art->AddComponent<engine::ui::RawImage>();
    music->albumArt->raycastTarget = false;
    const float textLeft = -PanelSize.x / 2 + 96, textWidth = PanelSize.x - 116;
    auto addText = [&](const char* name, float y, float size, const engine::Color& colour) {
        engine::ui::Text* text = AddLabel(panel->transform(), name, {textLeft + textWidth / 2, y}, {textWidth, size + 8}, size, colour);
        text->wrap = false;
        text->richText = false;
        return text;
    };
    music->nowPlaying = panel;
    music->nameText = addText("Song", 18, 26, MenuSkin::Text);
    music->artistText = addText("Artist", -12, 20, MenuSkin::Tip);
    music->yearText = addText("Year", -12, 20, MenuSkin::Title);
    music->yearText->alignment = engine::TextAlignment::Right;
    // How far the song has played: a thin bar along the panel's bottom edge.
    engine::GameObject* bar = engine::GameObject::Create("Progress", panel->transform());
    AddRect(bar, {textLeft + textWidth / 2, -36}, {textWidth, 4});
    bar->AddComponent<engine::ui::Image>()->color = {1, 1, 1, 0.12f};
    engine::GameObject* fill = engine::GameObject::Create("Fill", bar->transform());
    auto* fillRect = fill->AddComponent<engine::ui::RectTransform>();
    fillRect->sizeDelta = {0, 0};  // exactly the span the slider gives it
    fill->AddComponent<engine::ui::Image>()->color = MenuSkin::Title;
    auto* slider = bar->AddComponent<engine::ui::Slider>();
    slider->fillRect = fillRect;
    panel->AddComponent<MenuMusicProgress>()->progressSlider = slider;
    panel->SetActive(false);
    return music;
}

// Bomber mode's pictures: three spiked rings of the menu skin (the main menu loads no highway art).
void AddNoteBomber(engine::Transform* canvas) {
    const MenuSkin& skin = MenuSkin::Shared();
    engine::GameObject* shown = engine::GameObject::Create("Bomber", canvas);
    AddRect(shown, {-700, 486}, {360, 96});
    auto* bomber = shown->AddComponent<NoteBomber>();
    bomber->bomberObject = engine::GameObject::Create("Bomber Pictures", shown->transform());
    AddRect(bomber->bomberObject, {0, 0}, {360, 96});
    const engine::Color colours[] = {{0.35f, 0.85f, 0.35f, 1}, {0.95f, 0.3f, 0.3f, 1}, {1.0f, 0.85f, 0.25f, 1}};
    for (std::size_t i = 0; i < bomber->spinners.size(); ++i) {
        engine::ui::Image* picture = AddImage(bomber->bomberObject->transform(), "Spinner", skin.pieRingTier3,
                                              {-110.0f + 110.0f * static_cast<float>(i), 0}, {90, 90}, false);
        picture->color = colours[i];
        engine::ui::Image* core = AddImage(picture->transform(), "Core", skin.pieFill, {0, 0}, {60, 60}, false);
        core->color = colours[(i + 1) % 3];
        bomber->spinners[i] = picture->gameObject();
    }
    bomber->bomberObject->SetActive(false);
}

}  // namespace

void AddMainMenuExtras(engine::Transform* canvas, engine::Transform* menu, ConfirmationMenu* dialog, MainMenuLinks& links) {
    if (!BassAudioManager::Instance()) engine::GameObject::Create("Audio Manager")->AddComponent<BassAudioManager>();

    MenuMusic* music = AddMenuMusic(canvas, menu);
    if (auto* scan = engine::Object::FindObjectOfType<SongScan>()) {
        // The library is empty until the scan ends: the music starts then, and a rescan stops it.
        scan->hooks.stopMenuMusic = [music = engine::Ref<MenuMusic>(music)] {
            if (music) music->Stop(false);
        };
        scan->hooks.startMenuMusic = [music = engine::Ref<MenuMusic>(music)] {
            if (music && !(GlobalVariables::instance && GlobalVariables::instance->returnToSongSelect)) music->Play();
        };
    }

    AddUpdateNotice(canvas, dialog, engine::RunOptions::Current().newsUrl);
    AddNoteBomber(canvas);
    links.openCalibration = [] { CalibrationScene::Open(); };
    links.openCredits = [] { CreditsScroll::Open(); };
}

}  // namespace zanvel
