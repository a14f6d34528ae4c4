/*
 * Draws how far the song has run as a fill that grows from the left and a marker that moves with
 * its end. Each Update goes through Step, which reads the times from the game manager, has
 * Fraction turn them into a value from 0 to 1, and passes that to Show. Show is the one place that
 * moves the bar and the marker, which keeps the two together.
 */
#include "highway/SongProgress.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "gameplay/GameManager.h"
#include "gameplay/GameplaySession.h"
#include "highway/HighwaySprites.h"
#include "highway/HudColumn.h"
#include "highway/HudTuning.h"
#include "menus/MenuSkin.h"
#include "shell/SpriteAtlas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"

namespace zanvel {

float SongProgress::Fraction(double songTime, double songEnd, bool practice, double practiceStart) {
    const double from = practice ? practiceStart : 0.0;
    const double span = songEnd - from;
    // Written as a negated test so that a NaN span also gives 0, as an empty or negative one does;
    // this also keeps the division below from dividing by zero.
    if (!(span > 0.0)) return 0.0f;
    // At 90 s of a 180 s song this is 0.5; in practice from 60 s it is (90 - 60) / 120 = 0.25.
    // Times outside the span are held at 0 or 1.
    return static_cast<float>(std::clamp((songTime - from) / span, 0.0, 1.0));
}

SongProgress* SongProgress::Build(engine::Transform* canvas, float columnLeft, float columnRight) {
    namespace hud = HudTuning;
    const SpriteAtlas& atlas = SpriteAtlas::Shared(HighwaySprites::Atlas);
    engine::GameObject* column = CreateHudColumn(canvas, "Song Progress", columnLeft, columnRight);
    auto* progress = column->AddComponent<SongProgress>();
    progress->barWidth = hud::progressBarSize.x;
    const auto place = [](engine::ui::Image* image) {
        engine::ui::RectTransform* rect = image->rectTransform();
        rect->anchorMin = rect->anchorMax = {0.5f, 1.0f};
        // With the pivot on the left edge, the x of minus half the width in "at" centres the bar
        // in its column.
        rect->pivot = {0.0f, 0.5f};
    };
    const glm::vec2 at{-hud::progressBarSize.x / 2, -hud::progressBarTop - hud::progressBarSize.y / 2};
    engine::ui::Image* track = AddImage(column->transform(), "Progress Track", atlas.Get("progressBar"), at, hud::progressBarSize);
    place(track);
    track->color = {0.16f, 0.17f, 0.2f, 0.85f};
    progress->bar = AddImage(column->transform(), "Progress Bar", atlas.Get("progressBar"), at, hud::progressBarSize);
    place(progress->bar);
    progress->bar->type = engine::ui::Image::Type::Filled;
    progress->bar->fillMethod = engine::ui::Image::FillMethod::Horizontal;
    progress->bar->color = {0.55f, 0.9f, 0.45f, 1.0f};
    engine::ui::Image* marker = AddImage(column->transform(), "Progress Marker", atlas.Get("progressMarker"), at + glm::vec2(0, -14), {18, 22});
    marker->rectTransform()->anchorMin = marker->rectTransform()->anchorMax = {0.5f, 1.0f};
    marker->transform()->SetLocalEulerAngles({0, 0, 180});  // points up at the bar's end
    progress->marker = marker->rectTransform();
    return progress;
}

void SongProgress::OnEnable() { gameManager_ = GameManager::Find(); }

void SongProgress::Start() { Show(0.0f); }

void SongProgress::Update() { Step(); }

void SongProgress::Step() {
    // During a lead-in with negative song time the bar keeps the 0 that Start gave it.
    if (!gameManager_ || gameManager_->songTime < 0.0) return;
    const GameplaySession* session = GameplaySession::Current();
    const bool practice = session && session->isPractice;
    Show(Fraction(gameManager_->songTime, gameManager_->songLength, practice, gameManager_->practiceStartTime));
}

void SongProgress::Show(float value) {
    fraction = value;
    if (bar) bar->fillAmount = value;
    // The marker's x counts from the column's centre: for a bar 400 wide, 0.25 gives -200 + 100 =
    // -100. Its y stays as built.
    if (marker) marker->anchoredPosition.x = -barWidth / 2 + barWidth * value;
}

}  // namespace zanvel
