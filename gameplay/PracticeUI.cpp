/*
 * Keeps the figures of a practice run and writes them as bold-tagged text into rows found by name.
 * StartPractice, OnLoopRestart and SetSpeed set the range or the speed, while Update polls the
 * player's counters and rewrites the hit rows once notesHit has risen. The rows are built on first
 * need by ResetStats, SetSpeed or Update. Row values go through Show, which also keeps the copy
 * that Value returns.
 */
#include "gameplay/PracticeUI.h"

#include <algorithm>
#include <cmath>

#include "StrikeCore/InvariantNumbers.h"
#include "engine/GameObject.h"
#include "gameplay/BasePlayer.h"
#include "gameplay/GameManager.h"
#include "gameplay/GameplaySession.h"
#include "gameplay/PracticeSectionDisplay.h"
#include "menus/MenuServices.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace zanvel {

namespace {
std::string Bold(const std::string& text) { return "<b>" + text + "</b>"; }
std::string Fraction(int a, int b) { return Bold(std::to_string(a)) + "/" + Bold(std::to_string(b)); }
}  // namespace

void PracticeUI::Awake() {
    const GameplaySession* session = GameplaySession::Current();
    if (!session || !session->isPractice) Destroy(this);
}

BasePlayer* PracticeUI::Player() const { return gameManager ? gameManager->practicePlayer : nullptr; }

void PracticeUI::BuildRows() {
    if (rowsBuilt_) return;
    BasePlayer* player = Player();
    // Read once, when the rows are built: a missing player, slot or profile counts as no drums,
    // and a later change of controller does not rename the last row.
    const bool drums = player && player->Slot() && player->Slot()->profile && player->Slot()->profile->IsAnyDrumsController();
    rowNames_ = {"Speed", "Best Hit", "Hit Percent", "Hit Notes", "Avg. NPS", drums ? "Dynamics" : "Fret Ghosts"};
    rows_.clear();
    for (size_t i = 0; i < rowNames_.size(); ++i) {
        // Without makeRow the widgets stay null but the row still exists, so Show keeps storing
        // its value.
        Row row = makeRow ? makeRow(static_cast<int>(i)) : Row{};
        if (row.background) row.background->SetEnabled(i % 2 == 1);
        if (row.name) row.name->text = MenuServices::Current().Translate(rowNames_[i]);
        rows_.push_back(row);
    }
    rowsBuilt_ = true;
    // ResetStats does not write the speed, so a panel built through it gets its first speed text
    // here.
    Show("Speed", Bold(std::to_string(speedPercent)) + "%");
}

// A name without a row is ignored, so callers can write both "Fret Ghosts" and "Dynamics" although
// only one of them is built.
void PracticeUI::Show(const std::string& rowName, const std::string& value) {
    for (size_t i = 0; i < rowNames_.size(); ++i) {
        if (rowNames_[i] != rowName) continue;
        if (rows_[i].value) rows_[i].value->text = value;
        values_[rowName] = value;
    }
}

std::string PracticeUI::Value(const std::string& rowName) const {
    const auto found = values_.find(rowName);
    return found == values_.end() ? std::string() : found->second;
}

std::string PracticeUI::NotesPerSecondText(int notes, float length, int speed) {
    // The rate counts the gaps between notes, so a single note has none; the other two checks keep
    // zero and negative values out of the divisions.
    if (notes - 1 <= 0 || length <= 0.0f || speed <= 0) return Bold("0") + " nps";
    // Slower play stretches the range: 3 song seconds at speed 50 last 6 seconds, so 11 notes give
    // 10 / 6, shown as 1.66.
    const double seconds = static_cast<double>(length) / (static_cast<double>(speed) / 100.0);
    const double nps = std::trunc(static_cast<double>(notes - 1) / seconds * 100.0) / 100.0;
    return Bold(StrikeCore::InvariantNumbers::FormatDouble(nps)) + " nps";
}

void PracticeUI::RefreshNotesPerSecond() { Show("Avg. NPS", NotesPerSecondText(noteCount, rangeLength, speedPercent)); }

void PracticeUI::StartPractice(std::vector<std::string> sectionNames, std::vector<float> sectionTimes, int notes, float length) {
    hitsCounted = 0;
    noteCount = notes;
    bestHitPercent = 0;
    // Needs noteCount and bestHitPercent already set, because it displays both. The rate it writes
    // still uses the previous range length and is replaced by the refresh below.
    ResetStats();
    Show("Hit Notes", Fraction(0, noteCount));
    rangeLength = length;
    RefreshNotesPerSecond();
    if (sectionDisplay) sectionDisplay->SetSections(std::move(sectionNames), std::move(sectionTimes));
}

void PracticeUI::OnLoopRestart(int notes, float length) {
    hitsCounted = 0;
    noteCount = notes;
    // Takes in the finished run before new hits overwrite currentHitPercent: 66 after a best of 80
    // keeps 80. The "Best Hit" row shows a new best at the next ResetStats.
    bestHitPercent = std::max(bestHitPercent, currentHitPercent);
    rangeLength = length;
    RefreshNotesPerSecond();
    if (sectionDisplay) sectionDisplay->ShowSectionAtCurrentTime();
}

void PracticeUI::ResetStats() {
    BuildRows();
    currentHitPercent = 0;
    Show("Best Hit", Bold(std::to_string(bestHitPercent)) + "%");
    Show("Hit Percent", Bold("0") + "%");
    Show("Fret Ghosts", Bold("0"));
    BasePlayer* player = Player();
    const int dynamicsTotal = player ? player->ghostNotesTotal + player->accentNotesTotal : 0;
    Show("Dynamics", Fraction(0, dynamicsTotal));
    Show("Hit Notes", Fraction(0, noteCount));
    // Cleared together with hitsCounted; with only that one at 0, the next Update would show the
    // old hits again.
    if (player) player->notesHit = 0;
    hitsCounted = 0;
    RefreshNotesPerSecond();
}

void PracticeUI::SetSpeed(int percent) {
    // Set before BuildRows, which displays it when it builds the rows; rows that already exist get
    // it from the Show call.
    speedPercent = percent;
    BuildRows();
    Show("Speed", Bold(std::to_string(percent)) + "%");
    bestHitPercent = 0;
    ResetStats();
}

void PracticeUI::RestartRun() {
    bestHitPercent = 0;
    ResetStats();
}

void PracticeUI::Update() {
    BasePlayer* player = Player();
    if (!player) return;
    BuildRows();
    const int hits = player->notesHit;
    // Nothing is rewritten until notesHit exceeds hitsCounted, so the ghost and dynamics rows also
    // wait for the next hit.
    if (hits <= hitsCounted) return;
    // A range without notes has no percentage to show.
    currentHitPercent = noteCount > 0 ? static_cast<int>(static_cast<double>(hits) / noteCount * 100.0) : 0;
    hitsCounted = hits;
    Show("Hit Percent", Bold(std::to_string(currentHitPercent)) + "%");
    Show("Hit Notes", Fraction(hits, noteCount));
    Show("Fret Ghosts", Bold(std::to_string(player->fretsBetweenNotes)));
    Show("Dynamics", Fraction(player->ghostNotesHit + player->accentNotesHit, player->ghostNotesTotal + player->accentNotesTotal));
}

}  // namespace zanvel
