/*
 * Draws the beat grid through a pool in which slot s shows line firstBeat + s. Start finds the
 * last line worth drawing and builds the pool; Update then skips passed lines by raising
 * firstBeat, fills slots until the far limit, and hides the slots left over. This relies on line
 * times in ascending order, since the scan stops at the first line that is too far away.
 */
#include "highway/BeatRenderer.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "gameplay/BasePlayer.h"
#include "gameplay/GameManager.h"
#include "gameplay/PlayerProfile.h"
#include "highway/HighwaySprites.h"
#include "highway/TrackFadeManager.h"
#include "render/SpriteRenderer.h"
#include "shell/SpriteAtlas.h"

namespace zanvel {

void BeatRenderer::Start() {
    fadeManager_ = gameObject()->GetComponent<TrackFadeManager>();
    GameManager* manager = GameManager::Find();
    if (player) {
        if (!notes) notes = &player->Notes();
        if (player->Slot() && player->Slot()->profile) noteSpeed = static_cast<float>(player->Profile().noteSpeed.CurrentValue());
    }
    if (manager) {
        if (!beatGrid) beatGrid = manager->GetSyncTrack();
        if (!drawTime) drawTime = [manager] { return manager->DrawTime(); };
    }
    FindLastBeat();
    BuildPool();
    if (fadeManager_) fadeManager_->Register(this);
    // With such a modifier the player gets no beat lines, although the pool has been built.
    if (player && player->Slot() && player->Slot()->profile && player->Profile().HasModChartModifier()) SetEnabled(false);
}

void BeatRenderer::OnDestroy() {
    if (fadeManager_) fadeManager_->Unregister(this);
}

void BeatRenderer::ApplyFade(float near, float far, float, float) {
    farLimit = far;
    nearLimit = near;
}

// Needed as well when the notes or the grid change, because lastBeat is otherwise computed only in
// Start.
void BeatRenderer::Reset() {
    firstBeat = 0;
    FindLastBeat();
}

void BeatRenderer::FindLastBeat() {
    float end = 0;
    bool any = false;
    if (notes) {
        for (const auto& note : *notes) {
            any = true;
            end = std::max(end, note->time + note->length);
        }
    }
    const int lines = beatGrid ? beatGrid->GetLineCount() : 0;
    if (!any || lines == 0) {
        // An index of -1 ends Update's scan at its first test, so no line is drawn without notes
        // or grid lines.
        lastBeat = -1;
        return;
    }
    // The lines end with the first one at or after the end of the last note.
    lastBeat = lines - 1;
    while (lastBeat > 0 && !(beatGrid->lineTimes[static_cast<std::size_t>(lastBeat)] < end)) --lastBeat;
    // The loop stopped on a line before the end, so this steps to the one that closes the song.
    // With lines at 0, 1, 2, 3 and an end of 1.5, it stops at index 1 and lastBeat becomes 2.
    if (lastBeat < lines - 1) ++lastBeat;
}

void BeatRenderer::BuildPool() {
    const engine::Sprite& sprite = SpriteAtlas::Shared(HighwaySprites::Atlas).Get("beatLine");
    for (int i = 0; i < lineCount; ++i) {
        engine::GameObject* line = engine::GameObject::Create("Beatline");
        line->SetActive(false);
        line->transform()->SetParent(transform(), false);
        line->transform()->SetLocalEulerAngles({90, 0, 0});
        line->transform()->SetLocalScale({lineWidth, 1, 0});
        auto* renderer = line->AddComponent<engine::SpriteRenderer>();
        renderer->sprite = sprite;
        renderer->size = lineSize;
        renderer->sortingOrder = -10000;
        lineObjects.push_back(line);
        lineTransforms.push_back(line->transform());
        lineRenderers.push_back(renderer);
    }
}

void BeatRenderer::Update() {
    if (!beatGrid || !drawTime) return;
    const double now = drawTime();
    // A rewind brings passed lines back.
    if (now < lastTime_) firstBeat = 0;
    lastTime_ = now;
    int slot = 0;
    // Slots index the pool arrays directly, so lineCount must not be raised once BuildPool has
    // run.
    while (slot < lineCount) {
        const int i = firstBeat + slot;
        if (i > lastBeat) break;
        const auto index = static_cast<std::size_t>(i);
        const float z = static_cast<float>((static_cast<double>(beatGrid->lineTimes[index]) - now) * noteSpeed) + zOffset + lineLift;
        if (z > farLimit) break;
        if (z <= nearLimit) {
            // The slot stays free while firstBeat moves on, so the next pass tries the following
            // line for the same slot.
            ++firstBeat;
            continue;
        }
        const BeatLineKind kind = beatGrid->lineKinds[index];
        float width = 1;
        engine::Color color = strongBeatColor;
        switch (kind) {
            case BeatLineKind::MEASURE: width = 2.2f; color = measureColor; break;
            case BeatLineKind::BEAT_STRONG: width = 1.1f; break;
            case BeatLineKind::BEAT_WEAK: width = 0.55f; color = weakBeatColor; break;
        }
        const auto s = static_cast<std::size_t>(slot);
        lineObjects[s]->SetActive(true);
        lineTransforms[s]->SetLocalPosition({0, 0, z});
        // The quad lies flat, so its y scale is the extent along the highway: at lineWidth 1 and
        // height 0.14, a measure covers 0.308 and a weak beat 0.077.
        lineTransforms[s]->SetLocalScale({lineWidth, lineWidth * width, 0});
        lineRenderers[s]->color = color;
        ++slot;
    }
    for (auto s = static_cast<std::size_t>(slot); s < lineObjects.size() && lineObjects[s]->activeSelf(); ++s) {
        lineObjects[s]->SetActive(false);
    }
}

// Update no longer runs to hide the lines once the component is disabled, so they are all switched
// off here.
void BeatRenderer::OnDisable() {
    for (engine::GameObject* line : lineObjects) line->SetActive(false);
}

}  // namespace zanvel
