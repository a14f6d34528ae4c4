/*
 * Follows SongLibrary::ActiveFilterNames by comparing it each frame with what was last shown.
 * OnEnable snaps the header to the right height, while later changes between no filters and some
 * go through Resize. A change of names alone only rewrites the label.
 */
#include "menus/FilterDisplayPanel.h"

#include <algorithm>

#include "Song/SongLibrary.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "menus/SongSelect.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace zanvel {

std::string FilterDisplayPanel::FiltersText() {
    std::string text;
    for (const std::string& name : SongLibrary::ActiveFilterNames) {
        if (!text.empty()) text += "  |  ";
        text += SongSelect::Literal(name);
    }
    return text;
}

float FilterDisplayPanel::height() const { return headerTransform ? headerTransform->sizeDelta.y : 0.0f; }

void FilterDisplayPanel::SetHeight(float value) {
    if (headerTransform) headerTransform->sizeDelta.y = value;
}

void FilterDisplayPanel::Resize(float start, float end) {
    // Only one routine may drive the height at a time. Update starts the new one from the current
    // height, so reversing midway does not jump.
    if (running_) StopRoutine(running_);
    running_ = StartRoutine(ResizeRoutine(start, end));
}

engine::Routine FilterDisplayPanel::ResizeRoutine(float start, float end) {
    // An animationTime of 0 skips the loop and its division. Going from 50 to 110 over 0.3
    // seconds, the default curve gives 0.5 after 0.15 seconds, a height of 80.
    for (float passed = 0; passed < animationTime; passed += engine::Time::unscaledDeltaTime()) {
        SetHeight(start + (end - start) * animationCurve(std::clamp(passed / animationTime, 0.0f, 1.0f)));
        co_await engine::NextFrame{};
    }
    SetHeight(end);
    running_ = {};
}

void FilterDisplayPanel::OnEnable() {
    open_ = !SongLibrary::ActiveFilterNames.empty();
    SetHeight(open_ ? openSize : closedSize);
    shownNames_ = SongLibrary::ActiveFilterNames;
    if (filterLabel) filterLabel->text = FiltersText();
}

void FilterDisplayPanel::Update() {
    const bool open = !SongLibrary::ActiveFilterNames.empty();
    if (open != open_) {
        open_ = open;
        Resize(height(), open ? openSize : closedSize);
    }
    if (!filterLabel) return;
    if (shownNames_ != SongLibrary::ActiveFilterNames) {
        shownNames_ = SongLibrary::ActiveFilterNames;
        filterLabel->text = FiltersText();
    }
    // The names show once the header has opened far enough to hold them.
    filterLabel->SetEnabled(open_ && (height() - closedSize) > (openSize - closedSize) * 0.5f);
}

}  // namespace zanvel
