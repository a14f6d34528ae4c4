/*
 * Follows the gap before a player's next note and draws a timer for the long ones. Each frame
 * Update turns the next note into a plain record, steps the clock with it and the song time, then
 * copies the clock's text, fill and alpha into the UI. The clock knows nothing of the UI or the
 * player, and its finished state is final: Update then disables the component.
 */
#include "highway/Countdown.h"

#include <cmath>

#include "engine/GameObject.h"
#include "gameplay/BasePlayer.h"
#include "gameplay/GameManager.h"
#include "gameplay/GameplaySession.h"
#include "highway/HighwaySprites.h"
#include "highway/HudColumn.h"
#include "highway/HudTuning.h"
#include "menus/MenuSkin.h"
#include "shell/GameSettings.h"
#include "shell/SpriteAtlas.h"
#include "ui/CanvasGroup.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace zanvel {

// Ends a count but leaves seenNote_ set, so the same note cannot start another one. Alpha goes
// back to 1 for the next count.
void CountdownClock::Hide() {
    shown_ = false;
    alpha_ = 1.0f;
    counting_ = false;
}

void CountdownClock::Step(double t, const std::optional<NextNote>& next, int currentMeasure) {
    if (finished_) return;
    // The next note is read only between counts; a running count goes by the times stored when it
    // began.
    if (!counting_) {
        if (next && next->previousEnd && t < *next->previousEnd + afterLastNote) return;
        if (!next) {
            finished_ = true;
            Hide();
            return;
        }
        // A note is judged once while it stays next. Without this, a count that has hidden itself
        // with 2 s left would be set up again on each later frame.
        if (next->id == seenNote_) return;
        seenNote_ = next->id;
        // The break is measured between the notes, so a gap of exactly 10 s counts even though
        // the check runs 0.2 s after the last note.
        const double from = next->previousEnd ? *next->previousEnd : t;
        if (next->time - from < minimumGap) return;
        counting_ = true;
        start_ = from;
        end_ = next->time;
        noteMeasure_ = next->measure;
        shownValue_ = -1;
        shown_ = true;
    }
    if (t >= end_) {
        Hide();
        return;
    }
    const double left = end_ - t;
    const int wholeSeconds = static_cast<int>(left);
    // Measure mode changes only the number shown; hiding and fading still go by seconds.
    const int value = measureMode ? noteMeasure_ - currentMeasure : wholeSeconds;
    if (value != shownValue_) {
        shownValue_ = value;
        text_ = std::to_string(value);
    }
    const double span = end_ - start_;
    // For a break from 20 to 30 s, t = 22.5 gives the text 7 and a fill of 0.75; at 27.5 the alpha
    // is 0.5, and just after 28 the timer hides.
    fill_ = span > 0.0 ? static_cast<float>(1.0 - (t - start_) / span) : 0.0f;
    if (wholeSeconds < 2) {
        Hide();
        return;
    }
    alpha_ = wholeSeconds < 3 ? static_cast<float>(left - 2.0) : 1.0f;
}

std::optional<CountdownClock::NextNote> Countdown::NextNoteOf(const BasePlayer& player, const GameManager* manager) {
    const Note* note = player.GetNextNote();
    if (!note) return std::nullopt;
    CountdownClock::NextNote next{note, note->time, std::nullopt, 0};
    if (player.nextNoteIndex > 0) {
        const Note& previous = *player.Notes()[static_cast<size_t>(player.nextNoteIndex - 1)];
        // A sustained note ends after its length, and the break starts there.
        next.previousEnd = static_cast<double>(previous.time) + previous.length;
    }
    // Without a grid the measure stays 0.
    if (const BeatGrid* grid = manager ? manager->GetSyncTrack() : nullptr) next.measure = grid->GetBeatIndexAt(*note);
    return next;
}

Countdown* Countdown::Build(engine::Transform* canvas, BasePlayer* player, float columnLeft, float columnRight, float viewHeight) {
    namespace hud = HudTuning;
    const SpriteAtlas& atlas = SpriteAtlas::Shared(HighwaySprites::Atlas);
    engine::GameObject* column = CreateHudColumn(canvas, "Countdown", columnLeft, columnRight);
    auto* countdown = column->AddComponent<Countdown>();
    countdown->player = player;
    if (player) player->countdown = countdown;
    engine::GameObject* box = engine::GameObject::Create("Timer", column->transform());
    // With viewHeight 0.5 the view's top lies half the canvas down, and the timer's own offset
    // below it is halved too.
    const float viewTop = (1.0f - viewHeight) * hud::canvasHeight;
    engine::ui::RectTransform* rect = AddRect(box, {0, -(viewTop + hud::countdownTop * viewHeight)}, hud::countdownSize);
    rect->anchorMin = rect->anchorMax = {0.5f, 1.0f};
    box->transform()->SetLocalScale(glm::vec3(viewHeight));
    countdown->group = box->AddComponent<engine::ui::CanvasGroup>();
    countdown->timerImage = AddImage(box->transform(), "Timer Panel", SlicedSprite(atlas, "scorePanel", glm::vec4(24)), {0, 0},
                                     hud::countdownSize, true);
    countdown->timerText = AddLabel(box->transform(), "Timer Text", {0, 12}, {hud::countdownSize.x, 80}, hud::countdownFontSize,
                                    {1, 1, 1, 1});
    countdown->timerText->alignment = engine::TextAlignment::Center;
    countdown->timerText->wrap = false;
    const glm::vec2 fillSize{hud::countdownSize.x - 40, 16};
    countdown->fill = AddImage(box->transform(), "Fill", atlas.Get("countdownFill"), {-fillSize.x / 2, -hud::countdownSize.y / 2 + 20}, fillSize);
    countdown->fill->rectTransform()->pivot = {0, 0.5f};
    countdown->fill->type = engine::ui::Image::Type::Filled;
    countdown->fill->fillMethod = engine::ui::Image::FillMethod::Horizontal;
    countdown->fill->color = {0.35f, 0.85f, 1.0f, 1.0f};
    box->SetActive(false);
    return countdown;
}

void Countdown::Start() {
    const GameplaySession* session = GameplaySession::Current();
    // In practice gameManager_ is left null as well, so Update would return at once.
    if (session && session->isPractice) {
        gameObject()->SetActive(false);
        return;
    }
    Show(false);
    clock.measureMode = GameSettings::measureCountdown && GameSettings::measureCountdown->GetBoolValue();
    gameManager_ = GameManager::Find();
}

void Countdown::Show(bool shown) {
    // The image's parent is the box, so the component's own object stays active.
    if (timerImage) timerImage->transform()->parent()->gameObject()->SetActive(shown);
}

void Countdown::Update() {
    if (!player || !gameManager_) return;
    const BeatGrid* grid = gameManager_->GetSyncTrack();
    clock.Step(gameManager_->songTime, NextNoteOf(*player, gameManager_), grid ? grid->currentMeasureIndex : 0);
    active = clock.shown();
    Show(active);
    if (active) {
        timerText->text = clock.text();
        fill->fillAmount = clock.fill();
        group->alpha = clock.alpha();
    }
    // Comes after Show, so the timer is already hidden when the updates stop.
    if (clock.finished()) SetEnabled(false);
}

}  // namespace zanvel
