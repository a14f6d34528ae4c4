/*
 * Prepares one player's notes for drawing and serves the per-frame pass of the derived renderers.
 * Start collects the inputs not set beforehand, derives the lane spacing and look-ahead time,
 * fills the pool and registers for the fade limits. In a frame, ScanNotes sets notesUsed to 0 and
 * hands notes to the kind's callback, which can claim pool slots through ShowNextNote;
 * HideUnusedNotes then clears what the previous frame left active. That order matters, because
 * notesUsed is both the next free slot and the start of the leftovers.
 */
#include "highway/BaseNoteRenderer.h"

#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "gameplay/BasePlayer.h"
#include "gameplay/GameManager.h"
#include "gameplay/PlayerProfile.h"
#include "highway/TrackFadeManager.h"
#include "render/SpriteRenderer.h"
#include "shell/GameSettings.h"
#include "shell/GameUtils.h"

namespace zanvel {

BaseNoteRenderer::BaseNoteRenderer() = default;

void BaseNoteRenderer::Start() {
    gameManager = GameManager::Find();
    fadeManager = gameObject()->GetComponent<TrackFadeManager>();
    if (basePlayer) {
        if (!notes) notes = &basePlayer->Notes();
        if (!profile && basePlayer->Slot() && basePlayer->Slot()->profile) profile = &basePlayer->Profile();
    }
    if (!noteTime && gameManager) noteTime = [manager = gameManager] { return manager->DrawTime(); };
    // Two lanes at least: the spacing divides by laneCount - 1.
    if (!(laneCount >= 2)) throw std::logic_error("A note renderer needs at least two lanes");
    if (!noteTemplate) throw std::logic_error("A note renderer needs a note template");
    // Spreads the lanes evenly about x = 0: with firstNoteXPos -1 and five lanes the spacing is 2
    // / 4 = 0.5, so the lanes lie at -1, -0.5, 0, 0.5 and 1.
    laneSpacing = firstNoteXPos * -2.0f / (laneCount - 1.0f);
    if (profile) noteSpeed = static_cast<float>(profile->noteSpeed.CurrentValue());
    // This call and ApplyLeftyFlip are virtual, so whatever a kind's overrides read must be set
    // before this Start runs.
    CreateNotePool();
    if (profile && profile->leftyFlip.GetBoolValue()) ApplyLeftyFlip();
    scrollDistance = 0;
    // A far limit 14 beyond the strike line at speed 7 gives 2. ApplyFade repeats the division,
    // since ScanNotes stops at this time.
    lookAheadTime = (farPosition - strikeLinePosition) / noteSpeed;
    hideNotes = profile && profile->HasModChartModifier() && !profile->HasModifier(StrikeCore::Modifier::ModPrep);
    if (fadeManager) fadeManager->Register(this);
}

void BaseNoteRenderer::OnDestroy() {
    if (fadeManager) fadeManager->Unregister(this);
}

void BaseNoteRenderer::ApplyFade(float near, float far, float, float) {
    nearPosition = near;
    farPosition = far;
    lookAheadTime = (far - strikeLinePosition) / noteSpeed;
}

// Before the pool exists this only stores the palette, and CreateNotePool passes it on to the
// objects it makes.
void BaseNoteRenderer::SetPalette(NoteColorPalette* value) {
    palette = value;
    for (engine::GameObject* object : poolObjects) {
        if (auto* holder = object->GetComponent<INotePaletteHolder>()) holder->SetPalette(value);
    }
}

// Negating both values mirrors the lanes about x = 0; a second call undoes the first.
void BaseNoteRenderer::ApplyLeftyFlip() {
    firstNoteXPos = -firstNoteXPos;
    laneSpacing = -laneSpacing;
}

void BaseNoteRenderer::CreateNotePool() {
    poolObjects.assign(static_cast<std::size_t>(poolSize), nullptr);
    poolNotes.assign(static_cast<std::size_t>(poolSize), nullptr);
    const float g = static_cast<float>(GameSettings::gemSize ? GameSettings::gemSize->CurrentValue() : 100) / 100.0f;
    const bool chaos = chaosMode();
    for (std::size_t i = 0; i < poolObjects.size(); ++i) {
        engine::GameObject* object = noteTemplate();
        object->SetActive(false);
        object->transform()->SetParent(transform(), false);
        object->transform()->SetLocalScale({g * noteScaleX, g * noteScaleY, 0});
        INoteObject* note = object->GetComponent<INoteObject>();
        if (note == nullptr) throw std::logic_error("The note template makes objects without a note component");
        if (auto* holder = object->GetComponent<INotePaletteHolder>()) holder->SetPalette(palette);
        if (chaos && engine::Random::Range(0, 2) == 1) {
            glm::vec3 scale = object->transform()->localScale();
            scale.y = -g * noteScaleY;
            object->transform()->SetLocalScale(scale);
        }
        // Read back after the chaos flip, so the note's base scale keeps a negative y.
        note->SetBaseScale(object->transform()->localScale());
        poolObjects[i] = object;
        poolNotes[i] = note;
    }
}

// ScanNotes only moves firstActiveIndex forward, so going back in the song needs this call to
// bring earlier notes back.
void BaseNoteRenderer::Reset() {
    firstActiveIndex = 0;
    heldSustains.clear();
}

glm::vec3 BaseNoteRenderer::GetLanePosition(int lane, float depth) const {
    return {firstNoteXPos + laneSpacing * static_cast<float>(lane), 0, depth};
}

float BaseNoteRenderer::GetLaneWidth(int) const { return laneWidth; }

float BaseNoteRenderer::DepthOf(double time) const {
    return GameUtils::TimeToPosition(time, NoteTime(), strikeLinePosition, noteSpeed);
}

void BaseNoteRenderer::UpdateVisibleWindow() {
    const double t = NoteTime();
    backEdgeTime = GameUtils::PositionToTime(nearPosition, t, strikeLinePosition, noteSpeed);
    frontEdgeTime = GameUtils::PositionToTime(farPosition, t, strikeLinePosition, noteSpeed);
}

void BaseNoteRenderer::HideObjectsFrom(const std::vector<engine::GameObject*>& objects, int start) {
    for (std::size_t i = static_cast<std::size_t>(std::max(start, 0)); i < objects.size(); ++i) {
        // Slots are filled from 0 without gaps, so the first inactive object ends the leftovers:
        // after 12 notes and then 9, slots 9 to 11 are hidden and the loop stops at 12.
        if (!objects[i]->activeSelf()) break;
        objects[i]->SetActive(false);
    }
}

INoteObject* BaseNoteRenderer::ShowNextNote(const glm::vec3& position, int lane, const Note& note, bool starPowerLook,
                                            bool lefty) {
    if (notesUsed >= static_cast<int>(poolObjects.size())) return nullptr;
    const auto index = static_cast<std::size_t>(notesUsed++);
    INoteObject* object = poolNotes[index];
    object->Show(position, lane, note, starPowerLook, lefty);
    // A hidden note still takes its slot and receives its data; only its activation is withheld.
    poolObjects[index]->SetActive(!hideNotes);
    return object;
}

namespace highwaydetail {
void PlaceStripe(engine::GameObject* object, engine::SpriteRenderer* renderer, glm::vec2 size, engine::Color color,
                 glm::vec3 position) {
    object->SetActive(true);
    renderer->size = size;
    renderer->color = color;
    object->transform()->SetLocalPosition(position);
}
}  // namespace highwaydetail

}  // namespace zanvel
