#include "menus/MainMenuExtras.h"

#include "Song/SongScan.h"
#include "engine/GameObject.h"
#include "engine/RunOptions.h"
#include "gameplay/BassAudioManager.h"
#include "gameplay/CalibrationScene.h"
#include "gameplay/MenuMusic.h"
#include "gameplay/NoteBomber.h"
#include "highway/HighwaySprites.h"
#include "menus/BuildHyperlink.h"
#include "menus/CreditsScroll.h"
#include "menus/MainMenu.h"
#include "menus/MenuSkin.h"
#include "shell/GlobalVariables.h"
#include "shell/SpriteAtlas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace zanvel {

namespace {

constexpr glm::vec2 PanelCentre{380, 486};
constexpr glm::vec2 PanelSize{560, 92};

// The music lives on an object of its own: the panel's object is hidden while nothing plays.
MenuMusic* AddMenuMusic(engine::Transform* canvas) {
    auto* music = engine::GameObject::Create("Menu Music", canvas)->AddComponent<MenuMusic>();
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
    music->nameText = addText("Song", 14, 26, MenuSkin::Text);
    music->artistText = addText("Artist", -18, 20, MenuSkin::Tip);
    music->yearText = addText("Year", -18, 20, MenuSkin::Title);
    music->yearText->alignment = engine::TextAlignment::Right;
    panel->SetActive(false);
    return music;
}

void AddNoteBomber(engine::Transform* canvas) {
    const SpriteAtlas& atlas = SpriteAtlas::Shared(HighwaySprites::Atlas);
    engine::GameObject* shown = engine::GameObject::Create("Bomber", canvas);
    AddRect(shown, {-700, 486}, {360, 96});
    auto* bomber = shown->AddComponent<NoteBomber>();
    bomber->bomberObject = engine::GameObject::Create("Bomber Pictures", shown->transform());
    AddRect(bomber->bomberObject, {0, 0}, {360, 96});
    const engine::Color colours[] = {{0.35f, 0.85f, 0.35f, 1}, {0.95f, 0.3f, 0.3f, 1}, {1.0f, 0.85f, 0.25f, 1}};
    for (std::size_t i = 0; i < bomber->spinners.size(); ++i) {
        engine::ui::Image* gem = AddImage(bomber->bomberObject->transform(), "Spinner", atlas.Get("body"),
                                          {-110.0f + 110.0f * static_cast<float>(i), 0}, {110, 82}, false);
        gem->color = colours[i];
        AddImage(gem->transform(), "Head", atlas.Get("strumHead"), {0, 0}, {110, 82}, false);
        bomber->spinners[i] = gem->gameObject();
    }
    bomber->bomberObject->SetActive(false);
}

}  // namespace

void AddMainMenuExtras(engine::Transform* canvas, ConfirmationMenu* dialog, MainMenuLinks& links) {
    if (!BassAudioManager::Instance()) engine::GameObject::Create("Audio Manager")->AddComponent<BassAudioManager>();

    MenuMusic* music = AddMenuMusic(canvas);
    if (auto* scan = engine::Object::FindObjectOfType<SongScan>()) {
        // The library is empty until the scan ends: the music starts then, and a rescan stops it.
        scan->hooks.stopMenuMusic = [music = engine::Ref<MenuMusic>(music)] {
            if (music) music->Stop(false);
        };
        scan->hooks.startMenuMusic = [music = engine::Ref<MenuMusic>(music)] {
            if (music && !(GlobalVariables::instance && GlobalVariables::instance->returnToSongSelect)) music->Play();
        };
    }
    music->Play();

    AddUpdateNotice(canvas, dialog, engine::RunOptions::Current().newsUrl);
    AddNoteBomber(canvas);
    links.openCalibration = [] { CalibrationScene::Open(); };
    links.openCredits = [] { CreditsScroll::Open(); };
}

}  // namespace zanvel
