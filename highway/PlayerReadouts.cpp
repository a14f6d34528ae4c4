/*
 * Creates two hidden labels at the top of a player's column and fills them from that player's
 * profile and hits. Build makes the component and both labels, Start decides which of them to
 * show, and Update rewrites the accuracy label as hits come in. A label's active flag carries
 * Start's decision over to Update, so no separate setting is kept.
 */
#include "highway/PlayerReadouts.h"

#include <fmt/format.h>

#include <numeric>

#include "engine/GameObject.h"
#include "gameplay/BasePlayer.h"
#include "gameplay/PlayerProfile.h"
#include "highway/HudColumn.h"
#include "highway/HudTuning.h"
#include "menus/MenuSkin.h"
#include "menus/OfflineServices.h"
#include "shell/GameSettings.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace zanvel {

PlayerReadouts* PlayerReadouts::Build(engine::Transform* canvas, BasePlayer* player, float columnLeft, float columnRight) {
    namespace hud = HudTuning;
    engine::GameObject* column = CreateHudColumn(canvas, "Player Readouts", columnLeft, columnRight);
    auto* readouts = column->AddComponent<PlayerReadouts>();
    readouts->player = player;
    auto label = [&](const char* name, float top, float size, glm::vec2 box) {
        engine::ui::Text* text = AddLabel(column->transform(), name, {0, -top}, box, size, {1, 1, 1, 1});
        // Both anchors sit at the top centre of the column, so a label keeps its distance from the
        // top edge whatever the column's height.
        text->rectTransform()->anchorMin = text->rectTransform()->anchorMax = {0.5f, 1.0f};
        text->alignment = engine::TextAlignment::Center;
        text->wrap = false;
        text->gameObject()->SetActive(false);
        return text;
    };
    readouts->nameText = label("Player Name", hud::playerNameTop, hud::playerNameFontSize, hud::playerNameSize);
    readouts->accuracyText = label("Accuracy", hud::accuracyTop, hud::accuracyFontSize, hud::accuracySize);
    return readouts;
}

// Offsets are in seconds and change sign here: -0.0125 prints as 12.5 ms, 0.02 as -20.0 ms.
std::string PlayerReadouts::AccuracyText(float lastOffset, float averageOffset) {
    return fmt::format("Accuracy: {:.1f} ms\nAverage: {:.1f} ms", lastOffset * -1000.0f, averageOffset * -1000.0f);
}

void PlayerReadouts::Start() {
    // Without a profile both labels stay inactive, and Update then returns at its first test.
    if (!player || !player->Slot() || !player->Slot()->profile) return;
    const PlayerProfile& profile = player->Profile();
    const bool online = OnlineGame::Current().IsConnected();
    const bool showName = profile.displayName.GetBoolValue() ||
                          (online && GameSettings::showRemoteNames && GameSettings::showRemoteNames->GetBoolValue());
    if (showName) {
        nameText->text = profile.playerName.CurrentValue();
        nameText->gameObject()->SetActive(true);
    }
    if (profile.isAccuracyDisplay.GetBoolValue() && !player->IsRemote()) {
        accuracyText->text = AccuracyText(0, 0);
        accuracyText->gameObject()->SetActive(true);
    }
}

void PlayerReadouts::Update() {
    if (!accuracyText->gameObject()->activeSelf() || !player) return;
    const auto& offsets = player->hitOffsets;
    // Refreshed once per hit.
    const std::size_t hits = static_cast<std::size_t>(player->notesHit);
    // The empty test protects back() and the division below. Since it returns before shownHits_
    // changes, a hit whose offset is not there yet is tried again next frame.
    if (hits == shownHits_ || offsets.empty()) return;
    shownHits_ = hits;
    // The average covers the offsets held in the list, which need not be as many as notesHit. The
    // 0.0f start keeps the sum in floats; an int 0 would cut off the fractions.
    const float average = std::accumulate(offsets.begin(), offsets.end(), 0.0f) / static_cast<float>(offsets.size());
    accuracyText->text = AccuracyText(offsets.back(), average);
}

}  // namespace zanvel
