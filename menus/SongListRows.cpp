/*
 * Fills or blanks the score badge of a list row from one score record, skipping widgets that are
 * null.
 */
#include "menus/SongListRows.h"

#include <algorithm>
#include <string>

#include "Song/ScoreRecord.h"
#include "engine/GameObject.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace zanvel {

namespace {

void Show(engine::Component* widget, bool shown) {
    if (widget) widget->gameObject()->SetActive(shown);
}

}  // namespace

void SongSelectPanel::ClearScore() {
    Show(starCount, false);
    Show(star, false);
    Show(percentText, false);
    Show(FCImage, false);
}

void SongSelectPanel::ShowScore(const ScoreRecord& record) {
    // An instrument of None stands for no score. The whole badge is cleared, because rows are
    // reused and would otherwise keep the stars of the song shown before.
    if (record.instrument == StrikeCore::Instrument::None) {
        ClearScore();
        return;
    }
    const bool stars = record.stars != 0;
    Show(star, stars);
    Show(starCount, stars);
    // Capped for display only: a record of 9 stars reads 7.
    if (stars && starCount) starCount->text = std::to_string(std::min<int>(record.stars, MaxStarsShown));
    Show(FCImage, record.fullCombo);
    Show(percentText, !record.fullCombo);
    if (!record.fullCombo && percentText) percentText->text = std::to_string(record.accuracy) + "%";
}

}  // namespace zanvel
