/*
 * Builds and drives two small HUD pieces, the song's name and artist and the online spectator
 * count. For the song, Start fills in the texts from the current session and decides between
 * hiding at once and fading after a delay; later calls from outside only pass requests to the
 * fader. The spectator count polls a shared source function each frame and rewrites its label when
 * the number changes.
 */
#include "highway/SongDetails.h"

#include "Song/SongEntry.h"
#include "engine/GameObject.h"
#include "gameplay/GameplaySession.h"
#include "highway/HighwaySprites.h"
#include "highway/HudTuning.h"
#include "menus/CanvasFader.h"
#include "menus/MenuSkin.h"
#include "menus/OfflineServices.h"
#include "shell/GameSettings.h"
#include "shell/SpriteAtlas.h"
#include "ui/CanvasGroup.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace zanvel {

std::string SongDetails::NameLine(const std::string& name, int speedPercent) {
    // At 100 the name stays bare; at 120 "Song" becomes "Song (120%)".
    return speedPercent == 100 ? name : name + " (" + std::to_string(speedPercent) + "%)";
}

SongDetails* SongDetails::Build(engine::Transform* canvas) {
    namespace hud = HudTuning;
    engine::GameObject* root = engine::GameObject::Create("Song Details", canvas);
    engine::ui::RectTransform* rect = AddRect(root, {0, -hud::songDetailsTop}, hud::songDetailsSize);
    // Anchors and pivot share the top centre, so the negative y is the gap between the canvas's
    // top edge and the panel's.
    rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 1.0f};
    root->AddComponent<engine::ui::CanvasGroup>();
    AddImage(root->transform(), "Panel", SlicedSprite(SpriteAtlas::Shared(HighwaySprites::Atlas), "songDetailsPanel", glm::vec4(24)),
             {0, 0}, hud::songDetailsSize, true);
    auto* details = root->AddComponent<SongDetails>();
    details->SongName = AddLabel(root->transform(), "SongName", {0, 20}, {hud::songDetailsSize.x - 40, 50}, 40, {1, 1, 1, 1});
    details->Artist = AddLabel(root->transform(), "Artist", {0, -28}, {hud::songDetailsSize.x - 40, 40}, 30, {0.78f, 0.82f, 0.88f, 1});
    for (engine::ui::Text* text : {details->SongName, details->Artist}) {
        text->alignment = engine::TextAlignment::Center;
        // Each text keeps to one line, 40 units narrower than the panel; a longer name ends in an
        // ellipsis instead of wrapping into the other line.
        text->wrap = false;
        text->overflow = engine::TextOverflow::Ellipsis;
    }
    details->canvasFader = root->AddComponent<CanvasFader>();
    // The object stays active when faded out, ready for the pause menu to show it again.
    details->canvasFader->deactivateWhenHidden = false;
    return details;
}

void SongDetails::Start() {
    const GameplaySession* session = GameplaySession::Current();
    const SongEntry* song = session ? session->currentSong.get() : nullptr;
    // Without a speed setting the song counts as running at 100%, which adds nothing to the name.
    const int speed = GameSettings::songSpeed ? GameSettings::songSpeed->CurrentValue() : 100;
    if (SongName) SongName->text = NameLine(song && song->Name() ? song->Name()->text : std::string(), speed);
    if (Artist) Artist->text = song && song->Artist() ? song->Artist()->text : std::string();
    // Read once here, so ShowNow and Peek go by the setting as it was at the start. A missing
    // setting counts as turned on.
    turnedOff_ = GameSettings::songDisplay && !GameSettings::songDisplay->GetBoolValue();
    // Practice hides the details only at the start: it leaves turnedOff_ alone, so the pause menu
    // can still show them.
    const bool hidden = (session && session->isPractice) || turnedOff_;
    if (!canvasFader) return;
    if (hidden) {
        canvasFader->SetVisibleImmediate(false);
    } else {
        canvasFader->FadeOut(hideDelay);
    }
}

void SongDetails::ShowNow() {
    if (canvasFader && !turnedOff_) canvasFader->FadeIn(0);
}

void SongDetails::HideNow() {
    if (canvasFader) canvasFader->FadeOut(0);
}

// A peek while one runs restarts its wait (the fader does both).
void SongDetails::Peek() {
    if (canvasFader && !turnedOff_) canvasFader->HideTemporarily();
}

SpectatorCount* SpectatorCount::Build(engine::Transform* canvas) {
    engine::GameObject* root = engine::GameObject::Create("Spectator Count", canvas);
    engine::ui::RectTransform* rect = AddRect(root, {-30, -20}, {260, 44});
    rect->anchorMin = rect->anchorMax = rect->pivot = {1.0f, 1.0f};
    auto* count = root->AddComponent<SpectatorCount>();
    // The lambda captures nothing, which lets it convert to the plain function pointer. That
    // pointer is static, so every counter reads the same source.
    count->source = [] {
        const OnlineGame& online = OnlineGame::Current();
        return online.IsConnected() ? online.SpectatorCount() : 0;
    };
    count->label = AddLabel(root->transform(), "Count", {0, 0}, {260, 44}, 30, {0.78f, 0.82f, 0.88f, 1});
    count->label->alignment = engine::TextAlignment::Right;
    return count;
}

void SpectatorCount::Start() {
    const int count = source ? source() : 0;
    if (count == 0 || !label) gameObject()->SetActive(false);
}

void SpectatorCount::Update() {
    const int count = source ? source() : 0;
    // shown starts at -1, so a first count of 0 or more is written; after that the text is rebuilt
    // only on a change.
    if (count != shown && label) {
        shown = count;
        label->text = std::to_string(count);
    }
}

}  // namespace zanvel
