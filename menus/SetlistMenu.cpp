/*
 * Shows the running set list, which SongLibrary holds as three parallel lists of songs, speeds and
 * notes that share an index. Changes happen at the end of the lists, followed by a new total
 * length, window and redraw, in that order, because the redraw uses the first two. The panel's
 * visibility is a small state of its own: HidePanel arms a timer, TickReshow runs it down, and
 * ShowPanel resets it.
 */
#include "menus/SetlistMenu.h"

#include <cmath>
#include <cstdio>

#include "Song/SetlistStore.h"
#include "Song/SongEntry.h"
#include "Song/SongLibrary.h"
#include "engine/GameObject.h"
#include "menus/CanvasFader.h"
#include "menus/MenuServices.h"
#include "menus/MenuSkin.h"
#include "ui/CanvasGroup.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace zanvel {

namespace {

int SongsInSetlist() { return static_cast<int>(SongLibrary::SetlistSongs.size()); }

}  // namespace

// Each length in milliseconds is divided by its speed: 240000 ms at 150 % gives 240 / 1.5 = 160
// seconds. Null songs add nothing, and a song without a speed entry counts at 100 %.
double SetlistMenu::TotalSeconds() {
    double total = 0;
    for (std::size_t i = 0; i < SongLibrary::SetlistSongs.size(); ++i) {
        const SongEntry* song = SongLibrary::SetlistSongs[i].get();
        if (!song) continue;
        // A speed read from a set-list file may be 0 or negative: such a song counts at its own speed.
        int speed = i < SongLibrary::SetlistSpeeds.size() ? SongLibrary::SetlistSpeeds[i] : 100;
        if (speed <= 0) speed = 100;
        total += (song->songLength * 0.001) / (speed * 0.01);
    }
    return total;
}

std::string SetlistMenu::RowText(const SongEntry& song, int speedPercent, const std::string& note) {
    std::string text = song.Name_StrippedTags();
    if (speedPercent != 100) text += " (" + std::to_string(speedPercent) + "%)";
    if (!note.empty()) text += " - " + note;
    return text;
}

std::string SetlistMenu::FormatLength(double seconds) {
    // Fractions are cut off and negative lengths become 0. Hours do not wrap: 3725.9 gives
    // "01:02:05" and 360000 gives "100:00:00".
    const long long whole = std::max(0LL, static_cast<long long>(std::floor(seconds)));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
    return buffer;
}

bool SetlistMenu::IsPanelVisible() const { return gameObject()->activeSelf() && (!fader || fader->visible()); }

bool SetlistMenu::IsShownOrNotEmpty() const { return IsPanelVisible() || SongsInSetlist() > 0; }

void SetlistMenu::ShowPanel() {
    if (!gameObject()->activeSelf()) {
        // The alpha is cleared before activation, so the panel does not flash at full strength
        // before the fade-in.
        if (auto* group = gameObject()->GetComponent<engine::ui::CanvasGroup>()) group->alpha = 0;
        gameObject()->SetActive(true);
    }
    showPending = false;
    showTimer = 0;
    keepHidden = false;
    // RefreshRows calls this on every draw that has songs, so a fade already running must not be
    // started again.
    if (fader && !fader->IsFadingIn()) fader->FadeIn(0);
}

void SetlistMenu::HidePanel(bool keepHiddenAfter) {
    showPending = true;
    // Each call restarts the wait, so the panel stays away while the song list keeps moving.
    showTimer = 0;
    // Passing false does not undo an earlier true; only ShowPanel clears the flag.
    if (keepHiddenAfter) keepHidden = true;
    if (fader) {
        if (fader->visible() && !fader->IsFadingOut()) fader->FadeOut(0);
    } else {
        gameObject()->SetActive(false);
    }
}

void SetlistMenu::AddSong(std::shared_ptr<SongEntry> song, int speedPercent, std::string note) {
    if (!song) return;
    // Only a panel that was put away starts a new set list: one faded out by a move in the song list
    // keeps its songs.
    if (!gameObject()->activeSelf()) {
        RefreshTitle();
        Clear(false);
    }
    tipSwitcher.ShowSetlistTips();
    // All three lists grow together, so that one index keeps meaning the same song.
    SongLibrary::SetlistSongs.push_back(std::move(song));
    SongLibrary::SetlistSpeeds.push_back(speedPercent);
    SongLibrary::SetlistNotes.push_back(std::move(note));
    UpdateLength();
    ComputeWindow();
    RefreshRows();
    // The move comes after ComputeWindow, when the bounds already count the new song.
    MoveDown();
    Redraw();
}

