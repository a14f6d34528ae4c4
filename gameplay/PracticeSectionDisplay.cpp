/*
 * Drives the text and alpha of one label from the song clock. SetSections loads the list and
 * starts the fade for its first entry, Update feeds Step, and ShowSectionAtCurrentTime jumps
 * straight to a settled name. Step only moves currentIndex forward, by at most one section a call,
 * so a jump back in time needs one of the other two.
 */
#include "gameplay/PracticeSectionDisplay.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "gameplay/GameManager.h"
#include "gameplay/GameplaySession.h"
#include "ui/Text.h"

namespace zanvel {

void PracticeSectionDisplay::Awake() {
    const GameplaySession* session = GameplaySession::Current();
    if (!session || !session->isPractice) {
        Destroy(this);
        return;
    }
    if (sectionDisplay) {
        sectionDisplay->text.clear();
        sectionDisplay->SetEnabled(false);
    }
}

double PracticeSectionDisplay::SongTime() const { return gameManager ? gameManager->NoteTime() : 0.0; }

void PracticeSectionDisplay::SetAlpha(float alpha) {
    if (sectionDisplay) sectionDisplay->color.a = std::clamp(alpha, 0.0f, 1.0f);
}

void PracticeSectionDisplay::SetSections(std::vector<std::string> names, std::vector<float> startTimes) {
    if (sectionDisplay) sectionDisplay->SetEnabled(true);
    names_ = std::move(names);
    startTimes_ = std::move(startTimes);
    // Gives each name exactly one start time, so an index valid for names_ is valid here too;
    // missing times become 0 and surplus ones are dropped.
    startTimes_.resize(names_.size(), 0.0f);
    currentIndex = 0;
    nameShown = false;
    settled = false;
}

void PracticeSectionDisplay::ShowSectionAtCurrentTime() {
    if (names_.empty()) return;
    const double now = SongTime();
    currentIndex = 0;
    // Relies on ascending start times: with starts 0, 10 and 20, time 12 stops at index 1.
    while (currentIndex + 1 < static_cast<int>(names_.size()) && now >= startTimes_[static_cast<size_t>(currentIndex + 1)]) {
        ++currentIndex;
    }
    if (sectionDisplay) sectionDisplay->text = names_[static_cast<size_t>(currentIndex)];
    SetAlpha(1.0f);
    nameShown = true;
    settled = true;
}

void PracticeSectionDisplay::Step(double songTime) {
    if (names_.empty()) return;
    const int next = currentIndex + 1;
    if (next < static_cast<int>(names_.size()) && songTime >= startTimes_[static_cast<size_t>(next)]) {
        currentIndex = next;
        nameShown = false;
        settled = false;
    }
    if (settled) return;
    const double d = songTime - startTimes_[static_cast<size_t>(currentIndex)];
    // For a start at 10, time 10.25 has the old name at alpha 0.5, 10.5 swaps the text at alpha 0,
    // and 10.75 is back at 0.5. If a long frame skips past 11 before the swap, !nameShown still
    // brings it here to change the text, and settling waits for the next step.
    if (d < 1.0 || !nameShown) {
        if (d < FadeLength) {
            SetAlpha(1.0f - static_cast<float>(d / FadeLength));
        } else {
            if (!nameShown && sectionDisplay) sectionDisplay->text = names_[static_cast<size_t>(currentIndex)];
            nameShown = true;
            SetAlpha(static_cast<float>((d - FadeLength) / FadeLength));
        }
        return;
    }
    SetAlpha(1.0f);
    settled = true;
}

void PracticeSectionDisplay::Update() { Step(SongTime()); }

}  // namespace zanvel
