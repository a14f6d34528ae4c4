/*
 * Shows the calibrator's notes as pooled UI objects moving towards a strike line that flashes as
 * they pass. The calibrator on the same game object supplies the notes and the current time. Each
 * update gives pool objects, in order, to the notes in the visible time window and hides the rest.
 */
#include "gameplay/CalVideoRenderer.h"

#include "engine/GameObject.h"
#include "gameplay/Calibrator.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"

namespace zanvel {

void CalVideoRenderer::Start() { MakePool(); }

void CalVideoRenderer::MakePool() {
    // Without a note factory nothing is built, and the next UpdateNotes tries again.
    if (!pool_.empty() || !noteModel) return;
    calibrator_ = gameObject()->GetComponent<Calibrator>();
    for (int i = 0; i < PoolSize; ++i) {
        engine::GameObject* note = noteModel(transform());
        note->SetActive(false);
        pool_.push_back(note);
    }
    // Read before any hit or flash recolours them, as UpdateNotes restores these values.
    if (auto* image = pool_.front()->GetComponent<engine::ui::Image>()) normalMaterial = image->color;
    if (strikelineRenderer) strikeLineMaterial = strikelineRenderer->color;
}

void CalVideoRenderer::UpdateNotes() {
    MakePool();
    if (!calibrator_) calibrator_ = gameObject()->GetComponent<Calibrator>();
    if (!calibrator_) return;
    const std::vector<CalNote>& notes = calibrator_->notes;
    const double now = calibrator_->currentTime;

    if (const CalNote* nearest = calibrator_->NearestNote(); nearest && strikelineRenderer) {
        const double untilNote = nearest->time - now;
        if (untilNote < 0) strikelineRenderer->color = flashMaterial;
        // The flash lasts 0.2 s: at -0.1 the line is lit, at -0.3 it is normal again.
        if (untilNote < -0.2) strikelineRenderer->color = strikeLineMaterial;
    }

    const double nearEnd = boardNearPos / Speed + now;
    const double farEnd = boardFarPos / Speed + now;
    std::size_t drawn = 0;
    int firstDrawn = -1;
    for (std::size_t i = static_cast<std::size_t>(std::max(firstVisibleNote, 0)); i < notes.size(); ++i) {
        const CalNote& note = notes[i];
        if (note.time < nearEnd) continue;
        // Relies on the notes being sorted by time.
        if (note.time > farEnd) break;
        if (drawn >= pool_.size()) break;
        if (firstDrawn < 0) firstDrawn = static_cast<int>(i);
        engine::GameObject* object = pool_[drawn++];
        object->SetActive(true);
        if (auto* rect = object->GetComponent<engine::ui::RectTransform>()) {
            rect->anchoredPosition = strikePosition + glm::vec2{0, static_cast<float>(note.time - now) * Speed * canvasPerUnit};
        }
        if (auto* image = object->GetComponent<engine::ui::Image>()) image->color = note.hit ? hitMaterial : normalMaterial;
    }
    if (firstDrawn >= 0) firstVisibleNote = firstDrawn;
    // Active objects always fill the front of the pool, so the first inactive one ends the loop.
    for (std::size_t k = drawn; k < pool_.size() && pool_[k]->activeSelf(); ++k) pool_[k]->SetActive(false);
}

}  // namespace zanvel