void SetlistMenu::RemoveLast() {
    if (SongsInSetlist() == 0) {
        Clear(true);
        return;
    }
    // The cursor moves while the bounds still count the song about to go.
    MoveUp();
    SongLibrary::SetlistSongs.pop_back();
    // The speed and note lists may be empty, and pop_back on an empty vector is undefined.
    if (!SongLibrary::SetlistSpeeds.empty()) SongLibrary::SetlistSpeeds.pop_back();
    if (!SongLibrary::SetlistNotes.empty()) SongLibrary::SetlistNotes.pop_back();
    UpdateLength();
    ComputeWindow();
    Redraw();
}

void SetlistMenu::Clear(bool hide) {
    SongLibrary::ClearRunningSetlist();
    SetlistStore::Reset();
    windowTop = 0;
    totalSeconds = 0;
    // The hiding branch returns without redrawing, so it does not blank the rows itself.
    if (hide) {
        tipSwitcher.ShowNormalTips();
        HidePanel(true);
        return;
    }
    ComputeWindow();
    MoveUp();
    Redraw();
}

void SetlistMenu::Open() {
    gameObject()->SetActive(true);
    tipSwitcher.ShowSetlistTips();
    RefreshTitle();
    ComputeWindow();
    UpdateLength();
    // Opens at the end of the list, which needs the maximum that ComputeWindow has just set.
    windowTop = maxWindowTop;
    Redraw();
}

void SetlistMenu::RefreshTitle() {
    if (titleText) {
        titleText->text = SetlistStore::currentName ? *SetlistStore::currentName
                                                    : MenuServices::Current().Translate("New Setlist");
    }
    // Setting the title also brings the panel up and cancels a lasting hide.
    ShowPanel();
}

void SetlistMenu::Refresh() {
    UpdateLength();
    ComputeWindow();
    Redraw();
}

void SetlistMenu::ComputeWindow() {
    const int rows = static_cast<int>(textObjects.size());
    visibleRowCount = std::min(rows, SongsInSetlist());
    maxWindowTop = std::max(0, SongsInSetlist() - rows);
}

void SetlistMenu::RefreshRows() {
    bool filled = false;
    for (std::size_t i = 0; i < textObjects.size(); ++i) {
        const std::size_t song = static_cast<std::size_t>(windowTop) + i;
        // A null song is drawn like an unused row.
        const bool used = song < SongLibrary::SetlistSongs.size() && SongLibrary::SetlistSongs[song];
        engine::ui::Text* row = textObjects[i];
        // The panel only shows the list: every row is drawn alike, light text on the panel.
        if (i < backgroundObjects.size() && backgroundObjects[i]) backgroundObjects[i]->color = MenuSkin::UnselectedBar;
        if (row) {
            row->color = MenuSkin::Text;
            row->text = used ? RowText(*SongLibrary::SetlistSongs[song],
                                       song < SongLibrary::SetlistSpeeds.size() ? SongLibrary::SetlistSpeeds[song] : 100,
                                       song < SongLibrary::SetlistNotes.size() ? SongLibrary::SetlistNotes[song] : "")
                             : std::string();
        }
        // Places count through the whole list: with a window top of 3 the first row reads "4.".
        if (i < placeTexts.size() && placeTexts[i]) placeTexts[i]->text = used ? std::to_string(song + 1) + "." : "";
        if (i < listObjects.size() && listObjects[i]) listObjects[i]->SetActive(used);
        filled = filled || used;
    }
    // Drawing even one song shows the panel again, ending any hide, keepHidden included.
    if (filled) ShowPanel();
    if (lengthText) lengthText->text = MenuServices::Current().Translate("SETLIST LENGTH") + ": " + FormatLength(totalSeconds);
}

void SetlistMenu::TickReshow(float deltaTime) {
    // showPending starts out true, so a set list that already has songs appears by itself after
    // the delay. ShowPanel clears it, which makes the timer fire once per hide.
    if (!showPending || keepHidden || SongsInSetlist() == 0) return;
    showTimer += deltaTime;
    if (showTimer > ReshowDelay) ShowPanel();
}

}  // namespace zanvel
